// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/perthread.h"

#include <QColor>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRawFont>

class QPainter;

namespace render {

// Qt's raster engine keeps glyphs up to 64 device pixels in a glyph cache; larger ones it fills
// from their outlines on every draw, which makes pages at large scales or high pixel densities
// cost several times as much per pixel. This cache, one a thread (PerThread), keeps those large
// glyphs as images instead, drawn at quarter-pixel positions as the engine's own cache does; a
// pure function of its key, emptied when it grows past its budget.
class LargeGlyphCache {
public:
    static LargeGlyphCache& instance();

    // Draws the run with its origin at a point of the painter's coordinates, in the colour.
    void draw(QPainter& painter, const QPointF& origin, const QGlyphRun& run, const QColor& colour);
    // True when the raster engine would fill the run's outlines on every draw.
    static bool large(const QPainter& painter, const QGlyphRun& run);

private:
    friend class PerThread<LargeGlyphCache>;
    LargeGlyphCache() = default;

    struct Key {
        QRawFont font;
        quint32 glyph;
        qreal scaleX, scaleY;
        int quarterX, quarterY;  // the position's fraction of a device pixel, in quarters
        QRgb colour;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed);
    struct Image {
        QImage image;
        QPoint offset;  // of its top-left from the whole device pixel the glyph is placed at
    };
    const Image& image(const Key& key);

    QHash<Key, Image> images_;
    qsizetype bytes_ = 0;
};

// Draws a glyph run the way the raster engine would, through LargeGlyphCache where it would
// fill outlines.
void drawGlyphRun(QPainter& painter, const QPointF& origin, const QGlyphRun& run, const QColor& colour);

}  // namespace render
