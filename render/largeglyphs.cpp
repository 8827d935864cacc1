// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/largeglyphs.h"

#include "render/glyphoutline.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace render {

namespace {

// The raster engine's limit for its glyph cache, in device pixels of the font's size.
constexpr qreal cachedGlyphLimit = 64;
// Past this the images are dropped and drawn anew as they come.
constexpr qsizetype budget = qsizetype(32) << 20;

}  // namespace

// Covers the same fields as Key's operator==. A field added to Key belongs here too, so that keys
// differing only in it spread out.
size_t qHash(const LargeGlyphCache::Key& key, size_t seed)
{
    return qHashMulti(seed, key.font, key.glyph, key.scaleX, key.scaleY, key.quarterX, key.quarterY, key.colour);
}

LargeGlyphCache& LargeGlyphCache::instance()
{
    return PerThread<LargeGlyphCache>::get();
}

// The square root of the determinant is the mean scale of both axes: 20 pixels at scale 4 make 80,
// over the limit, while exactly 64 is not large. A scale of zero is never large, so draw() gets an
// invertible transform from drawGlyphRun().
bool LargeGlyphCache::large(const QPainter& painter, const QGlyphRun& run)
{
    const QTransform& t = painter.deviceTransform();
    const QPaintEngine* engine = painter.paintEngine();
    // Only scaling and moving: the glyph images are drawn unscaled, unrotated.
    return engine && engine->type() == QPaintEngine::Raster && t.type() <= QTransform::TxScale
           && run.rawFont().pixelSize() * std::sqrt(std::abs(t.determinant())) > cachedGlyphLimit;
}

// The reference holds only until the next call, which may clear or regrow the hash; draw() uses
// each image before it asks for another.
const LargeGlyphCache::Image& LargeGlyphCache::image(const Key& key)
{
    auto it = images_.constFind(key);
    if (it != images_.constEnd())
        return *it;
    // Checked before the new image is added, so the total can pass the budget by one image until
    // the next miss.
    if (bytes_ > budget) {
        images_.clear();
        bytes_ = 0;
    }
    // Scales the outline to device pixels and shifts it by the quarters, so its origin is the
    // whole pixel the glyph is placed at.
    const QPainterPath outline = QTransform(key.scaleX, 0, 0, key.scaleY, key.quarterX / 4.0, key.quarterY / 4.0)
                                     .map(glyphOutline(key.font, key.glyph));
    Image made;
    const QRect box = outline.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    // A glyph without an outline, such as a space, is stored as a null image that adds no bytes
    // and that draw() skips.
    if (!outline.isEmpty()) {
        made.image = QImage(box.size(), QImage::Format_ARGB32_Premultiplied);
        made.image.fill(Qt::transparent);
        QPainter painter(&made.image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.translate(-box.topLeft());
        painter.fillPath(outline, QColor::fromRgba(key.colour));
        made.offset = box.topLeft();
        bytes_ += made.image.sizeInBytes();
    }
    return *images_.insert(key, made);
}

void LargeGlyphCache::draw(QPainter& painter, const QPointF& origin, const QGlyphRun& run, const QColor& colour)
{
    const QTransform toDevice = painter.deviceTransform();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    painter.save();
    // Device pixels from here on, so that the images are copied, not resampled.
    painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
        const QPointF at = toDevice.map(origin + positions[i]);
        // floor, not truncation, keeps the fraction positive left of or above zero: -0.3 becomes
        // pixel -1 and quarter 3.
        QPoint whole(int(std::floor(at.x())), int(std::floor(at.y())));
        int quarterX = int(std::lround((at.x() - whole.x()) * 4));
        int quarterY = int(std::lround((at.y() - whole.y()) * 4));
        // Rounding can reach a full pixel: 10.9 gives pixel 10 and quarter 4, which becomes pixel
        // 11 and quarter 0. The key thus holds only quarters 0 to 3.
        if (quarterX == 4) {
            whole.rx() += 1;
            quarterX = 0;
        }
        if (quarterY == 4) {
            whole.ry() += 1;
            quarterY = 0;
        }
        const Image& glyph =
            image({run.rawFont(), glyphs[i], toDevice.m11(), toDevice.m22(), quarterX, quarterY, colour.rgba()});
        if (!glyph.image.isNull())
            painter.drawImage(whole + glyph.offset, glyph.image);
    }
    painter.restore();
}

void drawGlyphRun(QPainter& painter, const QPointF& origin, const QGlyphRun& run, const QColor& colour)
{
    // The colour reaches only the cached path. QPainter::drawGlyphRun uses the painter's pen, so
    // the pen must already have that colour for both paths to match.
    if (LargeGlyphCache::large(painter, run))
        LargeGlyphCache::instance().draw(painter, origin, run, colour);
    else
        painter.drawGlyphRun(origin, run);
}

}  // namespace render
