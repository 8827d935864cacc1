#include "shell/export.h"

#include "render/canvas.h"
#include "shell/outputfile.h"
#include "shell/outputfolder.h"
#include "shell/pagedriver.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace shell {

namespace {

// Fine enough that no position is rounded in the PDF's own coordinates.
constexpr int pdfResolution = 1200;

QString exportPdf(PageDriver& driver, const QStringList& problems, bool paper, const QString& out)
{
    OutputFile file(out);
    if (const QString failure = file.open(); !failure.isEmpty())
        return failure;
    QPdfWriter writer(&file.device());
    writer.setTitle(QStringLiteral("Pelindor"));
    writer.setCreator(QStringLiteral("Pelindor"));
    writer.setResolution(pdfResolution);
    QPainter painter;
    for (qsizetype i = 0; i < problems.size(); ++i) {
        const render::Canvas& page = driver.draw(problems[i], paper);
        // A surface pixel is 1/96 inch, three quarters of a point; PDF pages come in whole points.
        const QSizeF points(std::ceil(page.width() * 0.75), std::ceil(page.height() * 0.75));
        if (i == 0) {
            writer.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            if (!painter.begin(&writer))
                return file.reason(QStringLiteral("the PDF could not be started"));
            painter.scale(pdfResolution / 96.0, pdfResolution / 96.0);
        } else {
            writer.newPage();
        }
        // The part of a point past the surface's edge takes its colour too.
        painter.fillRect(QRectF(QPointF(0, 0), points / 0.75), page.backColor());
        page.replay(painter);
    }
    painter.end();
    return file.commit();
}

// Encoded whole before the file is opened, so that a failure to write reads as what it is.
QString exportPng(const QImage& image, const QString& path)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    if (!writer.write(image))
        return QStringLiteral("cannot write \"%1\": the image could not be encoded: %2").arg(path, writer.errorString());
    return OutputFile(path).write(png);
}

QString exportFolder(PageDriver& driver, const QStringList& problems, bool paper, const QString& out, double scale)
{
    OutputFolder folder;
    if (const QString failure = folder.create(out); !failure.isEmpty())
        return failure;
    for (const QString& number : problems) {
        const QString failure = exportPng(driver.draw(number, paper).toImage(scale), folder.file(QStringLiteral("problem-%1.png").arg(number)));
        if (!failure.isEmpty())
            return failure;
    }
    folder.keep();
    return {};
}

}  // namespace

QString exportPages(PageDriver& driver, const QStringList& problems, bool paper, const ExportTarget& target, double scale)
{
    switch (target.kind) {
    case ExportTarget::Kind::Pdf: return exportPdf(driver, problems, paper, target.path);
    case ExportTarget::Kind::Png: return exportPng(driver.draw(problems.first(), paper).toImage(scale), target.path);
    case ExportTarget::Kind::Folder: break;
    }
    return exportFolder(driver, problems, paper, target.path, scale);
}

}  // namespace shell
