// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "formula/delimiters.h"
#include "formula/typesetter.h"
#include "render/context.h"
#include "render/faces.h"
#include "render/numeric.h"
#include "support/display_list.h"
#include "support/formula_fixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace formula;
using render::DrawOp;
using testsupport::endOf;
using render::scaled;
namespace face = render::face;

namespace {

// Checks where tall brackets, sums with limits and binomials are drawn and where they leave the
// cursor. The drawing object is built on the fixture itself, so a test sets curX and curY, calls
// one method and reads the same cursor back. What was drawn is taken from the canvas's display
// list, with the Symbol pieces found as glyph operations and the limits and binomial entries as
// text operations.
class Delimiters : public testsupport::FormulaTest {
protected:
    formula::Delimiters delimiters{*this};
    // The glyph step of the device context: a "2" in Symbol at the size given, whole pixels.
    int symbolTwo(float size)
    {
        // Face and size are put back after measuring, so a test may call this in the middle of its
        // setup without changing what it draws next.
        const testsupport::FontState kept = testsupport::fontState(*canvas);
        canvas->setFontName(face::symbol);
        canvas->setFontSize(size);
        // The width has to be taken while Symbol and the requested size are in force, and is
        // rounded here because the callers add it to a whole-pixel start.
        const int w = render::nearest(canvas->textWidth("2"));
        canvas->setFontName(kept.name);
        canvas->setFontSize(kept.size);
        return w;
    }
};

TEST_F(Delimiters, TallPiecesStandAtWholePixelsAroundTheLine)
{
    struct Case {
        int kind;  // parentheses 1, 2; square brackets 3, 4
        int gap;
        float x, y;
        int upper, lower;
        int X, Y1, Y2;
    };
    // Y1 is y less the half-gap and Y2 is y plus the half-gap plus 2, both rounded. With gap 4 at
    // y 100.5 a square bracket has half-gap 5, so 95.5 and 107.5 become 96 and 108; a parenthesis
    // has 94.5 and 108.5, which become 94 and 108.
    const Case cases[] = {
        // Halves go to the even pixel; parentheses always have the half-gap 6.
        {1, 0, 10.5f, 100.0f, 230, 232, 10, 94, 108},
        {2, 0, 11.5f, 100.0f, 246, 248, 12, 94, 108},
        {1, 4, 11.5f, 100.5f, 230, 232, 12, 94, 108},
        // Square brackets: half-gap gap + 1.
        {3, 0, 10.5f, 100.0f, 233, 235, 10, 99, 103},
        {4, 0, 10.5f, 100.0f, 249, 251, 10, 99, 103},
        {3, 4, 11.5f, 100.0f, 233, 235, 12, 95, 107},
        {4, 4, 10.4f, 100.5f, 249, 251, 10, 96, 108},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.upper) + " gap " + std::to_string(c.gap) + " at " + std::to_string(c.x));
        // Run from both bold states, since the pieces must come out bold and bold must be off
        // afterwards in either case.
        for (bool boldBefore : {false, true}) {
            canvas->cls();
            canvas->setFontName(face::courier);
            canvas->setFontBold(boldBefore);
            const float s = canvas->fontSize();
            // The cursor is put far from the position passed in, so a method that used or moved it
            // would show up.
            curX = 3;
            curY = 4;
            delimiters.putBigDelim(c.x, c.y, c.kind, c.gap);
            const auto glyphs = testsupport::opsOf(*canvas, DrawOp::Kind::Glyph);
            ASSERT_EQ(glyphs.size(), 2u);
            // The whole list holds two operations as well, so nothing but the two pieces was
            // drawn.
            ASSERT_EQ(canvas->displayList().size(), 2u);
            const int codes[] = {c.upper, c.lower};
            const int ys[] = {c.Y1, c.Y2};
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(glyphs[i].code, codes[i]);
                EXPECT_EQ(glyphs[i].x, float(c.X));
                EXPECT_EQ(glyphs[i].y, float(ys[i]));
                EXPECT_EQ(glyphs[i].face, face::symbol);
                EXPECT_TRUE(glyphs[i].bold);
                EXPECT_EQ(glyphs[i].size, s);
            }
            // Bold is left off, not put back; the face is put back; the cursor is not moved.
            EXPECT_EQ(testsupport::fontState(*canvas), (testsupport::FontState{face::courier, s, false, false}));
            EXPECT_EQ(curX, 3.0f);
            EXPECT_EQ(curY, 4.0f);
        }
    }
}

