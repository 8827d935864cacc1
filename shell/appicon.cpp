#include "shell/appicon.h"

#include <QPainter>
#include <QPixmap>

namespace shell {

namespace {

QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    // The sheet.
    p.setPen(QPen(QColor(90, 90, 90), 1.2));
    p.setBrush(QColor(250, 250, 250));
    p.drawRoundedRect(QRectF(4.5, 1.5, 23, 29), 2, 2);
    // The blue heading.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 255));
    p.drawRect(QRectF(8, 5, 16, 3));
    // A fraction: numerator, bar, denominator.
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(QRectF(13, 12, 6, 3));
    p.drawRect(QRectF(9, 17, 14, 1.5));
    p.drawRect(QRectF(13, 20.5, 6, 3));
    // A line of text below.
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(8, 26, 16, 1.5));
    return pixmap;
}

}  // namespace

QIcon appIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(drawIcon(size));
    return icon;
}

}  // namespace shell
