// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/primitives.h"

#include <cstdint>

namespace render {
class Canvas;
}

namespace formula {

// The page metrics, measured once at start-up on the body face at the base size; the screen
// page and the print page are written with the same ones.
struct Metrics {
    static Metrics startUp();

    float charW = 0;
    float lineH = 0;
    int indents[2] = {0, 0};
    int indentFar = 0;
    float baseFontSize = 0;
};

// Space a mark keeps after itself: the next upright mark drawn right after it on the same line
// starts its ink (or, byPen, its run) no nearer than x, the cursor stepping by at most maxStep.
struct ClearAfter {
    bool set = false;
    std::uint64_t after = 0;  // the serial of the page's last leaf when it was asked for; 0: none
    float y = 0;
    float x = 0;
    float maxStep = 0;
    bool byPen = false;
};

// The pen of one surface: its canvas, its left margin, the page's metrics, the drawing primitives
// with the page's colours and script ratios, and the cursor on the page.
struct Cursor {
    Cursor(render::Canvas& surface, int margin, const Metrics& metrics);

    Metrics metrics;
    render::Primitives draw;
    render::Canvas* canvas;
    float curX = 0;  // left edge of the next text run
    float curY = 0;  // top of the current text line
    int marginX;  // in the page's frame
    // Where the page's left edge stands on the surface. A page is written in a frame of its own,
    // the same on every surface, and moved there as a whole once drawn (placePage).
    int originX = 0;
    // Where the prose starts on the surface.
    int surfaceMargin() const { return originX + marginX; }
    // Moves what the page drew from its frame to where it stands on the surface.
    void placePage();
    ClearAfter clearAfter;

    // Listing notation: n character widths or lines from a position, the sum and product
    // formed in double and stored in float, as the pages were laid out.
    float chars(double n, double from = 0) const;
    float lines(double n, double from = 0) const;
    // The next line of a listing: the cursor to the margin, the first indent or x, n lines down.
    void marginDown(float n);
    void indentDown(float n);
    void downAt(float n, float x);

    void keepClear(float x, float maxStep, bool byPen = false);
    void putNewLine();
    void putNewPara();
    void putSkip(short n);
    void putSkipChars(float f);
    void putSkipLines(float f);
};

}  // namespace formula
