// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/printsheet.h"

#include "render/pagedrawing.h"
#include "shell/outputmodule.h"

#include <QRectF>

namespace shell {

QByteArray sheetPdf(const render::Canvas& page, const QPageLayout& sheet, QString& failure)
{
    QString why;
    const output::Output* module = outputModule(why);
    QByteArray bytes;
    if (module) {
        const std::unique_ptr<output::PdfWriter> pdf = module->pdf(QStringLiteral("Pelindor"), QStringLiteral("ja"));
        pdf->addPage(render::pageDrawing(page), output::PdfWriter::Sheet{sheet.fullRect(QPageLayout::Point).size(),
                                                                          sheet.paintRect(QPageLayout::Point).topLeft()});
        bytes = pdf->finish();
        why = pdf->error();
    }
    if (bytes.isEmpty())
        failure = QStringLiteral("The page could not be made ready for printing: %1.").arg(why);
    return bytes;
}

}  // namespace shell
