// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/fontcache.h"

#include "render/faces.h"
#include "render/perthread.h"

#include <QHashFunctions>
#include <QImage>
#include <QRawFont>

#include <bit>
#include <cmath>

namespace render {

std::size_t FontKeyHash::operator()(const FontKey& key) const
{
    return qHashMulti(0, key.face, key.family, key.sizeBits, key.bold, key.italic);
}

const QImage& measureDevice()
{
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32_Premultiplied);
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
        return img;
    }();
    return device;
}

namespace {

// The pixel size the toolkit gives a font of that point size on the measuring device: whole pixels.
double pixelSize(float points)
{
    return std::round(std::floor(double(points) * 96.0 / 72.0 * 100.0 + 0.5) / 100.0);
}

}  // namespace

FontCache& FontCache::instance()
{
    return PerThread<FontCache>::get();
}

const FontEntry& FontCache::entry(const QString& face, float points, bool bold, bool italic)
{
    const FaceResolver& resolver = FaceResolver::instance();
    FontKey key{face, resolver.family(face), std::bit_cast<std::uint32_t>(points), bold, italic};
    if (last_ && last_->first == key)
        return last_->second;
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        QFont font = resolver.font(face, points, bold, italic);
        QFontMetricsF metrics(font, &measureDevice());
        QRawFont raw = this->face(key, font);
        raw.setPixelSize(pixelSize(points));
        double ascent = raw.ascent();
        double height = raw.ascent() + raw.descent();
        if (const auto cell = resolver.standInCell(face)) {
            const double em = raw.pixelSize();
            ascent = cell->ascent * em;
            height = (cell->ascent + cell->descent) * em;
        } else if (const auto baseline = resolver.standInBaseline(face)) {
            // The glyphs move onto the shared baseline; the cell keeps its own height, or that of
            // the family whose cells the face keeps.
            ascent = *baseline * double(points) * 96.0 / 72.0;
            if (const QString cells = resolver.cellFamily(face); !cells.isEmpty()) {
                // The cell family's face, loaded once like any other, at this size.
                QFont cellFont = font;
                cellFont.setFamily(cells);
                FontKey cellKey = key;
                cellKey.family = cells;
                QRawFont cell = this->face(cellKey, cellFont);
                cell.setPixelSize(pixelSize(points));
                height = cell.ascent() + cell.descent();
            }
        }
        FontEntry entry{nextId_++, key.family, font, metrics, raw, float(ascent), float(height)};
        it = entries_.emplace(std::move(key), std::move(entry)).first;
    }
    last_ = &*it;
    return it->second;
}

QRawFont FontCache::face(const FontKey& key, const QFont& font)
{
    FontKey faceKey = key;
    faceKey.face.clear();  // the font depends on the serving family alone
    faceKey.sizeBits = 0;
    auto it = faces_.find(faceKey);
    if (it == faces_.end())
        it = faces_.emplace(std::move(faceKey), QRawFont::fromFont(QFont(font, &measureDevice()))).first;
    return it->second;
}

void FontCache::clear()
{
    last_ = nullptr;
    entries_.clear();
    faces_.clear();
}

}  // namespace render
