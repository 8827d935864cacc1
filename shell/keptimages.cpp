// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/keptimages.h"

#include "render/canvas.h"

#include <algorithm>

namespace shell {

// Holds rasterised pages within a byte budget and finds them again by what they draw, not by
// problem number. of() takes the snapshot that shows() compares with a canvas and sameDrawing()
// with another snapshot. find() and keep() put their entry at the front of the list, keepAhead()
// adds at the back, and room is made from the back. bytes_ changes with each insertion and
// removal, so it stays the sum of the image sizes.
DrawnPage DrawnPage::of(const render::Canvas& page, qreal pixelRatio, const QImage& image)
{
    DrawnPage drawn{page.width(), page.height(), page.backColor(), pixelRatio, page.displayList(), image};
    for (render::DrawOp& op : drawn.ops)
        op.shaped.reset();
    return drawn;
}

bool DrawnPage::shows(const render::Canvas& page, qreal ratio) const
{
    return pixelRatio == ratio && width == page.width() && height == page.height() && background == page.backColor()
           && ops == page.displayList();
}

bool DrawnPage::sameDrawing(const DrawnPage& other) const
{
    return pixelRatio == other.pixelRatio && width == other.width && height == other.height
           && background == other.background && ops == other.ops;
}

QImage KeptImages::find(const render::Canvas& page, qreal pixelRatio)
{
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->shows(page, pixelRatio)) {
            entries_.splice(entries_.begin(), entries_, it);
            return entries_.front().image;
        }
    }
    return {};
}

void KeptImages::keep(DrawnPage page)
{
    const qsizetype size = page.image.sizeInBytes();
    if (size > budget_)
        return;
    // An older image of the same drawing goes first, so that its bytes do not push out other
    // pages.
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->sameDrawing(page)) {
            bytes_ -= it->image.sizeInBytes();
            entries_.erase(it);
            break;
        }
    }
    // Ends with an empty list at the latest, as size alone fits the budget. With a budget of 100
    // and 90 held, a new 30 drops entries until at most 70 remain.
    while (bytes_ + size > budget_) {
        bytes_ -= entries_.back().image.sizeInBytes();
        entries_.pop_back();
    }
    entries_.push_front(std::move(page));
    bytes_ += size;
}

void KeptImages::keepAhead(DrawnPage page)
{
    const qsizetype size = page.image.sizeInBytes();
    if (bytes_ + size > budget_ || holds(page))
        return;
    entries_.push_back(std::move(page));
    bytes_ += size;
}

bool KeptImages::holds(const render::Canvas& page, qreal pixelRatio) const
{
    return std::any_of(entries_.cbegin(), entries_.cend(), [&](const DrawnPage& e) { return e.shows(page, pixelRatio); });
}

bool KeptImages::holds(const DrawnPage& page) const
{
    return std::any_of(entries_.cbegin(), entries_.cend(), [&](const DrawnPage& e) { return e.sameDrawing(page); });
}

}  // namespace shell
