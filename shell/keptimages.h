// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/displaylist.h"

#include <QColor>
#include <QImage>

#include <list>

namespace render {
class Canvas;
}

namespace shell {

// A page's image with the drawing it shows: its size, background and display list at a pixel ratio.
// The display list keeps no shaped runs: they hold fonts of the thread that shaped them, and the
// drawing compares without them.
struct DrawnPage {
    int width = 0;
    int height = 0;
    QColor background;
    qreal pixelRatio = 0;
    render::DisplayList ops;
    QImage image;

    static DrawnPage of(const render::Canvas& page, qreal pixelRatio, const QImage& image);
    bool shows(const render::Canvas& page, qreal pixelRatio) const;
    bool sameDrawing(const DrawnPage& other) const;
};

// Page images the window has shown or drawn ahead: a page run that records the same display list at
// the same size, background and pixel ratio gets its image back instead of being rasterised again.
// The least recently used go first, so that the images never hold more than the budget; an image
// larger than the budget is not kept.
class KeptImages {
public:
    explicit KeptImages(qsizetype budgetBytes) : budget_(budgetBytes) {}

    // The kept image of exactly this drawing at this pixel ratio; null when there is none.
    QImage find(const render::Canvas& page, qreal pixelRatio);
    // Keeps the image shown of a page, as the most recently used.
    void keep(DrawnPage page);
    void keep(const render::Canvas& page, qreal pixelRatio, const QImage& image) { keep(DrawnPage::of(page, pixelRatio, image)); }
    // Keeps an image drawn ahead of the page's first visit where it fits beside the others, as the
    // least recently used: it never pushes out an image that was shown.
    void keepAhead(DrawnPage page);
    void keepAhead(const render::Canvas& page, qreal pixelRatio, const QImage& image)
    {
        keepAhead(DrawnPage::of(page, pixelRatio, image));
    }
    // Whether an image of exactly this drawing at this pixel ratio is kept.
    bool holds(const render::Canvas& page, qreal pixelRatio) const;

    qsizetype bytes() const { return bytes_; }
    qsizetype budget() const { return budget_; }
    qsizetype count() const { return qsizetype(entries_.size()); }

private:
    bool holds(const DrawnPage& page) const;

    qsizetype budget_;
    qsizetype bytes_ = 0;
    std::list<DrawnPage> entries_;  // the most recently used first
};

}  // namespace shell
