// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/canvas.h"
#include "render/faces.h"
#include "support/render_fixture.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using render::Canvas;
namespace face = render::face;

// Compares the canvas's own rendering of text at large scales with a reference image in which a
// painter draws the same glyph runs directly. The test prints four runs, renders them both ways,
// and compares the largest colour difference and the amount of ink. The reference takes its size,
// background and runs from the canvas, so the canvas must be complete before either image is made.
struct Scale {
    double scale;
    double ratio;  // device pixels per surface pixel besides the scale
};

class LargeGlyphs : public testsupport::RenderTest, public ::testing::WithParamInterface<Scale> {};

// The runs drawn the toolkit's own way at this size: their outlines filled on every draw.
QImage drawnByTheToolkit(const Canvas& canvas, const Scale& s)
{
    // The size comes from the canvas's own image, so both round the scaled page to the same number
    // of pixels.
    QImage image(canvas.toImage(s.scale, s.ratio).size(), QImage::Format_RGB32);
    // With the ratio set on the image, the painter applies it by itself and only the scale is
    // added below. For Scale{2.5, 2} one surface unit covers 5 device pixels.
    image.setDevicePixelRatio(s.ratio);
    image.fill(canvas.backColor());
    QPainter painter(&image);
    painter.scale(s.scale, s.scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const render::DrawOp& op : canvas.displayList()) {
        const render::PlacedGlyphs placed = render::placedGlyphs(op);
        painter.setPen(op.color);
        for (const QGlyphRun& run : placed.runs)
            painter.drawGlyphRun(placed.origin, run);
    }
    return image;
}

TEST_P(LargeGlyphs, GlyphsPastTheToolkitsGlyphCacheAreDrawnWhereAndAsItDrawsThem)
{
    const Scale& s = GetParam();
    canvas.setBackColor(QColor(240, 240, 240));
    struct Run {
        const QString& face;
        float size;
        bool bold, italic;
        QColor colour;
        QString text;
    };
    const Run runs[] = {{face::body, 12.75f, false, false, QColor(0, 0, 255), QStringLiteral("[問題 1.8]　p. 13.")},
                        {face::symbol, 25.5f, false, false, Qt::black, QString(QChar(229))},
                        {face::bookman, 14.6625f, true, true, Qt::black, QStringLiteral("xyz")},
                        {face::symbol, 12.75f, false, true, QColor(0, 128, 0), QStringLiteral("abq")}};
    float y = 2;
    for (const Run& r : runs) {
        canvas.setFontName(r.face);
        canvas.setFontSize(r.size);
        canvas.setFontBold(r.bold);
        canvas.setFontItalic(r.italic);
        canvas.setForeColor(r.colour);
        // The fractional start, and the 1.7 added between lines, put the glyphs off whole pixels,
        // so positioning is tested as well as shape.
        canvas.setCurrentX(3.3f);
        canvas.setCurrentY(y);
        canvas.print(r.text);
        y += canvas.textHeight(r.text) + 1.7f;
    }
    // Only as high as the runs, to keep the images small.
    canvas.setHeight(int(std::ceil(y)) + 2);
    const QImage drawn = canvas.toImage(s.scale, s.ratio);
    const QImage expected = drawnByTheToolkit(canvas, s);
    ASSERT_EQ(drawn.size(), expected.size());
    // Positions differ by at most an eighth of a device pixel: edges only, and only a little.
    int inkDrawn = 0, inkExpected = 0, largest = 0;
    const QRgb back = canvas.backColor().rgb();
    for (int yy = 0; yy < drawn.height(); ++yy) {
        for (int xx = 0; xx < drawn.width(); ++xx) {
            const QRgb a = drawn.pixel(xx, yy), b = expected.pixel(xx, yy);
            inkDrawn += a != back;
            inkExpected += b != back;
            // The shifts pick blue, green and red in turn; alpha is left out.
            for (int shift : {0, 8, 16})
                largest = std::max(largest, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
        }
    }
    // A small shift changes only part of an edge pixel's coverage, while a missing black glyph on
    // this background would differ by 240.
    EXPECT_LT(largest, 128) << "scale " << s.scale << ", ratio " << s.ratio;
    // The tolerance is 2 percent of the reference: 10000 inked pixels allow a difference of 200.
    EXPECT_NEAR(inkDrawn, inkExpected, inkExpected * 0.02) << "scale " << s.scale << ", ratio " << s.ratio;
    // Two blank images would satisfy both checks above, so the reference must hold some ink.
    EXPECT_GT(inkExpected, 0);
}

// Scale times ratio gives 4, 8, 4 and 5 device pixels per unit. The third case gets there through
// the ratio alone, which exercises that path separately.
INSTANTIATE_TEST_SUITE_P(Surface, LargeGlyphs, ::testing::Values(Scale{4, 1}, Scale{8, 1}, Scale{1, 4}, Scale{2.5, 2}));

}  // namespace
