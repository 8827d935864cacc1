// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/perthread.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRawFont>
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
    QFontMetricsF metrics;  // of font: asking it loads the toolkit's engine of that size
    QRawFont raw;           // the face's engine at the pixel size of font, for shaping and drawing
    float ascent;  // baseline below the cell top
    float height;  // ascent + descent of the cell
};

// The paint device that measuring and shaping use: 96 dots per inch, so a point is 96/72 px.
const QImage& measureDevice();

// The thread's cache of the surface's fonts, a pure function of its key. Remembers the entry
// last asked for, since runs mostly come in the font of the run before. A face in one weight and
// slant is looked up once: its other sizes are the same FreeType face at another pixel size,
// while the toolkit would load an engine for each size and ask fontconfig again for it. One a
// thread (PerThread): its fonts belong to the thread that loaded them.
class FontCache {
public:
    static FontCache& instance();

    const FontEntry& entry(const QString& face, float points, bool bold, bool italic);
    // Forgets every font; entries handed out before become invalid (benchmarks start cold with it).
    void clear();

private:
    friend class PerThread<FontCache>;
    FontCache() = default;

    // The family in a weight and slant at the first size asked for, keyed without face and size.
    QRawFont face(const FontKey& key, const QFont& font);

    std::unordered_map<FontKey, FontEntry, FontKeyHash> entries_;
    std::unordered_map<FontKey, QRawFont, FontKeyHash> faces_;
    const std::pair<const FontKey, FontEntry>* last_ = nullptr;
    std::uint64_t nextId_ = 0;
};

}  // namespace render
