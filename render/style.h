// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QString>

namespace render {

class Canvas;

// What a run is drawn in, as a value: a construct derives the style of its parts from the one it
// is given instead of changing a surface's font and putting it back.
struct Style {
    QString face;
    float size = 0;
    bool bold = false;
    bool italic = false;
    QColor colour = Qt::black;

    Style withFace(const QString& name) const;
    Style withSize(float points) const;
    Style withBold(bool on) const;
    Style withItalic(bool on) const;

    bool operator==(const Style&) const = default;
};

// Measures of text in a style, from the shaped runs and the font's cell; nothing is drawn.
float advance(const Style& style, const QString& text);
// Ascent + descent of the style's text cell, and the baseline's depth below its top.
float cellHeight(const Style& style);
float cellAscent(const Style& style);
// The top of the text's glyph boxes from the baseline (negative above it), as the toolkit's
// tight bounding rectangle has it, without loading the toolkit's engine for this size.
float inkTop(const Style& style, const QString& text);

// The style a surface draws its next run in: its face, size, weight, slant and pen colour.
Style styleOf(const Canvas& canvas);
// Puts a style's face, size, weight and slant on a surface; its pen colour stays as it is.
void setFont(Canvas& canvas, const Style& style);

}  // namespace render
