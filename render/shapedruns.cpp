// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/shapedruns.h"

#include "render/fontcache.h"

#include <QFontMetricsF>
#include <QHashFunctions>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

namespace render {

std::size_t ShapedRunCache::KeyHash::operator()(const Key& key) const
{
    return qHash(key.text, key.font);
}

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
    static ShapedRunCache& cache = *new ShapedRunCache;
    return cache;
}

std::shared_ptr<const ShapedRun> ShapedRunCache::run(const FontEntry& font, const QString& text)
{
    Key key{text, font.id};
    auto it = runs_.find(key);
    if (it != runs_.end())
        return it->second;
    auto shaped = std::make_shared<ShapedRun>();
    QTextLayout layout(text, font.font, &measureDevice());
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
        shaped->barLength = float(QFontMetricsF(font.font, &measureDevice()).horizontalAdvance(text.left(shaped->barPieces)));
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
        it = glyphBounds_.insert(key, font.pathForGlyph(glyph).boundingRect());
    return *it;
}

void ShapedRunCache::clear()
{
    runs_.clear();
    glyphBounds_.clear();
}

}  // namespace render
