// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "formula/fourier.h"
#include "formula/typesetter.h"
#include "render/canvas.h"
#include "render/context.h"
#include "render/faces.h"
#include "render/numeric.h"
#include "support/display_list.h"
#include "support/formula_fixture.h"
#include "support/hidden_face.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace formula;
using render::DrawOp;
using testsupport::endOf;
using render::scaled;
namespace face = render::face;

namespace {

// Checks the building blocks of Fourier formulas: a function of a variable, the exponential
// kernel, and the factors with 2π in them. The fixture is shared with the drawing object, so each
// test sets a start, calls one method, then walks through the recorded text operations in drawing
// order. An expected position is mostly taken from the measured end of the piece before, so the
// tests do not depend on the widths of the installed fonts.
const QString pi = QStringLiteral("p");

class FourierPieces : public testsupport::FormulaTest {
protected:
    formula::Fourier fourier{*this};
    // The half pixel shows whether a piece is placed at the exact start or at a rounded one.
    static constexpr float x0 = 90.5f;
    static constexpr float y0 = 160.0f;

    // Clears the display list as well as resetting the cursor, since the tests count operations
    // from index 0.
    void start()
    {
        canvas->cls();
        curX = x0;
        curY = y0;
    }

    // The π of draw.dspPi: 1.2 × size, raised by 0.08 of the height of "p" in the face in force.
    float piTop(float y, float size)
    {
        const float kept = canvas->fontSize();
        canvas->setFontSize(scaled(size, 1.2));
        // The height must be read at the enlarged size, because the raise is a share of the π as
        // drawn and not of the text around it.
        const float h = canvas->textHeight(pi);
        canvas->setFontSize(kept);
        return y - scaled(h, 0.08);
    }
};

TEST_F(FourierPieces, FunctionOfAVariableSpacing)
{
    struct Case {
        const char* v;
        float before;  // after "(", only with the Times fallback
        float after;   // before ")"
    };
    // For "j" the Times face needs 5 after the opening parenthesis and 2 before the closing one;
    // in Bookman the first gap is 0 and the second stays 2.
    const Case cases[] = {{"j", 5, 2}, {"y", 4, 1}, {"t", 2, 2}, {"l", 2, 3}, {"x", 2, 1}, {"k", 2, 1}};
    auto run = [&](bool bookman) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(bookman ? "Bookman " : "Times ") + c.v);
            start();
            fourier.putFuncOf("f", c.v);
            const auto ops = testsupport::texts(*canvas);
            ASSERT_EQ(ops.size(), 4u);
            EXPECT_EQ(ops[0].text, "f");
            EXPECT_FLOAT_EQ(ops[0].x, x0);
            EXPECT_EQ(ops[1].text, "(");
            EXPECT_FLOAT_EQ(ops[1].x, endOf(ops[0]) + 4);
            EXPECT_EQ(ops[2].text, c.v);
            EXPECT_EQ(ops[2].face, bookman ? face::bookman : face::times);
            EXPECT_FLOAT_EQ(ops[2].x, endOf(ops[1]) + (bookman ? 0 : c.before));
            EXPECT_EQ(ops[3].text, ")");
            EXPECT_FLOAT_EQ(ops[3].x, endOf(ops[2]) + c.after);
            EXPECT_FLOAT_EQ(curX, endOf(ops[3]));
            EXPECT_EQ(curY, y0);
        }
    };
    // The Bookman pass runs only where the typesetter's state says so; the Times pass below runs
    // on every machine.
    if (draw.bookmanState == 1)
        run(true);
    // A named object, so that it lasts until run(false) has returned; a temporary would end before
    // the drawing.
    testsupport::WithoutBookman hidden(draw);
    run(false);
}

