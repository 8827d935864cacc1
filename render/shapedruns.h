// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/perthread.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QList>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace render {

struct FontEntry;

// A text shaped once in one font: its glyphs, placed from the start of its line at the
// layout's baseline, and its advance width.
struct ShapedRun {
    QList<QGlyphRun> glyphs;
    float advance = 0;
    double lineAscent = 0;  // the layout's baseline below the line top
    // A leading run of box-drawing pieces is a bar, drawn as one stroke without the joints of
    // its glyphs: how many pieces (left out of glyphs), their advance, and the stroke's middle
    // above the baseline.
    qsizetype barPieces = 0;
    float barLength = 0;
    float barRise = 0;

    // The bounding boxes of the glyphs' outlines, each from its glyph's position, in the order of
    // the runs and their glyphs; gathered once, when first asked for.
    const std::vector<QRectF>& outlines() const;

private:
    mutable std::optional<std::vector<QRectF>> outlines_;
};

// The thread's cache of shaped runs keyed by text and font (serving family, size, weight and slant):
// what measuring and drawing share, so a text is shaped once per thread. A pure function of its
// key; one a thread (PerThread), since its glyph runs hold fonts of the thread that loaded them.
class ShapedRunCache {
public:
    static ShapedRunCache& instance();

    std::shared_ptr<const ShapedRun> run(const FontEntry& font, const QString& text);
    // The bounding box of a glyph's outline from its position, read from the outline once per
    // font and glyph: the runs of a page share most of their glyphs.
    QRectF glyphBounds(const QRawFont& font, quint32 glyph);
    // Forgets every run and glyph box (benchmarks start cold with it); runs handed out before stay valid.
    void clear();
    std::size_t size() const { return runs_.size(); }

private:
    friend class PerThread<ShapedRunCache>;
    ShapedRunCache() = default;

    struct Key {
        QString text;
        std::uint64_t font;  // FontEntry::id
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    std::unordered_map<Key, std::shared_ptr<const ShapedRun>, KeyHash> runs_;
    QHash<std::pair<QRawFont, quint32>, QRectF> glyphBounds_;
};

}  // namespace render
