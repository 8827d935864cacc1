// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/inkprobe.h"

#include "render/canvas.h"

namespace render {

QRectF probeInk(const Canvas& like, float x, const std::function<void(Canvas&, float&)>& write)
{
    // One pixel is enough, because the ink comes from the recorded operations and not from the
    // pixels.
    Canvas probe(1, 1);
    probe.setFontName(like.fontName());
    probe.setFontSize(like.fontSize());
    probe.setFontBold(like.fontBold());
    probe.setFontItalic(like.fontItalic());
    write(probe, x);
    // Starts as a null rectangle, which is also the result when write draws nothing.
    QRectF ink;
    for (const DrawOp& op : probe.displayList())
        ink |= inkRect(op);
    return ink;
}

}  // namespace render