TEST_F(FourierPieces, KernelExponentIsRaisedAndSmaller)
{
    const float s = canvas->fontSize();
    const float small = scaled(s, 0.9);
    canvas->setFontSize(small);
    // Measured at the exponent's size, because a fifth of this width separates the letters of the
    // exponent.
    const float wx = canvas->textWidth("x");
    canvas->setFontSize(s);
    // The exponent's line is supRaise line heights above y0, computed in double and rounded once.
    const float yE = float(double(y0) - double(metrics.lineH) * double(draw.supRaise));
    for (int sign : {1, -1}) {
        SCOPED_TRACE(sign);
        start();
        fourier.putExpIk(sign, "x");
        const auto ops = testsupport::texts(*canvas);
        // A negative sign adds one operation, the minus, between the "e" and the letters; a
        // positive sign draws nothing for itself.
        ASSERT_EQ(ops.size(), sign < 0 ? 5u : 4u);
        EXPECT_EQ(ops[0].text, "e");
        EXPECT_EQ(ops[0].face, face::courier);
        EXPECT_EQ(ops[0].size, scaled(s, 1.2));
        EXPECT_FLOAT_EQ(ops[0].x, x0);
        EXPECT_FLOAT_EQ(ops[0].y, y0);
        size_t i = 1;
        float pen = endOf(ops[0]) + 4;
        if (sign < 0) {
            const DrawOp& minus = ops[i++];
            EXPECT_TRUE(testsupport::isMinus(minus));
            EXPECT_EQ(minus.size, small);
            // The minus is drawn with an inset from the pen, so its recorded x is not the pen
            // position, and its end needs a helper of its own as well.
            EXPECT_FLOAT_EQ(minus.x, pen + testsupport::minusAt(small).inset);
            EXPECT_FLOAT_EQ(minus.y, yE);
            pen = testsupport::endOfMinus(minus) + 1;
        }
        for (const char* letter : {"i", "k", "x"}) {
            const DrawOp& op = ops[i++];
            EXPECT_EQ(op.text, letter);
            EXPECT_EQ(op.size, scaled(small, 1.15));
            EXPECT_FLOAT_EQ(op.x, pen);
            EXPECT_FLOAT_EQ(op.y, yE);
            // The pen follows the real end of each letter plus the gap, so the next expected x
            // builds on what was drawn.
            pen = endOf(op) + scaled(wx, 0.2);
        }
        // Compared with the end of the last letter and not with pen, which already holds one gap
        // too many.
        EXPECT_FLOAT_EQ(curX, endOf(ops.back()));
        EXPECT_EQ(curY, y0);
        EXPECT_EQ(canvas->fontSize(), s);
    }
}

TEST_F(FourierPieces, OneOverTwoPiEndsAtThePi)
{
    const float s = canvas->fontSize();
    start();
    fourier.putInv2Pi();
    const auto ops = testsupport::texts(*canvas);
    ASSERT_EQ(ops.size(), 5u);
    EXPECT_EQ(ops[0].text, "─");
    EXPECT_FLOAT_EQ(ops[0].x, x0);
    EXPECT_EQ(ops[1].text, "─");
    // The fraction bar is two dashes, the second set back by 10 so that they overlap into one
    // stroke.
    EXPECT_FLOAT_EQ(ops[1].x, endOf(ops[0]) - 10);
    EXPECT_EQ(ops[2].text, "1");
    EXPECT_FLOAT_EQ(ops[2].x, x0 + 6);
    EXPECT_FLOAT_EQ(ops[2].y, y0 - 10);
    EXPECT_EQ(ops[3].text, "2");
    EXPECT_EQ(ops[3].size, scaled(s, 0.92));
    // The denominator begins at the bar's left end, while the 1 above is set in by 6.
    EXPECT_FLOAT_EQ(ops[3].x, x0);
    EXPECT_FLOAT_EQ(ops[3].y, y0 + 10);
    EXPECT_EQ(ops[4].text, pi);
    EXPECT_EQ(ops[4].face, face::symbol);
    EXPECT_FLOAT_EQ(ops[4].x, endOf(ops[3]) + 2);
    EXPECT_FLOAT_EQ(ops[4].y, piTop(y0 + 10, s));
    EXPECT_FLOAT_EQ(curX, endOf(ops[4]));
    // The bar and the denominator must end at different places here, or the check above could not
    // tell which of them the cursor follows.
    EXPECT_NE(curX, endOf(ops[1]));
    EXPECT_EQ(curY, y0);
    EXPECT_EQ(canvas->fontSize(), s);
}

