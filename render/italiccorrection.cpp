// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/primitives.h"

#include "render/canvas.h"

#include <algorithm>

namespace render {

void Primitives::clearOfItalic(Canvas& canvas, float& x, const std::function<void(Canvas&, float&)>& write)
{
    // The mark made last is the one the write would follow.
    const Node* last = canvas.model().lastLeaf();
    if (!last)
        return;
    const DrawOp& before = *last->mark();
    if (!before.italic || (before.kind != DrawOp::Kind::Text && before.kind != DrawOp::Kind::Glyph))
        return;
    const QRectF base = inkRect(before);
    // Only a write starting between the mark's own x and 4 past its end counts as following it.
    if (base.isEmpty() || x < before.x || x > before.x + before.w + 4)
        return;
    // The trial moves a copy, so x stays put until the shift is known.
    const QRectF ink = canvas.measure([&] {
                                   float at = x;
                                   write(canvas, at);
                               })->box().ink;
    if (ink.isEmpty() || ink.bottom() <= base.top() || ink.top() >= base.bottom())
        return;
    // Leaves one unit between the inks, moving right by at most 2: base ending at 20.5 and ink
    // starting at 20 give 1.5, while a gap of 1 or more gives 0.
    x += std::clamp(float(base.right() - ink.left()) + 1, 0.0f, 2.0f);
}

}  // namespace render
