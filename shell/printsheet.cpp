#include "shell/printsheet.h"

#include "render/canvas.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace shell {

namespace {

// Fine enough that no position is rounded in the PDF's own coordinates.
constexpr int pdfResolution = 1200;

}  // namespace

QByteArray sheetPdf(const render::Canvas& page, const QPageLayout& sheet)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Pelindor"));
        writer.setCreator(QStringLiteral("Pelindor"));
        writer.setResolution(pdfResolution);
        writer.setPageLayout(sheet);
        // The painter starts at the printable area's top-left corner.
        QPainter painter(&writer);
        painter.scale(pdfResolution / 96.0, pdfResolution / 96.0);
        page.replay(painter);
    }
    return pdf;
}

}  // namespace shell
