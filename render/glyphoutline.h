// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QHash>
#include <QPainterPath>
#include <QRawFont>

namespace render {

// A glyph's outline in the font's pixels, the same whatever was drawn before it.
//
// Qt 6.4's FreeType engine shares one FreeType face among all fonts of a file. Drawing a glyph at a
// sub-pixel position sets that position as the face's translation, and the engine leaves it there;
// QRawFont::pathForGlyph then loads the outline with that translation still applied while the
// face's matrix is unchanged. An outline taken after a glyph was drawn half a pixel or more to the
// right came out 1/64 pixel to the right, and ink boxes, italic corrections and everything placed
// by them moved with it: a page depended on the pages drawn before it. The face's translation is
// cleared first, by having the engine render a glyph once under a transform it has not rendered that
// glyph under. Called on the thread that draws.
QPainterPath glyphOutline(const QRawFont& font, quint32 glyph);

// Where the clearing of each font of the thread has got to: one a thread (PerThread).
struct GlyphRound {
    quint32 glyphs;
    quint64 next = 0;
};
struct GlyphRounds {
    QHash<QRawFont, GlyphRound> rounds;
};

}  // namespace render
