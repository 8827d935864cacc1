// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/fontfiles.h"

#include <QByteArray>
#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QString>
#include <QRectF>

#include <vector>

namespace render {

class Canvas;

// What a page surface draws, as plain data for writers that know nothing of the surface: the
// glyphs of every run placed in surface pixels with the font they came from, and the lines.

struct DrawnGlyph {
    quint32 index = 0;
    QPointF position;
};

// A run of cluster.bytes of UTF-8 text shown by cluster.glyphs glyphs.
struct TextCluster {
    int bytes = 0;
    int glyphs = 0;
};

// The glyphs of one font, and the Unicode text they stand for, cut into clusters. The font is
// named by its file and size, not held: the toolkit's fonts belong to the thread that drew.
struct DrawnRun {
    FontSource source;
    double pixelSize = 0;
    QString family;  // the font's family and style, to name it by
    QString style;
    bool bold = false;
    bool italic = false;
    std::vector<DrawnGlyph> glyphs;
    QByteArray utf8;
    std::vector<TextCluster> clusters;
};

struct DrawnItem {
    // Bar: line, one surface pixel wide, from end to end. Line, Box, Circle: one pixel wide,
    // centred on the pixels from line.p1() to line.p2(), round box, and around line.p1().
    enum class Kind { Glyphs, Bar, Line, Box, Circle };

    Kind kind = Kind::Glyphs;
    QColor colour;
    QLineF line;
    QRectF box;
    double radius = 0;
    DrawnRun run;
    // The display-list operation it draws.
    int op = -1;
};

struct PageDrawing {
    int width = 0;
    int height = 0;
    QColor background;
    std::vector<DrawnItem> items;
};

// The page's display list in drawing order, glyph for glyph as toImage() draws it, each item with
// the operation it comes from.
PageDrawing pageDrawing(const Canvas& page);

}  // namespace render
