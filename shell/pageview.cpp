#include "shell/pageview.h"

#include "render/canvas.h"

#include <QPainter>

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

void PageView::render()
{
    cache_ = canvas_.toImage(1.0, devicePixelRatioF());
    stale_ = false;
}

void PageView::paintEvent(QPaintEvent*)
{
    // A move to a screen of another density needs a new image, not a new page run.
    if (stale_ || cache_.devicePixelRatio() != devicePixelRatioF())
        render();
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), cache_);
}

}  // namespace shell