TEST_F(Delimiters, SumWithLimitsEndsAtTheLowerLimit)
{
    const float x0 = 80.5f;
    const float y0 = 150;
    const float s = canvas->fontSize();
    const int X = render::nearest(x0);
    // The sign starts on a whole pixel and is twice the text size; the limits are placed back from
    // the end of its rounded width, not from x0.
    const float stepEnd = float(X + symbolTwo(2 * s));
    const float small = scaled(s, 0.9);
    canvas->setFontSize(small);
    // Measured at 0.9 of the size, as the lower limit is drawn, because half of this width decides
    // where that limit starts.
    const float lowerWidth = canvas->textWidth("r=0");
    canvas->setFontSize(s);
    for (const char* lower : {"r=0", ""}) {
        SCOPED_TRACE(lower);
        canvas->cls();
        curX = x0;
        curY = y0;
        delimiters.putSumLimits("n", lower);

        const auto glyphs = testsupport::opsOf(*canvas, DrawOp::Kind::Glyph);
        ASSERT_EQ(glyphs.size(), 1u);
        EXPECT_EQ(glyphs[0].code, 229);
        EXPECT_EQ(glyphs[0].size, 2 * s);
        EXPECT_EQ(glyphs[0].x, float(X));
        EXPECT_EQ(glyphs[0].y, float(render::nearest(y0 - 10)));

        const auto ops = testsupport::texts(*canvas);
        // Each character of the lower limit is an operation of its own, and the upper limit adds
        // one in front.
        ASSERT_EQ(ops.size(), QString(lower).size() + 1u);
        EXPECT_EQ(ops[0].text, "n");
        // The letter is enlarged by 1.15 on top of the 0.9 for limits, while the equals sign
        // further down stays at the plain 0.9.
        EXPECT_EQ(ops[0].size, scaled(small, 1.15));
        EXPECT_FLOAT_EQ(ops[0].x, stepEnd - 10);
        EXPECT_FLOAT_EQ(ops[0].y, y0 - 20);
        if (QString(lower).isEmpty()) {
            // Without a lower limit the cursor stops 6 before the end of the sign, the very point
            // on which a lower limit would be centred.
            EXPECT_FLOAT_EQ(curX, stepEnd - 6);
        } else {
            // Centred on stepEnd - 6: the first character begins half the measured width to the
            // left of that point.
            EXPECT_FLOAT_EQ(ops[1].x, float(double(stepEnd) - 6 - 0.5 * double(lowerWidth)));
            for (size_t i = 1; i < ops.size(); ++i) {
                EXPECT_FLOAT_EQ(ops[i].y, y0 + 26);
                if (i > 1) {
                    EXPECT_FLOAT_EQ(ops[i].x, testsupport::afterItalic(ops[i - 1], ops[i], endOf(ops[i - 1])));
                }
            }
            EXPECT_EQ(ops[2].text, "=");
            EXPECT_EQ(ops[2].size, small);
            // The cursor follows the last character of the lower limit, even where that lies left
            // or right of the sign's end.
            EXPECT_FLOAT_EQ(curX, endOf(ops.back()));
        }
        EXPECT_EQ(curY, y0);
        EXPECT_EQ(canvas->fontSize(), s);
    }
}

TEST_F(Delimiters, SumFromZeroToInfinityPassesTheLimitsInOrder)
{
    const float x0 = 40;
    const float y0 = 150;
    // Taken before drawing, at the text size in force, as the measure for how far down the lower
    // limit must stand.
    const float h = canvas->textHeight("A");
    curX = x0;
    curY = y0;
    delimiters.putSumN0Inf();
    const auto ops = testsupport::texts(*canvas);
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].text, QString(QChar(0x221E)));
    EXPECT_FLOAT_EQ(ops[0].x, x0 + 4);
    const char* lower[] = {"n", "=", "0"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ops[1 + i].text, lower[i]);
        // Only a bound: each piece of the lower limit must lie more than 0.65 of a text height
        // below the line.
        EXPECT_GT(ops[1 + i].y, y0 + scaled(h, 0.65));
    }
    // Here the cursor ends at the rounded end of the sign, unlike putSumLimits, which ends at the
    // lower limit.
    EXPECT_EQ(curX, float(render::nearest(x0) + symbolTwo(2 * canvas->fontSize())));
    EXPECT_EQ(curY, y0);
}

TEST_F(Delimiters, BinomialClosesAfterTheBottomText)
{
    struct Case {
        const char* top;
        const char* bottom;
    };
    // The second case has the longer top and the third the longer bottom, so a closing parenthesis
    // placed by the wrong entry would be noticed.
    const Case cases[] = {{"n", "r"}, {"n+1", "r"}, {"n", "r=0"}};
    const float x0 = 30.5f;
    const float y0 = 120;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.top) + " over " + c.bottom);
        canvas->cls();
        curX = x0;
        curY = y0;
        delimiters.putBinom(c.top, c.bottom);
        const auto glyphs = testsupport::opsOf(*canvas, DrawOp::Kind::Glyph);
        // Two pieces for each parenthesis, the opening pair first, so index 2 is the upper piece
        // of the closing one.
        ASSERT_EQ(glyphs.size(), 4u);
        EXPECT_EQ(glyphs[0].code, 230);
        EXPECT_EQ(glyphs[0].x, float(render::nearest(x0)));

        std::vector<DrawOp> top, bottom;
        // The entries stand 10 above and 10 below the line at 120, so comparing with y0 sorts them
        // whatever their order in the list.
        for (const DrawOp& op : testsupport::texts(*canvas))
            (op.y < y0 ? top : bottom).push_back(op);
        ASSERT_EQ(top.size(), QString(c.top).size());
        ASSERT_EQ(bottom.size(), QString(c.bottom).size());
        EXPECT_FLOAT_EQ(top.front().x, x0 + 12);
        EXPECT_FLOAT_EQ(top.front().y, y0 - 10);
        EXPECT_FLOAT_EQ(bottom.front().x, x0 + 12);
        EXPECT_FLOAT_EQ(bottom.front().y, y0 + 10);
        const float bottomEnd = endOf(bottom.back());
        EXPECT_EQ(glyphs[2].code, 246);
        // The closing parenthesis starts 8 past the bottom entry, rounded to a pixel, and the
        // cursor goes 12 past it, unrounded; the width of the top entry plays no part.
        EXPECT_EQ(glyphs[2].x, float(render::nearest(bottomEnd + 8)));
        EXPECT_FLOAT_EQ(curX, bottomEnd + 12);
        EXPECT_EQ(curY, y0);
        EXPECT_FALSE(canvas->fontBold());
    }
}

}  // namespace
