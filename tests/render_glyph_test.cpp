// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/canvas.h"
#include "render/faces.h"
#include "render/glyph.h"
#include "support/display_list.h"
#include "support/render_fixture.h"

#include <QImage>

#include <cmath>

namespace {

using render::DrawOp;
using testsupport::fontState;
namespace face = render::face;

// Pins down how a single character code is drawn and measured as a glyph. Each test sets a face
// and size on the fixture's canvas, hands that canvas's style to the render call, and reads the
// result from the pen, the display list or a rendered image. The rule under test is that the step,
// and likewise the reported size, come from a measured "2" and not from the glyph that is drawn.
class Glyph : public testsupport::RenderTest {};

TEST_F(Glyph, StepIsTheWidthOfATwoInTheFaceAndSizeInForce)
{
    struct Case {
        QString face;
        float size;
    };
    for (const Case& c : {Case{face::symbol, 25.5f}, Case{face::symbol, 12.75f}, Case{face::symbol, 9.5625f},
                          Case{face::body, 25.5f}}) {
        SCOPED_TRACE(testing::Message() << c.face.toStdString() << ' ' << c.size);
        canvas.cls();
        canvas.setFontName(c.face);
        canvas.setFontSize(c.size);
        // Taken after the setters and compared after the draw, so the call has to leave the font
        // as the caller set it.
        const auto entry = fontState(canvas);
        // The expected step is measured on the same canvas, so it follows whatever font is served
        // and no width is written down here.
        const int step = int(std::nearbyint(canvas.textWidth(QStringLiteral("2"))));
        int x = 40, y = 17;
        render::gdiGlyphStep(canvas, render::styleOf(canvas), x, y, 229, 1);
        EXPECT_EQ(x, 40 + step);
        EXPECT_EQ(y, 17);
        EXPECT_EQ(fontState(canvas), entry);
        ASSERT_EQ(canvas.displayList().size(), 1u);
        const DrawOp& op = canvas.displayList().front();
        EXPECT_EQ(op.kind, DrawOp::Kind::Glyph);
        EXPECT_EQ(op.code, 229);
        EXPECT_EQ(op.text, QString(QChar(229)));
        EXPECT_EQ(QPointF(op.x, op.y), QPointF(40, 17));
        EXPECT_EQ(op.face, c.face);
        EXPECT_EQ(op.size, c.size);
    }
}

TEST_F(Glyph, StepDoesNotDependOnTheCode)
{
    canvas.setFontName(face::symbol);
    canvas.setFontSize(25.5f);
    const int step = int(std::nearbyint(canvas.textWidth(QStringLiteral("2"))));
    bool someGlyphDiffers = false;
    for (int code = 200; code <= 255; ++code) {
        // The pen starts at 0 for each code, so x afterwards is the step itself. The display list
        // is not cleared and keeps growing, which is why the glyph just drawn is read from its
        // back.
        int x = 0, y = 0;
        render::gdiGlyphStep(canvas, render::styleOf(canvas), x, y, static_cast<unsigned char>(code), 1);
        EXPECT_EQ(x, step) << code;
        // Rounding the step can account for at most half a pixel, so a difference above one pixel
        // has to come from the glyph's own width.
        someGlyphDiffers |= std::abs(canvas.displayList().back().w - float(step)) > 1;
    }
    // The step is not the glyphs' own advance: the summation sign is wider than a "2".
    EXPECT_TRUE(someGlyphDiffers);
}

TEST_F(Glyph, SizeIsTheMeasuredTwoInWholePixels)
{
    canvas.setFontName(face::symbol);
    canvas.setFontSize(12.75f);
    // Unlike gdiGlyphStep, this call must leave the pen where it was and report the cell through
    // size.
    int x = 3, y = 4;
    QSize size;
    render::gdiGlyph(canvas, render::styleOf(canvas), x, y, 243, 1, size);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    EXPECT_EQ(size, QSize(int(std::nearbyint(canvas.textWidth(QStringLiteral("2")))),
                          int(std::nearbyint(canvas.textHeight(QStringLiteral("2"))))));
}

TEST_F(Glyph, SymbolCodesReachTheFaceAndDrawTheirGlyph)
{
    canvas.setBackColor(Qt::white);
    canvas.setForeColor(Qt::black);
    canvas.setFontName(face::symbol);
    canvas.setFontSize(25.5f);
    for (int code : {229, 243, 245, 230, 232, 233, 235, 246, 248, 249, 251}) {
        SCOPED_TRACE(code);
        canvas.cls();
        int x = 100, y = 100;
        render::gdiGlyphStep(canvas, render::styleOf(canvas), x, y, static_cast<unsigned char>(code), 1);
        const DrawOp& op = canvas.displayList().front();
        EXPECT_EQ(op.family, render::FaceResolver::instance().family(face::symbol));
        EXPECT_FALSE(render::hasMissingGlyph(op));
        // Ink near the cell: the pieces may reach a little above or past it.
        const QImage img = canvas.toImage(1);
        // With the pen at (100, 100), near counts ink from 5 pixels left of it and 10 above it, to
        // just under 10 past the glyph's width and height. all counts the whole image, so equal
        // counts mean no stray ink.
        int near = 0, all = 0;
        for (int j = 0; j < img.height(); ++j) {
            for (int i = 0; i < img.width(); ++i) {
                // Only the darker half of the grey range counts, so faint antialiased edges are
                // ignored.
                const bool ink = qGray(img.pixel(i, j)) < 128;
                all += ink;
                near += ink && j >= 90 && j < 110 + int(op.h) && i >= 95 && i < 110 + int(op.w);
            }
        }
        // Without this floor a blank image would pass the comparison below as 0 against 0.
        EXPECT_GT(near, 20);
        EXPECT_EQ(near, all);
    }
}

}  // namespace
