// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/style.h"

#include "render/canvas.h"
#include "render/fontcache.h"
#include "render/shapedruns.h"

#include <QRawFont>

#include <algorithm>
#include <optional>

namespace render {

namespace {

const FontEntry& fontOf(const Style& style)
{
    // Colour takes no part in the lookup, so styles that differ only in colour ask for the same
    // font.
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
    // The whole line's advance, including leading box-drawing pieces, which the run keeps out of
    // its glyphs.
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

float inkTop(const Style& style, const QString& text)
{
    const auto run = ShapedRunCache::instance().run(fontOf(style), text);
    // Unset rather than 0, because a text wholly below the baseline, such as an underscore, has a
    // positive top that a minimum with 0 would lose.
    std::optional<double> top;
    for (const QGlyphRun& glyphs : run->glyphs) {
        const QRawFont font = glyphs.rawFont();
        const QList<quint32> indexes = glyphs.glyphIndexes();
        const QList<QPointF> positions = glyphs.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            // Glyph positions count from the line's top, so the ascent is taken off first:
            // position 12, ascent 12 and a box top of -9 give -9.
            const double y = positions[i].y() - run->lineAscent + font.boundingRect(indexes[i]).top();
            top = std::min(top.value_or(y), y);
        }
    }
    return float(top.value_or(0));
}

Style styleOf(const Canvas& canvas)
{
    // Filled by position, so the order must follow Style's members; swapping bold and italic would
    // still compile.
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
