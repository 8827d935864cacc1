// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/style.h"

#include "render/canvas.h"
#include "render/fontcache.h"
#include "render/shapedruns.h"

namespace render {

namespace {

const FontEntry& fontOf(const Style& style)
{
    return FontCache::instance().entry(style.face, style.size, style.bold, style.italic);
}

}  // namespace

Style Style::withFace(const QString& name) const
{
    Style s = *this;
    s.face = name;
    return s;
}

Style Style::withSize(float points) const
{
    Style s = *this;
    s.size = points;
    return s;
}

Style Style::withBold(bool on) const
{
    Style s = *this;
    s.bold = on;
    return s;
}

Style Style::withItalic(bool on) const
{
    Style s = *this;
    s.italic = on;
    return s;
}

float advance(const Style& style, const QString& text)
{
    return ShapedRunCache::instance().run(fontOf(style), text)->advance;
}

float cellHeight(const Style& style)
{
    return fontOf(style).height;
}

float cellAscent(const Style& style)
{
    return fontOf(style).ascent;
}

Style styleOf(const Canvas& canvas)
{
    return {canvas.fontName(), canvas.fontSize(), canvas.fontBold(), canvas.fontItalic(), canvas.foreColor()};
}

void setFont(Canvas& canvas, const Style& style)
{
    canvas.setFontName(style.face);
    canvas.setFontSize(style.size);
    canvas.setFontBold(style.bold);
    canvas.setFontItalic(style.italic);
}

}  // namespace render
