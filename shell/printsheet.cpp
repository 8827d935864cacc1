#include "shell/printsheet.h"

#include "render/pdfdocument.h"

#include <QRectF>

namespace shell {

QByteArray sheetPdf(const render::Canvas& page, const QPageLayout& sheet, QString& failure)
{
    render::PdfDocument pdf(QStringLiteral("Pelindor"), QStringLiteral("ja"));
    pdf.addPage(page, render::PdfDocument::Sheet{sheet.fullRect(QPageLayout::Point).size(),
                                                 sheet.paintRect(QPageLayout::Point).topLeft()});
    const QByteArray bytes = pdf.finish();
    if (bytes.isEmpty())
        failure = QStringLiteral("The page could not be made ready for printing: %1.").arg(pdf.error());
    return bytes;
}

}  // namespace shell
