// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "shell/keptimages.h"

#include <QImage>
#include <QWidget>

namespace render {
class Canvas;
}

namespace shell {

// Shows a page surface. The display list is rendered once per page run into a cached image
// at the screen's pixel density, so repainting never re-runs a page script; a page run that
// records a drawing shown before gets its kept image back. The image is never larger than the
// screen in device pixels; where that takes density, it says so once.
class PageView : public QWidget {
    Q_OBJECT
public:
    PageView(render::Canvas& canvas, QWidget* parent);

    render::Canvas& canvas() const { return canvas_; }
    void setBackColor(const QColor& colour);
    // Takes a new drawing: rendered now when visible, else at the next paint.
    void refresh();
    const QImage& cachedImage() const { return cache_; }
    // Opens the page's menu (copying, and whatever the window adds) where the keyboard user sees it.
    void showMenu();

    const KeptImages& keptImages() const { return kept_; }
    // Keeps the image of a page drawn ahead of its first visit, at pixelRatio(), where it fits.
    void keepAhead(const render::Canvas& page, const QImage& image) { kept_.keepAhead(page, pixelRatio(), image); }
    // The density the page is drawn at: the screen's, within its device pixels.
    qreal pixelRatio() const;

    // What the kept images may hold besides the one shown: all pages at pixel ratio 1, a few at 2.
    static constexpr qsizetype keptBudget = qsizetype(48) << 20;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void render();

    render::Canvas& canvas_;
    QImage cache_;
    KeptImages kept_{keptBudget};
    bool stale_ = true;
    bool toldBound_ = false;
};

}  // namespace shell
