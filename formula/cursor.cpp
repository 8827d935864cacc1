// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "formula/cursor.h"

#include "render/canvas.h"
#include "render/faces.h"
#include "render/numeric.h"
#include "render/style.h"

namespace formula {

// Measures the body face at 12.75: a character's width is that of "A", and a line is the cell
// height plus 2.
Metrics Metrics::startUp()
{
    Metrics m;
    m.baseFontSize = 12.75f;
    const render::Style body{render::face::body, m.baseFontSize};
    m.charW = render::advance(body, QStringLiteral("A"));
    m.lineH = render::cellHeight(body) + 2;
    // Multiplied before rounding, so the rounding error is not multiplied: a width of 9.3 gives 93
    // for ten characters, not 90.
    m.indents[0] = render::nearest(5.0 * m.charW);
    m.indents[1] = render::nearest(10.0 * m.charW);
    m.indentFar = render::nearest(40.0 * m.charW);
    return m;
}

Cursor::Cursor(render::Canvas& surface, int margin, const Metrics& metrics)
    : metrics(metrics), canvas(&surface), marginX(margin)
{
}

void Cursor::placePage()
{
    // The cursor and margin are left in the page's own frame.
    canvas->moveDrawing(float(originX));
}

void Cursor::keepClear(float x, float maxStep, bool byPen)
{
    const render::Node* last = canvas->model().lastLeaf();
    // A new request replaces the earlier one whole. The line's y and the last leaf's serial tie it
    // to this place on the page.
    clearAfter = {true, last ? last->serial() : 0, curY, x, maxStep, byPen};
}

float Cursor::chars(double n, double from) const
{
    return float(from + n * double(metrics.charW));
}

float Cursor::lines(double n, double from) const
{
    return float(from + n * double(metrics.lineH));
}

void Cursor::marginDown(float n)
{
    curX = float(marginX);
    putSkipLines(n);
}

void Cursor::indentDown(float n)
{
    curX = float(metrics.indents[0]);
    putSkipLines(n);
}

void Cursor::downAt(float n, float x)
{
    curX = x;
    putSkipLines(n);
}

void Cursor::putNewLine()
{
    curX = float(marginX);
    curY = float(double(curY) + double(metrics.lineH));
}

void Cursor::putNewPara()
{
    curX = float(marginX);
    // One and a half lines: with lineH 20 the cursor drops 30.
    curY = float(double(curY) + 1.5 * double(metrics.lineH));
}

void Cursor::putSkip(short n)
{
    // Pixels, unscaled by the metrics; a negative n steps back.
    curX = float(double(curX) + n);
}

void Cursor::putSkipChars(float f)
{
    curX = float(double(curX) + double(f) * double(metrics.charW));
}

void Cursor::putSkipLines(float f)
{
    // Leaves curX alone, so methods that start a line set it themselves.
    curY = float(double(curY) + double(f) * double(metrics.lineH));
}

}  // namespace formula
