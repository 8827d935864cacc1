#include "shell/appicon.h"

#include <QImageReader>
#include <QPixmap>

namespace shell {

namespace {

// Images rather than pixmaps: those are for the GUI thread only.
QList<QImage> render()
{
    QList<QImage> images;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QImageReader reader(QStringLiteral(":/icons/" PELINDOR_ID ".svg"));
        reader.setScaledSize(QSize(size, size));
        images << reader.read();
    }
    return images;
}

}  // namespace

AppIcon::AppIcon() : renderings_(std::async(std::launch::async, render)) {}

QIcon AppIcon::icon()
{
    if (renderings_.valid()) {
        for (const QImage& image : renderings_.get())
            icon_.addPixmap(QPixmap::fromImage(image));
    }
    return icon_;
}

}  // namespace shell
