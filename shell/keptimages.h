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

// Page images the window has shown or drawn ahead, each with the drawing it shows: a page run that records the
// same display list at the same size, background and pixel ratio gets its image back instead of
// being rasterised again. The least recently used go first, so that the images never hold more
// than the budget; an image larger than the budget is not kept.
class KeptImages {
public:
    explicit KeptImages(qsizetype budgetBytes) : budget_(budgetBytes) {}

    // The kept image of exactly this drawing at this pixel ratio; null when there is none.
    QImage find(const render::Canvas& page, qreal pixelRatio);
    // Keeps the image the page was rasterised to at this pixel ratio.
    void keep(const render::Canvas& page, qreal pixelRatio, const QImage& image);
    // Keeps an image drawn ahead of the page's first visit where it fits beside the others, as the
    // least recently used: it never pushes out an image that was shown.
    void keepAhead(const render::Canvas& page, qreal pixelRatio, const QImage& image);
    // Whether an image of exactly this drawing at this pixel ratio is kept.
    bool holds(const render::Canvas& page, qreal pixelRatio) const;

    qsizetype bytes() const { return bytes_; }
    qsizetype budget() const { return budget_; }
    qsizetype count() const { return qsizetype(entries_.size()); }

private:
    struct Entry {
        int width;
        int height;
        QColor background;
        qreal pixelRatio;
        render::DisplayList ops;
        QImage image;
    };
    static bool shows(const Entry& entry, const render::Canvas& page, qreal pixelRatio);

    qsizetype budget_;
    qsizetype bytes_ = 0;
    std::list<Entry> entries_;  // the most recently used first
};

}  // namespace shell
