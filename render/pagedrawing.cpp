// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/pagedrawing.h"

#include "render/canvas.h"
#include "render/unicodetext.h"

#include <QGlyphRun>
#include <QRawFont>

#include <algorithm>
#include <cmath>

namespace render {

namespace {

// Text extractors drop a space glyph and read the gap it leaves; an ideographic space leaves
// a whole em, which they take for the gap between two columns and cut the line there. Such a
// space shares a cluster with the character after it (or, at the end of a run, before it): the
// cluster is then written as replacement text over both glyphs and the line has no gap.
bool joinsNeighbour(char32_t c)
{
    return c == U'\u3000';
}

// The runs of a text or glyph operation with the text each stands for: one cluster a drawn
// character when the runs shaped to one glyph each, else the whole text behind the first run's glyphs.
void addRuns(const DrawOp& op, const PlacedGlyphs& placed, std::vector<DrawnItem>& items)
{
    const QList<uint> drawn = op.text.mid(op.shaped->barPieces).toUcs4();
    qsizetype total = 0;
    for (const QGlyphRun& run : placed.runs)
        total += run.glyphIndexes().size();
    const bool oneEach = total == drawn.size();
    qsizetype next = 0;
    bool first = true;
    for (const QGlyphRun& run : placed.runs) {
        const QRawFont font = run.rawFont();
        DrawnItem item{DrawnItem::Kind::Glyphs, op.color, {}, {}, 0,
                       {fontSource(font, op.bold, op.italic), font.pixelSize(), font.familyName(), font.styleName(), op.bold,
                        op.italic, {}, {}, {}}};
        DrawnRun& t = item.run;
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        TextCluster pending;
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            t.glyphs.push_back({indexes[i], placed.origin + positions[i]});
            if (oneEach) {
                const char32_t c = drawn[next++];
                const QByteArray shown = unicodeText(op.face, QString::fromUcs4(&c, 1)).toUtf8();
                t.utf8 += shown;
                pending.bytes += int(shown.size());
                ++pending.glyphs;
                if (joinsNeighbour(c) && i + 1 < indexes.size())
                    continue;
                if (joinsNeighbour(c) && !t.clusters.empty()) {
                    t.clusters.back().bytes += pending.bytes;
                    t.clusters.back().glyphs += pending.glyphs;
                } else {
                    t.clusters.push_back(pending);
                }
                pending = {};
            }
        }
        if (!oneEach) {
            t.utf8 = first ? op.unicode.toUtf8() : QByteArray();
            t.clusters.push_back({int(t.utf8.size()), int(t.glyphs.size())});
        }
        first = false;
        items.push_back(std::move(item));
    }
}

}  // namespace

PageDrawing pageDrawing(const Canvas& page)
{
    PageDrawing out{page.width(), page.height(), page.backColor(), {}};
    for (const DrawOp& op : page.displayList()) {
        const size_t first = out.items.size();
        switch (op.kind) {
        case DrawOp::Kind::Text:
        case DrawOp::Kind::Glyph: {
            const PlacedGlyphs placed = placedGlyphs(op);
            if (!placed.bar.isNull())
                out.items.push_back({DrawnItem::Kind::Bar, op.color, placed.bar, {}, 0, {}});
            addRuns(op, placed, out.items);
            break;
        }
        case DrawOp::Kind::Line:
            out.items.push_back({DrawnItem::Kind::Line, op.color, QLineF(op.x, op.y, op.x2, op.y2), {}, 0, {}});
            break;
        case DrawOp::Kind::Box: {
            const QRectF box(std::min(op.x, op.x2), std::min(op.y, op.y2), std::abs(op.x2 - op.x), std::abs(op.y2 - op.y));
            out.items.push_back({DrawnItem::Kind::Box, op.color, {}, box, 0, {}});
            break;
        }
            break;
        case DrawOp::Kind::Circle:
            out.items.push_back({DrawnItem::Kind::Circle, op.color, QLineF(op.x, op.y, op.x, op.y), {}, op.r, {}});
            break;
        }
        for (size_t i = first; i < out.items.size(); ++i)
            out.items[i].op = int(&op - page.displayList().data());
    }
    return out;
}

}  // namespace render
