// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/appicon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace shell {

namespace {

// Rendered at fixed sizes: drawn on demand, a window icon would be rendered at the scale factor
// times every size the window system asks for. Drawn as the toolkit's SVG icon engine draws them.
std::vector<QImage> iconImages()
{
    QSvgRenderer installed(QStringLiteral(":/icons/" PELINDOR_ID ".svg"));
    std::vector<QImage> images;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(0);
        QPainter painter(&image);
        installed.render(&painter);
        painter.end();
        images.push_back(std::move(image));
    }
    return images;
}

QIcon iconOf(const std::vector<QImage>& images)
{
    QIcon icon;
    for (const QImage& image : images)
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

}  // namespace

QIcon appIcon()
{
    return iconOf(iconImages());
}

AppIconStart::AppIconStart() : thread_([this] { images_ = iconImages(); }) {}

QIcon AppIconStart::icon()
{
    if (thread_.joinable())
        thread_.join();
    return iconOf(images_);
}

}  // namespace shell
