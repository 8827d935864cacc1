// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "shell/keptimages.h"

#include <QImage>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

namespace render {
class Canvas;
}

namespace shell {

class PageAhead;

// Shows a page surface. The display list is rendered once per page run into a cached image
// at the screen's pixel density, so repainting never re-runs a page script; a page run that
// records a drawing shown before gets its kept image back. The image is never larger than the
// screen in device pixels; where that takes density, it says so once.
class PageView : public QWidget {
    Q_OBJECT
public:
    PageView(render::Canvas& canvas, QWidget* parent);
    ~PageView() override;

    // The page shown, recorded first where it was drawn ahead and is not recorded yet.
    render::Canvas& canvas();
    QColor backColor() const;
    void setBackColor(const QColor& colour);
    // Takes a new drawing: rendered now when visible, else at the next paint.
    void refresh();
    // Shows a page drawn ahead before it is recorded on this view's surface: its image at the first
    // paint, where it is at this view's size and density. `record` records the page here and is
    // called once: afterFirstPaint after that paint, at it where the image does not fit, or as soon
    // as anything asks for the page's content; a refresh for another drawing before then drops both.
    void showAhead(std::unique_ptr<PageAhead> ahead, std::function<void()> record);
    const QImage& cachedImage() const { return cache_; }
    // Opens the page's menu (copying, and whatever the window adds) where the keyboard user sees it.
    void showMenu();

    const KeptImages& keptImages() const { return kept_; }
    // Keeps the image of a page drawn ahead of its first visit, at pixelRatio(), where it fits.
    void keepAhead(const render::Canvas& page, const QImage& image) { kept_.keepAhead(page, pixelRatio(), image); }
    // The density the page is drawn at: the screen's, within its device pixels.
    qreal pixelRatio() const;

    // How long what the window leaves until its first paint is done waits after it, so that the
    // window's first frames never wait for it.
    static constexpr std::chrono::milliseconds afterFirstPaint{100};

    // What the kept images may hold besides the one shown: all pages at pixel ratio 1, a few at 2.
    static constexpr qsizetype keptBudget = qsizetype(48) << 20;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // pixelRatio(), saying once where the screen bounds it.
    qreal imageRatio();
    void render();
    // Waits for the page drawn ahead and shows its image where it fits this view.
    void takeAhead();
    void recordAhead();

    render::Canvas& canvas_;
    std::unique_ptr<PageAhead> ahead_;
    std::function<void()> record_;
    QImage cache_;
    KeptImages kept_{keptBudget};
    bool stale_ = true;
    bool toldBound_ = false;
};

}  // namespace shell
