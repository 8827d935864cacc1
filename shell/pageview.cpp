// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/pageview.h"

#include "render/canvas.h"
#include "render/pagetext.h"
#include "shell/pageaccessible.h"
#include "shell/pageahead.h"
#include "shell/pixelratio.h"
#include "shell/stdstreams.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <QTimer>

namespace shell {

PageView::PageView(render::Canvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas)
{
    resize(canvas.width(), canvas.height());
    setAttribute(Qt::WA_OpaquePaintEvent);
    installWindowAccessibility();
    // Tab reaches the page, so that a screen reader can read it from its start.
    setFocusPolicy(Qt::StrongFocus);
    // Ctrl+C copies the page wherever the focus is in the window: the list has no text of its own.
    auto* copy = new QAction(QStringLiteral("このページのテキストをコピー"), this);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    connect(copy, &QAction::triggered, this, [this] { QGuiApplication::clipboard()->setText(render::pageText(this->canvas()).text); });
    addAction(copy);
    auto* latex = new QAction(QStringLiteral("このページを LaTeX としてコピー"), this);
    connect(latex, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(render::latexText(render::pageText(this->canvas()))); });
    addAction(latex);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void PageView::showMenu()
{
    // Where a keyboard user looks: the top-left of the page, inside what the window shows of it.
    const QRect shown = visibleRegion().boundingRect();
    QMenu::exec(actions(), mapToGlobal(shown.topLeft() + QPoint(16, 16)), nullptr, this);
}

PageView::~PageView() = default;

render::Canvas& PageView::canvas()
{
    recordAhead();
    return canvas_;
}

QColor PageView::backColor() const
{
    return canvas_.backColor();
}

void PageView::showAhead(std::unique_ptr<PageAhead> ahead, std::function<void()> record)
{
    ahead_ = std::move(ahead);
    record_ = std::move(record);
}

void PageView::takeAhead()
{
    if (!ahead_)
        return;
    DrawnPage drawn = std::exchange(ahead_, nullptr)->take();
    if (drawn.image.isNull() || drawn.width != width() || drawn.height != height() || drawn.pixelRatio != imageRatio())
        return;
    cache_ = drawn.image;
    stale_ = false;
    kept_.keep(std::move(drawn));
}

void PageView::recordAhead()
{
    takeAhead();
    if (record_)
        std::exchange(record_, nullptr)();
}

void PageView::setBackColor(const QColor& colour)
{
    canvas_.setBackColor(colour);
    refresh();
}

void PageView::refresh()
{
    ahead_.reset();
    record_ = nullptr;
    stale_ = true;
    resize(canvas_.width(), canvas_.height());
    if (isVisible())
        render();
    update();
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    QAccessibleEvent shown(this, QAccessible::VisibleDataChanged);
    QAccessible::updateAccessibility(&shown);
}

qreal PageView::pixelRatio() const
{
    return boundedPixelRatio(QSize(canvas_.width(), canvas_.height()), devicePixelRatioF(), screen());
}

qreal PageView::imageRatio()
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
    return ratio;
}

void PageView::render()
{
    const qreal ratio = imageRatio();
    cache_ = kept_.find(canvas_, ratio);
    if (cache_.isNull()) {
        cache_ = canvas_.toImage(1.0, ratio);
        kept_.keep(canvas_, ratio, cache_);
    }
    stale_ = false;
}

void PageView::paintEvent(QPaintEvent*)
{
    if (ahead_) {
        takeAhead();
        QTimer::singleShot(afterFirstPaint, this, &PageView::recordAhead);
    }
    // An image drawn ahead that does not fit this view has the page recorded here now.
    if (stale_)
        recordAhead();
    // A move to a screen of another density needs a new image, not a new page run.
    if (stale_ || cache_.devicePixelRatio() != pixelRatio())
        render();
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), cache_);
    // The focus shows as a thin frame in the highlight colour along the edges the window shows: the
    // style's own focus mark would cover the whole page.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(visibleRegion().boundingRect()).adjusted(1, 1, -1, -1));
    }
}

void PageView::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void PageView::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

}  // namespace shell
