// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/printsheet.h"

#include "render/pagedrawing.h"
#include "shell/outputmodule.h"

#include <QCoreApplication>
#include <QRectF>

namespace shell {

// Has the output module write a one-page PDF and returns its bytes, or a NoPdf failure that
// carries the reason.
output::PrintResult<QByteArray> sheetPdf(const render::PageDrawing& page, const QPageLayout& sheet)
{
    QString why;
    const output::Output* module = outputModule(why);
    QByteArray bytes;
    if (module) {
        const std::unique_ptr<output::PdfWriter> pdf = module->pdf(QStringLiteral("Pelindor"), QStringLiteral("ja"));
        // Both sheet values are in points, 1/72 inch: an A4 sheet is 595 by 842.
        pdf->addPage(page,
                     output::PdfWriter::Sheet{sheet.fullRect(QPageLayout::Point).size(),
                                              sheet.paintRect(QPageLayout::Point).topLeft()});
        bytes = pdf->finish();
        why = pdf->error();
    }
    // Empty bytes mean failure on either route: without a module they were never filled, and why
    // still holds the reason from outputModule.
    if (bytes.isEmpty()) {
        return output::PrintFailure{
            output::PrintFailure::Kind::NoPdf,
            QCoreApplication::translate("Printing", "The page could not be made ready for printing: %1.").arg(why)};
    }
    return bytes;
}

}  // namespace shell
