// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/glyph.h"

#include "render/canvas.h"

namespace render {

void gdiGlyph(Canvas& canvas, const Style& style, int& x, int& y, unsigned char code, int count, QSize& size)
{
    DeviceContext dc = canvas.hdc(style);
    QByteArray codes;
    for (int i = 0; i < count; ++i)
        codes.append(char(code + i));
    dc.textOut(x, y, codes);
    // Measures the code's decimal digits, not the glyph: the step every placement relies on.
    size = dc.textExtent(QByteArray::number(int(code)).left(count));
}

void gdiGlyphStep(Canvas& canvas, const Style& style, int& x, int& y, unsigned char code, int count)
{
    QSize size;
    gdiGlyph(canvas, style, x, y, code, count, size);
    x += size.width();
}

}  // namespace render
