// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/primitives.h"

#include "render/canvas.h"
#include "render/inkprobe.h"

#include <algorithm>

namespace render {

void Primitives::clearOfItalic(Canvas& canvas, float& x, const std::function<void(Canvas&, float&)>& write)
{
    if (canvas.displayList().empty())
        return;
    const DrawOp& before = canvas.displayList().back();
    if (!before.italic || (before.kind != DrawOp::Kind::Text && before.kind != DrawOp::Kind::Glyph))
        return;
    const QRectF base = inkRect(before);
    if (base.isEmpty() || x < before.x || x > before.x + before.w + 4)
        return;
    const QRectF ink = probeInk(canvas, x, write);
    if (ink.isEmpty() || ink.bottom() <= base.top() || ink.top() >= base.bottom())
        return;
    x += std::clamp(float(base.right() - ink.left()) + 1, 0.0f, 2.0f);
}

}  // namespace render
