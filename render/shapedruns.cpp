// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/shapedruns.h"

#include "render/fontcache.h"
#include "render/glyphoutline.h"

#include <QHashFunctions>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>

namespace render {

std::size_t ShapedRunCache::KeyHash::operator()(const Key& key) const
{
    return qHash(key.text, key.font);
}

namespace {

// Whether the face has every character of the text. Only then is it shaped in the face itself at
// the entry's pixel size; otherwise in the toolkit's font of that size, which falls back to other
// families for the rest (loading them at that size).
bool covers(const QRawFont& font, const QString& text)
{
    const QList<uint> chars = QStringView(text).toUcs4();
    return std::all_of(chars.cbegin(), chars.cend(), [&](uint c) { return font.supportsCharacter(c); });
}

void setFont(QTextLayout& layout, const FontEntry& font)
{
    if (covers(font.raw, layout.text()))
        layout.setRawFont(font.raw);
}

// The advance of a text laid out as one line in the font.
float lineAdvance(const QString& text, const FontEntry& font)
{
    QTextLayout layout(text, font.font, &measureDevice());
    setFont(layout, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return float(line.horizontalAdvance());
}

}  // namespace

const std::vector<QRectF>& ShapedRun::outlines() const
{
    if (!outlines_) {
        outlines_.emplace();
        ShapedRunCache& cache = ShapedRunCache::instance();
        for (const QGlyphRun& run : glyphs) {
            const QRawFont raw = run.rawFont();
            for (quint32 glyph : run.glyphIndexes())
                outlines_->push_back(cache.glyphBounds(raw, glyph));
        }
    }
    return *outlines_;
}

ShapedRunCache& ShapedRunCache::instance()
{
    return PerThread<ShapedRunCache>::get();
}

std::shared_ptr<const ShapedRun> ShapedRunCache::run(const FontEntry& font, const QString& text)
{
    Key key{text, font.id};
    auto it = runs_.find(key);
    if (it != runs_.end())
        return it->second;
    auto shaped = std::make_shared<ShapedRun>();
    QTextLayout layout(text, font.font, &measureDevice());
    setFont(layout, font);
    // Keeps the shaping of the line for the glyph runs, which would shape it again.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    shaped->glyphs = layout.glyphRuns();
    const QChar piece(0x2500);
    while (shaped->barPieces < text.size() && text[shaped->barPieces] == piece)
        ++shaped->barPieces;
    if (shaped->barPieces > 0) {
        QGlyphRun& first = shaped->glyphs.first();
        const QRawFont raw = first.rawFont();
        const quint32 glyph = raw.glyphIndexesForString(QString(piece)).value(0);
        shaped->barLength = lineAdvance(text.left(shaped->barPieces), font);
        shaped->barRise = float(-raw.boundingRect(glyph).center().y());
        first.setGlyphIndexes(first.glyphIndexes().mid(shaped->barPieces));
        first.setPositions(first.positions().mid(shaped->barPieces));
    }
    shaped->advance = float(line.horizontalAdvance());
    shaped->lineAscent = line.ascent();
    return runs_.emplace(std::move(key), std::move(shaped)).first->second;
}

QRectF ShapedRunCache::glyphBounds(const QRawFont& font, quint32 glyph)
{
    const std::pair key(font, glyph);
    auto it = glyphBounds_.constFind(key);
    if (it == glyphBounds_.cend())
        it = glyphBounds_.insert(key, glyphOutline(font, glyph).boundingRect());
    return *it;
}

void ShapedRunCache::clear()
{
    runs_.clear();
    glyphBounds_.clear();
}

}  // namespace render
