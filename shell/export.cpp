#include "shell/export.h"

#include "render/canvas.h"
#include "shell/pagedriver.h"

#include <QDir>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cmath>

namespace shell {

namespace {

// Fine enough that no position is rounded in the PDF's own coordinates.
constexpr int pdfResolution = 1200;

QString exportPdf(PageDriver& driver, const QStringList& problems, bool paper, const QString& out)
{
    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write \"%1\": %2").arg(out, file.errorString());
    QPdfWriter writer(&file);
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
                return QStringLiteral("cannot write \"%1\": the PDF could not be started").arg(out);
            painter.scale(pdfResolution / 96.0, pdfResolution / 96.0);
        } else {
            writer.newPage();
        }
        // The part of a point past the surface's edge takes its colour too.
        painter.fillRect(QRectF(QPointF(0, 0), points / 0.75), page.backColor());
        page.replay(painter);
    }
    painter.end();
    if (!file.commit())
        return QStringLiteral("cannot write \"%1\": %2").arg(out, file.errorString());
    return {};
}

QString exportPngs(PageDriver& driver, const QStringList& problems, bool paper, const QString& out, double scale)
{
    QDir dir(out);
    if (!QDir().mkpath(out))
        return QStringLiteral("cannot create the folder \"%1\"").arg(out);
    for (const QString& number : problems) {
        const QString path = dir.filePath(QStringLiteral("problem-%1.png").arg(number));
        const QImage image = driver.draw(number, paper).toImage(scale);
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write \"%1\": %2").arg(path, file.errorString());
        if (!image.save(&file, "PNG"))
            return QStringLiteral("cannot write \"%1\": the image could not be encoded").arg(path);
        if (!file.commit())
            return QStringLiteral("cannot write \"%1\": %2").arg(path, file.errorString());
    }
    return {};
}

}  // namespace

QString exportPages(PageDriver& driver, const QStringList& problems, bool paper, const QString& out, double scale)
{
    if (out.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return exportPdf(driver, problems, paper, out);
    return exportPngs(driver, problems, paper, out, scale);
}

}  // namespace shell
