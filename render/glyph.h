// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QSize>

namespace render {

class Canvas;

// Draws count single-byte codes from code at (x, y) through the surface's device
// context and measures the first count characters of the code written in decimal.
void gdiGlyph(Canvas& canvas, int& x, int& y, unsigned char code, int count, QSize& size);
// As gdiGlyph, then advances x by the measured width.
void gdiGlyphStep(Canvas& canvas, int& x, int& y, unsigned char code, int count);

}  // namespace render
