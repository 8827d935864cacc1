// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QWidget>

namespace render {
class Canvas;
}

namespace shell {

// Shows a page surface. The display list is rendered once per page run into a cached image
// at the screen's pixel density, so repainting never re-runs a page script. The image is never
// larger than the screen in device pixels; where that takes density, it says so once.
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void render();
    qreal pixelRatio() const;

    render::Canvas& canvas_;
    QImage cache_;
    bool stale_ = true;
    bool toldBound_ = false;
};

}  // namespace shell
