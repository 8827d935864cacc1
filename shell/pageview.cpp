#include "shell/pageview.h"

#include "render/canvas.h"
#include "shell/pixelratio.h"
#include "shell/stdstreams.h"

#include <QPainter>
#include <QScreen>

namespace shell {

PageView::PageView(render::Canvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas)
{
    resize(canvas.width(), canvas.height());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageView::setBackColor(const QColor& colour)
{
    canvas_.setBackColor(colour);
    refresh();
}

void PageView::refresh()
{
    stale_ = true;
    resize(canvas_.width(), canvas_.height());
    if (isVisible())
        render();
    update();
}

qreal PageView::pixelRatio() const
{
    return boundedPixelRatio(QSize(canvas_.width(), canvas_.height()), devicePixelRatioF(), screen());
}

void PageView::render()
{
    const qreal ratio = pixelRatio();
    if (ratio < devicePixelRatioF() && !toldBound_) {
        toldBound_ = true;
        const QSize pixels = screen()->geometry().size() * screen()->devicePixelRatio();
        writeErr(QStringLiteral("pelindor: the page image is kept within the screen's %1 x %2 device pixels: "
                                "drawn at %3 times its size, not at the scale factor's %4\n")
                     .arg(pixels.width())
                     .arg(pixels.height())
                     .arg(ratio, 0, 'g', 3)
                     .arg(devicePixelRatioF(), 0, 'g', 3));
    }
    cache_ = canvas_.toImage(1.0, ratio);
    stale_ = false;
}

void PageView::paintEvent(QPaintEvent*)
{
    // A move to a screen of another density needs a new image, not a new page run.
    if (stale_ || cache_.devicePixelRatio() != pixelRatio())
        render();
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), cache_);
}

}  // namespace shell
