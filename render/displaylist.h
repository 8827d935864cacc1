// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/shapedruns.h"

#include <QColor>
#include <QString>

#include <memory>
#include <tuple>
#include <vector>

namespace render {

// One drawing operation as the surface recorded it; lengths in surface pixels.
struct DrawOp {
    enum class Kind { Text, Glyph, Line, Box, Circle };

    Kind kind = Kind::Text;
    float x = 0, y = 0;    // text cell top-left, line start, box corner, circle centre
    float x2 = 0, y2 = 0;  // line end, opposite box corner
    float r = 0;           // circle radius
    QString text;          // text run; a glyph holds its one character here
    QString unicode;       // what the run shows as Unicode text (unicodeText); drawing pieces none
    int code = 0;          // single-byte code of a glyph
    QString face;          // logical face
    QString family;        // the installed family that served it
    float size = 0;        // points
    bool bold = false;
    bool italic = false;
    QColor color;
    float w = 0, h = 0;  // advance width and TextHeight as measured
    float ascent = 0;    // baseline below the cell top

    // The text's glyphs, shared with every run of the same text and font on the thread.
    std::shared_ptr<const ShapedRun> shaped;

    // The same drawing: equal fields. The shaped run is left out, a function of the text and the
    // font, so that drawings recorded on different threads compare.
    bool operator==(const DrawOp& other) const;
};

inline bool DrawOp::operator==(const DrawOp& o) const
{
    return std::tie(kind, x, y, x2, y2, r, text, unicode, code, face, family, size, bold, italic, color, w, h, ascent)
           == std::tie(o.kind, o.x, o.y, o.x2, o.y2, o.r, o.text, o.unicode, o.code, o.face, o.family, o.size, o.bold,
                       o.italic, o.color, o.w, o.h, o.ascent);
}

using DisplayList = std::vector<DrawOp>;

}  // namespace render