TEST_F(FourierPieces, OneOverRootTwoPiVinculumContinuesTheRadical)
{
    start();
    fourier.putInvSqrt2Pi();
    const auto ops = testsupport::texts(*canvas);
    ASSERT_EQ(ops.size(), 6u);
    EXPECT_FLOAT_EQ(ops[0].x, x0 + 14);
    EXPECT_FLOAT_EQ(ops[0].y, y0 - 10);
    EXPECT_EQ(ops[1].text, "2");
    EXPECT_FLOAT_EQ(ops[1].x, x0 + 13);
    EXPECT_FLOAT_EQ(ops[1].y, y0 + 14);
    EXPECT_EQ(ops[2].text, pi);
    // The radical is drawn after the 2 and the π under it, so it comes fourth though it stands
    // leftmost.
    const DrawOp& radical = ops[3];
    EXPECT_EQ(radical.text, QString(QChar(214)));
    EXPECT_EQ(radical.face, face::symbol);
    EXPECT_FLOAT_EQ(radical.x, x0);
    // Raised at most a pixel, so that its tip meets the overbar.
    EXPECT_LE(radical.y, y0 + 14);
    EXPECT_GE(radical.y, y0 + 13);

    const auto lines = testsupport::opsOf(*canvas, DrawOp::Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    // A grey piece bridges the gap from the radical's ink to the end of its advance width, and the
    // overbar in the text colour goes on from there at the same height.
    EXPECT_EQ(lines[0].color, draw.colGrey);
    EXPECT_LE(lines[0].x, endOf(radical));
    EXPECT_GE(lines[0].x, render::inkRect(radical).right() - 1);
    EXPECT_FLOAT_EQ(lines[0].x2, endOf(radical));
    EXPECT_FLOAT_EQ(lines[0].y, y0 + 15);
    EXPECT_EQ(lines[1].color, canvas->foreColor());
    EXPECT_FLOAT_EQ(lines[1].x, endOf(radical));
    EXPECT_FLOAT_EQ(lines[1].y, y0 + 15);
    // The overbar's length is a fixed 2.5 character widths and does not follow the width of the 2π
    // beneath it.
    EXPECT_FLOAT_EQ(lines[1].x2, endOf(radical) + float(2.5 * double(metrics.charW)));
    EXPECT_FLOAT_EQ(lines[1].y2, y0 + 15);

    // The fraction bar reaches 2 px past the radical's sign and its vinculum.
    const float inkLeft = std::min(float(render::inkRect(radical).left()), lines[1].x);
    EXPECT_TRUE(ops[4].text.startsWith("─"));
    // Uses the ink's left edge where it reaches further left than the overbar, since ink can
    // differ from the recorded x.
    EXPECT_NEAR(ops[4].x, inkLeft - 2, 0.01);
    EXPECT_FLOAT_EQ(ops[4].y, y0);
    EXPECT_EQ(ops[5].text, "─");
    // The closing dash must start no later than the first run of dashes ends, or the fraction bar
    // would show a gap.
    EXPECT_LE(ops[5].x, endOf(ops[4]));
    EXPECT_NEAR(endOf(ops[5]), lines[1].x2 + 2, 0.01);

    // The cursor moves a fixed four character widths from the start, whatever the drawn pieces
    // measure.
    EXPECT_FLOAT_EQ(curX, float(double(x0) + 4.0 * double(metrics.charW)));
    EXPECT_EQ(curY, y0);
}

// Drawn at the size in force, which is left as it was, like the page's base size.
TEST_F(FourierPieces, TwoPiDrawsAtTheSizeInForce)
{
    const float base = metrics.baseFontSize;
    for (float size : {base, 10.0f}) {
        SCOPED_TRACE(size);
        canvas->cls();
        canvas->setFontSize(size);
        // Passed as the start and changed by the call: it comes back as the end of the π, as the
        // last check of the loop confirms.
        float x = 20.5f;
        fourier.put2Pi(x, 50);
        EXPECT_EQ(metrics.baseFontSize, base);
        EXPECT_EQ(canvas->fontSize(), size);
        const auto ops = testsupport::texts(*canvas);
        ASSERT_EQ(ops.size(), 2u);
        EXPECT_EQ(ops[0].text, "2");
        // At size 10 the digit shrinks to 9.2 while the π grows to 12, both taken from the size in
        // force and not from the base size.
        EXPECT_EQ(ops[0].size, scaled(size, 0.92));
        EXPECT_FLOAT_EQ(ops[0].x, 20.5f);
        EXPECT_FLOAT_EQ(ops[0].y, 50);
        EXPECT_EQ(ops[1].text, pi);
        EXPECT_EQ(ops[1].size, scaled(size, 1.2));
        EXPECT_FLOAT_EQ(ops[1].x, endOf(ops[0]) + 2);
        EXPECT_FLOAT_EQ(ops[1].y, piTop(50, size));
        EXPECT_FLOAT_EQ(x, endOf(ops[1]));
    }
}

}  // namespace
