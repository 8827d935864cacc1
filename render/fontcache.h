// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <cstdint>
#include <unordered_map>

class QImage;

namespace render {

// What a font of the surface is: a logical face in some size, weight and slant, served by an
// installed family. The family is part of the key, so hiding a face never returns a stale font.
struct FontKey {
    QString face;
    QString family;
    std::uint32_t sizeBits = 0;  // the bits of the float point size
    bool bold = false;
    bool italic = false;

    bool operator==(const FontKey&) const = default;
};

struct FontKeyHash {
    std::size_t operator()(const FontKey& key) const;
};

struct FontEntry {
    std::uint64_t id;  // never given to another font, even after clear()
    QString family;    // the installed family that serves the face, or empty
    QFont font;
    QFontMetricsF metrics;
    float ascent;  // baseline below the cell top
    float height;  // ascent + descent of the cell
};

// The paint device that measuring and shaping use: 96 dots per inch, so a point is 96/72 px.
const QImage& measureDevice();

// Process-wide cache of the surface's fonts, a pure function of its key. Remembers the entry
// last asked for, since runs mostly come in the font of the run before. Never destroyed: its
// fonts must not outlive the application object.
class FontCache {
public:
    static FontCache& instance();

    const FontEntry& entry(const QString& face, float points, bool bold, bool italic);
    // Forgets every font; entries handed out before become invalid (benchmarks start cold with it).
    void clear();

private:
    FontCache() = default;

    std::unordered_map<FontKey, FontEntry, FontKeyHash> entries_;
    const std::pair<const FontKey, FontEntry>* last_ = nullptr;
    std::uint64_t nextId_ = 0;
};

}  // namespace render
