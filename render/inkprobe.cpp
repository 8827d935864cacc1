#include "render/inkprobe.h"

#include "render/canvas.h"
#include "render/primitives.h"

#include <algorithm>

namespace render {

QRectF probeInk(const Canvas& like, float x, const std::function<void(Canvas&, float&)>& write)
{
    Canvas probe(1, 1);
    probe.setFontName(like.fontName());
    probe.setFontSize(like.fontSize());
    probe.setFontBold(like.fontBold());
    probe.setFontItalic(like.fontItalic());
    write(probe, x);
    QRectF ink;
    for (const DrawOp& op : probe.displayList())
        ink |= inkRect(op);
    return ink;
}

// A script or sign drawn right after an italic run starts its ink a pixel clear of the run's ink,
// as an italic correction would put it, stepping by no more than 2 px.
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
