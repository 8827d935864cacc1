// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/glyphoutline.h"

#include "render/perthread.h"

#include <QHash>
#include <QImage>
#include <QTransform>

namespace render {

namespace {

// More transforms than the engine keeps glyph sets for (10 in Qt 6.4), so that each one is new to
// it when it comes round again.
constexpr int resetTransforms = 64;

// How many glyphs the font has, from its maxp table; 0 where it has none.
quint32 glyphCount(const QRawFont& font)
{
    const QByteArray maxp = font.fontTable("maxp");
    return maxp.size() < 6 ? 0 : quint32(quint8(maxp[4])) << 8 | quint8(maxp[5]);
}

// Renders a glyph tiny under a transform the engine has not rendered it under yet. Loading a glyph
// sets the face's matrix and a translation of zero, and since that matrix is not the font's own,
// the outline load that follows sets the font's matrix again, with no translation. Each glyph of
// the font is taken in turn under one transform before the next: the engine's glyph sets for the
// page's own transforms stay cached.
void clearFaceTranslation(const QRawFont& font, quint32 glyph)
{
    QHash<QRawFont, GlyphRound>& rounds = PerThread<GlyphRounds>::get().rounds;
    auto round = rounds.find(font);
    if (round == rounds.end())
        round = rounds.insert(font, {glyphCount(font)});
    // Without a glyph count, the glyph itself under a new transform each time.
    const quint64 step = round->next++;
    const quint32 count = round->glyphs;
    const quint32 reset = count > 0 ? quint32(step % count) : glyph;
    const quint64 transform = count > 0 ? step / count : step;
    const qreal scale = 1.0 / qreal(16 + transform % resetTransforms);
    font.alphaMapForGlyph(reset, QRawFont::PixelAntialiasing, QTransform::fromScale(scale, scale));
}

}  // namespace

QPainterPath glyphOutline(const QRawFont& font, quint32 glyph)
{
    clearFaceTranslation(font, glyph);
    return font.pathForGlyph(glyph);
}

}  // namespace render
