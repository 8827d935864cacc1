// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "formula/typesetter.h"
#include "render/numeric.h"
#include "support/display_list.h"
#include "support/formula_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace formula;

namespace {

// Checks how the cursor moves of the formula typesetter change curX and curY. The tests set the
// metrics, margin and cursor straight on the fixture, call one or more moves and compare the
// resulting position, mostly bit for bit, with a value computed in double precision and rounded to
// float.
class PageCursor : public testsupport::FormulaTest {};

// Metrics and a start for which the stored argument (1.8f is 1.79999995), the decimal 1.8
// and float arithmetic give different results.
constexpr float oddCharW = 10.0006f;
constexpr float oddLineH = 26.0173f;
constexpr float startX = 100.25f;
constexpr float startY = 100.25f;

// Multiplies and adds in double and rounds once, at the end. For one and a half lines that is
// 100.25 + 1.5 × 26.0173, about 139.276; rounding the product to float first could end on a
// neighbouring value.
float exact(float start, double factor, float metric)
{
    return float(double(start) + factor * double(metric));
}

TEST_F(PageCursor, EachMoveIsOneSinglePrecisionAssignment)
{
    struct Case {
        const char* name;
        // A closure, so the move runs only once the loop has set the metrics and the cursor, not
        // while the table is being built.
        std::function<void()> move;
        float x, y;  // expected cursor
    };
    // The expected 7 and 13 are the margin and the first indent that the loop below assigns; the
    // two must be changed together.
    const Case cases[] = {
        {"putNewLine", [this] { putNewLine(); }, 7.0f, exact(startY, 1.0, oddLineH)},
        {"putNewPara", [this] { putNewPara(); }, 7.0f, exact(startY, 1.5, oddLineH)},
        {"putSkip", [this] { putSkip(6); }, startX + 6, startY},
        {"putSkipChars 1.8", [this] { putSkipChars(1.8f); }, exact(startX, double(1.8f), oddCharW), startY},
        {"putSkipLines 1.8", [this] { putSkipLines(1.8f); }, startX, exact(startY, double(1.8f), oddLineH)},
        {"marginDown 1.8", [this] { marginDown(1.8f); }, 7.0f, exact(startY, double(1.8f), oddLineH)},
        {"indentDown 1.8", [this] { indentDown(1.8f); }, 13.0f, exact(startY, double(1.8f), oddLineH)},
        {"downAt 1.8", [this] { downAt(1.8f, 31.5f); }, 31.5f, exact(startY, double(1.8f), oddLineH)},
        {"chars 1.8 on", [this] { curX = chars(1.8f, curX); }, exact(startX, double(1.8f), oddCharW), startY},
        {"lines 1.8 on", [this] { curY = lines(1.8f, curY); }, startX, exact(startY, double(1.8f), oddLineH)},
    };
    // The cases tell single precision apart only because the decimal argument and float
    // arithmetic give other values here.
    ASSERT_NE(exact(startY, 1.5, oddLineH), startY + 1.5f * oddLineH);
    // A float argument widened to double keeps its float error, so 1.8f and 1.8 must lead to
    // different results here, or the table could not tell which of them was used.
    ASSERT_NE(exact(startX, double(1.8f), oddCharW), exact(startX, 1.8, oddCharW));
    ASSERT_NE(exact(startX, double(1.8f), oddCharW), startX + 1.8f * oddCharW);
    ASSERT_NE(exact(startY, double(1.8f), oddLineH), exact(startY, 1.8, oddLineH));
    ASSERT_NE(exact(startY, double(1.8f), oddLineH), startY + 1.8f * oddLineH);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for every case, because the move before has already shifted the cursor.
        metrics.charW = oddCharW;
        metrics.lineH = oddLineH;
        marginX = 7;
        metrics.indents[0] = 13;
        curX = startX;
        curY = startY;
        c.move();
        EXPECT_EQ(curX, c.x);
        EXPECT_EQ(curY, c.y);
    }
    // Moving the cursor must draw nothing, whichever case ran.
    EXPECT_TRUE(canvas->displayList().empty());
}

TEST_F(PageCursor, NewLineAndParagraphGoBackToThePrintMargin)
{
    const int printMargin = render::nearest(2.0 * metrics.charW);
    // With a margin of zero, a move that simply reset curX to 0 would pass as well.
    ASSERT_GT(printMargin, 0);
    using Move = void (formula::Cursor::*)();
    const Move moves[] = {&formula::Cursor::putNewLine, &formula::Cursor::putNewPara};
    for (const Move move : moves) {
        marginX = printMargin;
        curX = 300;
        curY = 50;
        (this->*move)();
        EXPECT_EQ(curX, float(printMargin));
    }
}

TEST_F(PageCursor, MovesBackAreNotClamped)
{
    // Starts near the page corner so that each step back crosses zero: 3 - 8 gives -5 across, and
    // a quarter line less half a line gives -0.25 lines down.
    curX = 3;
    curY = 0.25f * metrics.lineH;
    putSkip(-8);
    EXPECT_EQ(curX, -5.0f);
    putSkipChars(-0.5f);
    EXPECT_EQ(curX, float(-5.0 - 0.5 * double(metrics.charW)));
    putSkipLines(-0.5f);
    EXPECT_EQ(curY, float(-0.25 * double(metrics.lineH)));
}

TEST_F(PageCursor, TwoUsualLineAdvancesFromThePageStart)
{
    curX = 12;
    // Half a line plus two advances of 1.5 lines makes 3.5 lines, while curX keeps its 12.
    curY = float(0.5 * double(metrics.lineH));
    putSkipLines(1.5f);
    putSkipLines(1.5f);
    EXPECT_EQ(curY, float(3.5 * double(metrics.lineH)));
    EXPECT_EQ(curX, 12.0f);
}

}  // namespace
