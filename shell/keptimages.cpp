// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/keptimages.h"

#include "render/canvas.h"

#include <algorithm>

namespace shell {

bool KeptImages::shows(const Entry& entry, const render::Canvas& page, qreal pixelRatio)
{
    return entry.pixelRatio == pixelRatio && entry.width == page.width() && entry.height == page.height()
           && entry.background == page.backColor() && entry.ops == page.displayList();
}

QImage KeptImages::find(const render::Canvas& page, qreal pixelRatio)
{
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (shows(*it, page, pixelRatio)) {
            entries_.splice(entries_.begin(), entries_, it);
            return entries_.front().image;
        }
    }
    return {};
}

void KeptImages::keep(const render::Canvas& page, qreal pixelRatio, const QImage& image)
{
    const qsizetype size = image.sizeInBytes();
    if (size > budget_)
        return;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (shows(*it, page, pixelRatio)) {
            bytes_ -= it->image.sizeInBytes();
            entries_.erase(it);
            break;
        }
    }
    while (bytes_ + size > budget_) {
        bytes_ -= entries_.back().image.sizeInBytes();
        entries_.pop_back();
    }
    entries_.push_front({page.width(), page.height(), page.backColor(), pixelRatio, page.displayList(), image});
    bytes_ += size;
}

void KeptImages::keepAhead(const render::Canvas& page, qreal pixelRatio, const QImage& image)
{
    const qsizetype size = image.sizeInBytes();
    if (bytes_ + size > budget_ || holds(page, pixelRatio))
        return;
    entries_.push_back({page.width(), page.height(), page.backColor(), pixelRatio, page.displayList(), image});
    bytes_ += size;
}

bool KeptImages::holds(const render::Canvas& page, qreal pixelRatio) const
{
    return std::any_of(entries_.cbegin(), entries_.cend(), [&](const Entry& e) { return shows(e, page, pixelRatio); });
}

}  // namespace shell
