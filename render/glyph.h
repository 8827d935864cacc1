// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/style.h"

#include <QSize>

namespace render {

class Canvas;

// Draws count single-byte codes from code at (x, y) in the style through the surface's device
// context and measures the first count characters of the code written in decimal.
void gdiGlyph(Canvas& canvas, const Style& style, int& x, int& y, unsigned char code, int count, QSize& size);
// As gdiGlyph, then advances x by the measured width.
void gdiGlyphStep(Canvas& canvas, const Style& style, int& x, int& y, unsigned char code, int count);

}  // namespace render
