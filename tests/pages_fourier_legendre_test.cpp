// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/context.h"
#include "render/faces.h"
#include "render/numeric.h"
#include "support/display_list.h"
#include "support/page_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using render::DrawOp;
using testsupport::findText;
using testsupport::isPrinted;

namespace {

// Runs are compared with this one-character string exactly, so the display list has to carry the
// radical as code 214; a search for U+221A would not find the same run.
const QString radicalSign = QString(QChar(214));

class FourierLegendrePages : public testsupport::PageTest {
protected:
    // Shifts x by k character widths. The sum is formed in double and narrowed to float once at
    // the end, so the result can be held against a drawn x with EXPECT_FLOAT_EQ. With x = 400, k =
    // 2 and charW = 8 it gives 416.
    float plusChars(double x, double k)
    {
        return float(x + k * double(scripts.metrics.charW));
    }

    // Draws the page through the fixture and returns its operations by value, so a test may draw
    // again for the other surface without disturbing a list it still holds. The list is in drawing
    // order, which many checks below depend on.
    render::DisplayList draw(const char* number, bool onPaper = false)
    {
        return drawPage(QString::fromLatin1(number), onPaper).displayList();
    }
};

TEST_F(FourierLegendrePages, OnPage3_2OnlyTheIntegrationVariablePhraseIsBlue)
{
    const render::DisplayList ops = draw("3.2");
    std::vector<QString> blue;
    int lastBlue = -1;
    for (size_t i = 0; i < ops.size(); ++i) {
        // Headings such as "[解 3.2]" are blue as well, so runs that open with a bracket are left
        // out here and the heading's colour is checked separately below.
        if (ops[i].color == scripts.draw.colBlue && !ops[i].text.startsWith(u'[')) {
            blue.push_back(ops[i].text);
            lastBlue = int(i);
        }
    }
    // This must stop the test on failure: past it lastBlue is known to be a real index, not -1,
    // and both elements of blue exist.
    ASSERT_EQ(blue.size(), 2u);
    EXPECT_EQ(blue[0], QStringLiteral("積分変数 "));
    EXPECT_EQ(blue[1], QStringLiteral("x"));
    EXPECT_TRUE(ops[size_t(lastBlue)].italic);
    const int heading = findText(ops, QStringLiteral("[解 3.2]"));
    ASSERT_GE(heading, 0);
    EXPECT_EQ(ops[size_t(heading)].color, scripts.draw.colBlue);
    for (size_t i = size_t(lastBlue) + 1; i < ops.size(); ++i)
        EXPECT_EQ(ops[i].color, scripts.draw.colText) << i << " " << ops[i].text.toStdString();
    // The operations show the colour only up to the last thing drawn. Reading the canvas as well
    // catches a page that ends with blue still set.
    EXPECT_EQ(canvas.foreColor(), scripts.draw.colText);
}

TEST_F(FourierLegendrePages, Page3_2ContinuationLinesAlignOnTheFirstEqualsSign)
{
    for (const bool onPaper : {false, true}) {
        SCOPED_TRACE(onPaper ? "paper" : "screen");
        const render::DisplayList ops = draw("3.2", onPaper);
        // On paper the expected x positions are shifted right by the paper margin; on screen they
        // start from zero. The same expectations then serve both surfaces.
        const float margin = onPaper ? float(paperMargin()) : 0.0f;
        const int rhs = findText(ops, QStringLiteral("右辺  "));
        ASSERT_GE(rhs, 0);
        EXPECT_FLOAT_EQ(ops[size_t(rhs)].x, float(scripts.metrics.indents[0]) + margin);
        // The equals signs, the full-width ones of the listing drawn as the math sign, stand in one
        // column after the right-hand side's label, one line after another.
        const int first = findText(ops, QStringLiteral("=  "), 0);
        // Since rhs is at least 0, this also rejects the -1 that findText gives when nothing
        // matches, so the index used next is valid.
        ASSERT_GT(first, rhs);
        const float column = ops[size_t(first)].x;
        // The label's width includes its trailing spaces, so the sign may begin up to 8 px before
        // the label's end. A label at x = 40 with w = 48 asks for a column beyond 80.
        EXPECT_GT(column, ops[size_t(rhs)].x + ops[size_t(rhs)].w - 8);
        float lastY = ops[size_t(rhs)].y;
        // The last argument of findText counts matches from 0, so n = 0, 1, 2 visits three signs,
        // and the search for match 3 after the loop shows that there is no fourth.
        for (int n = 0; n < 3; ++n) {
            const int eq = findText(ops, QStringLiteral("=  "), n);
            ASSERT_GE(eq, rhs);
            EXPECT_FLOAT_EQ(ops[size_t(eq)].x, column);
            // Equality is allowed because the first sign may share the label's line; what is ruled
            // out is a later sign standing higher than an earlier one.
            EXPECT_GE(ops[size_t(eq)].y, lastY);
            lastY = ops[size_t(eq)].y;
        }
        EXPECT_EQ(findText(ops, QStringLiteral("=  "), 3), -1);
        EXPECT_EQ(findText(ops, QStringLiteral("＝  "), 0), -1);
        const int prose = findText(ops, QStringLiteral("で与えられる"));
        ASSERT_GE(prose, 0);
        EXPECT_FLOAT_EQ(ops[size_t(prose)].x, margin);
    }
}

// Tall square brackets: an upper piece 5 px above the line top or higher, a lower one 7 px below it
// or lower, and where they stand further apart than that, extension pieces filling the stem between.
class TallBrackets : public FourierLegendrePages, public ::testing::WithParamInterface<const char*> {};

// Runs once per page in the suite below. End pieces and extensions go into separate lists, so that
// the stem pieces, wherever they are drawn, cannot upset the pairing of upper with lower ends.
TEST_P(TallBrackets, UseTheWideGap)
{
    const render::DisplayList first = draw(GetParam());
    std::vector<DrawOp> pieces, extensions;
    for (const DrawOp& op : first) {
        if (op.kind == DrawOp::Kind::Glyph && (op.code == 233 || op.code == 235 || op.code == 249 || op.code == 251))
            pieces.push_back(op);
        if (op.kind == DrawOp::Kind::Glyph && (op.code == 234 || op.code == 250))
            extensions.push_back(op);
    }
    ASSERT_FALSE(pieces.empty());
    // The loop takes pieces two at a time and reads i + 1, so an odd count has to end the test
    // first. It also relies on a bracket's upper end being followed by its own lower end, which
    // the code check (233 with 235, 249 with 251) confirms.
    ASSERT_EQ(pieces.size() % 2, 0u);
    for (size_t i = 0; i < pieces.size(); i += 2) {
        EXPECT_TRUE(pieces[i].code == 233 || pieces[i].code == 249);
        EXPECT_EQ(pieces[i + 1].code, pieces[i].code + 2);
        EXPECT_FLOAT_EQ(pieces[i + 1].x, pieces[i].x);
        // The upper piece is at least 5 px above the line top and the lower one at least 7 px
        // below it, which makes 12 px between them at the least.
        EXPECT_GE(pieces[i + 1].y - pieces[i].y, 12.0f);
        const QRectF upper = render::markInk(pieces[i]), lower = render::markInk(pieces[i + 1]);
        std::vector<QRectF> between;
        for (const DrawOp& e : extensions) {
            // An extension belongs to this bracket when it has the same x, the code between those
            // of the two ends, and a y strictly between theirs. The x comparison is exact, so a
            // stem piece that is even slightly out of line is not counted and shows up as a gap.
            if (e.x == pieces[i].x && e.code == pieces[i].code + 1 && e.y > pieces[i].y && e.y < pieces[i + 1].y)
                between.push_back(render::markInk(e));
        }
        // The sweep below compares neighbours from top to bottom, so the ink has to be sorted by
        // its top edge; drawing order is not assumed to be that order.
        std::sort(between.begin(), between.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
        // No row of the stem between the pieces is left blank.
        double reached = upper.bottom();
        // Carries the lowest row inked so far down the stem. If the upper end's ink stops at 20,
        // the extensions cover 18 to 30 and 29 to 41, and the lower end begins at 40, then reached
        // goes 20, 30, 41 and the stem is closed. An extension starting at 32 would fail against
        // 30.
        for (const QRectF& ink : between) {
            EXPECT_LE(ink.top(), reached) << "a gap in the stem at " << reached;
            // The maximum keeps reached from moving back up when a piece's ink ends inside that of
            // the one before.
            reached = std::max(reached, ink.bottom());
        }
        // With no extensions reached is still the upper end's bottom, so the two ends must meet by
        // themselves.
        EXPECT_GE(reached, lower.top()) << "pieces at " << pieces[i].y << " and " << pieces[i + 1].y;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, TallBrackets, ::testing::Values("3.2", "5.13", "5.14"));

TEST_F(FourierLegendrePages, Page3_2BracketsSitOnTheRightHandSideLine)
{
    const render::DisplayList ops = draw("3.2");
    const int rhs = findText(ops, QStringLiteral("右辺  "));
    ASSERT_GE(rhs, 0);
    const float lineTop = ops[size_t(rhs)].y;
    std::vector<size_t> uppers;
    for (size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].kind == DrawOp::Kind::Glyph && (ops[i].code == 233 || ops[i].code == 249))
            uppers.push_back(i);
    }
    ASSERT_EQ(uppers.size(), 2u);
    // Since y grows downwards, "5 px above or higher" is an upper bound: for a line top of 100 the
    // pieces may start at 95 or less.
    for (const size_t u : uppers)
        EXPECT_LE(ops[u].y, float(render::nearest(double(lineTop) - 5)));
    // Everything drawn between them, the inner integral, e^{ik(x-y)} and dk, lies between them.
    const DrawOp& left = ops[uppers[0]];
    const DrawOp& right = ops[uppers[1]];
    // Depends on the drawing order: the left bracket, then its contents, then the right bracket.
    // Whatever lies between the two upper pieces in the list is taken as content.
    for (size_t i = uppers[0] + 1; i < uppers[1]; ++i) {
        // The left bracket's other pieces.
        if (ops[i].kind == DrawOp::Kind::Glyph && ops[i].x == left.x)
            continue;
        EXPECT_GE(ops[i].x, left.x + left.w) << ops[i].text.toStdString();
        EXPECT_LE(ops[i].x + ops[i].w, right.x) << ops[i].text.toStdString();
    }
}

TEST_F(FourierLegendrePages, Page3_3WritesDeltaWithThePlainSymbolLetter)
{
    const render::DisplayList ops = draw("3.3");
    int deltas = 0;
    for (const DrawOp& op : ops) {
        // The Symbol face shows the letter d as δ. The face has to be tested along with the text,
        // or a differential's d set in another face would be counted too.
        if (op.face == render::face::symbol && op.text == QStringLiteral("d")) {
            ++deltas;
            EXPECT_FLOAT_EQ(op.size, scripts.metrics.baseFontSize);
            EXPECT_TRUE(op.italic);
        }
    }
    EXPECT_EQ(deltas, 2);
}

TEST_F(FourierLegendrePages, Page5_5RadicalOverbarIsHandBuiltInTheSignsColour)
{
    for (const bool onPaper : {false, true}) {
        SCOPED_TRACE(onPaper ? "paper" : "screen");
        const render::DisplayList ops = draw("5.5", onPaper);
        // The listing's ")  ≡  " is drawn as the parenthesis and the relation, each a run of its own.
        const int before = findText(ops, QStringLiteral("  ≡  "));
        const int bar = findText(ops, QStringLiteral("─"));
        const int sign = findText(ops, radicalSign);
        ASSERT_GE(before, 0);
        ASSERT_GT(bar, before);
        // Fixes the drawing order as relation, fraction bar, radical sign. The searches for the
        // numerator and for the denominator's runs further down walk the range between bar and
        // sign.
        ASSERT_GT(sign, bar);
        const DrawOp& b = ops[size_t(bar)];
        const DrawOp& s = ops[size_t(sign)];
        // The sign stands after the relation, on the denominator's line.
        EXPECT_GT(s.x, testsupport::endOf(ops[size_t(before)]) - 12);
        // The denominator's line starts 0.7 of a line height below the y of the bar's run. With
        // b.y = 100 and a line height of 20 that is 114, and the sign may stand there or up to 1
        // px higher.
        const float denomTop = float(double(b.y) + 0.7 * double(scripts.metrics.lineH));
        EXPECT_LE(s.y, denomTop);
        EXPECT_GE(s.y, denomTop - 1);

        std::vector<DrawOp> overbar;
        // Takes just the unbroken run of lines directly after the sign, so lines drawn later on
        // the page are not mistaken for part of this radical.
        for (size_t i = size_t(sign) + 1; i < ops.size() && ops[i].kind == DrawOp::Kind::Line; ++i) {
            EXPECT_EQ(ops[i].color, s.color);
            overbar.push_back(ops[i]);
        }
        ASSERT_EQ(overbar.size(), 3u);
        const float signEnd = s.x + s.w;
        // The sign's own overbar from its tip, then the step up and the long bar.
        EXPECT_LE(overbar[0].x, signEnd);
        EXPECT_FLOAT_EQ(overbar[0].x2, signEnd);
        // The step is vertical, 1 px back from the sign's end, and the long bar runs from its top.
        // With signEnd = 200, denomTop = 114 and charW = 8, it rises from (199, 114) to (199,
        // 111), and the bar goes on to x = 199 + 84 = 283.
        EXPECT_FLOAT_EQ(overbar[1].x, signEnd - 1);
        EXPECT_FLOAT_EQ(overbar[1].y, denomTop);
        EXPECT_FLOAT_EQ(overbar[1].x2, signEnd - 1);
        EXPECT_FLOAT_EQ(overbar[1].y2, denomTop - 3);
        EXPECT_FLOAT_EQ(overbar[2].x, overbar[1].x2);
        EXPECT_FLOAT_EQ(overbar[2].y, denomTop - 3);
        EXPECT_FLOAT_EQ(overbar[2].x2, overbar[2].x + float(10.5 * double(scripts.metrics.charW)));
        EXPECT_FLOAT_EQ(overbar[2].y2, denomTop - 3);
        // The numerator "1" half a line up, centred on the bar (the page-wide checks measure that).
        const DrawOp* one = nullptr;
        for (int i = bar + 1; i < sign; ++i) {
            // The height condition separates the numerator from a "1" lower down in the fraction.
            if (ops[size_t(i)].text == QStringLiteral("1") && ops[size_t(i)].y < b.y) {
                one = &ops[size_t(i)];
                break;
            }
        }
        ASSERT_NE(one, nullptr);
        EXPECT_FLOAT_EQ(one->y, float(double(b.y) - 0.5 * double(scripts.metrics.lineH)));
        // The overbar covers the whole denominator drawn after the numerator, the squared t included.
        for (const DrawOp* op = one + 1; op < &ops[size_t(sign)]; ++op) {
            EXPECT_GE(op->x, signEnd) << op->text.toStdString();
            EXPECT_LE(op->x + op->w, overbar[2].x2) << op->text.toStdString();
        }
    }
}

struct TagCase {
    const char* tag;
    double chars;  // columns right of the far column
};

// GoogleTest prints a parameter through this operator, so a failing case is reported by its tag
// and column instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const TagCase& c)
{
    return os << c.tag << " at the far column + " << c.chars << " ch";
}

class Page5_5Tags : public FourierLegendrePages, public ::testing::WithParamInterface<TagCase> {};

TEST_P(Page5_5Tags, StandAtTheirColumnClearOfTheirDisplay)
{
    const TagCase c = GetParam();
    for (const bool onPaper : {false, true}) {
        SCOPED_TRACE(std::string(c.tag) + (onPaper ? " paper" : " screen"));
        const render::DisplayList ops = draw("5.5", onPaper);
        const int at = findText(ops, QString::fromLatin1(c.tag));
        ASSERT_GE(at, 0);
        const DrawOp& tag = ops[size_t(at)];
        const float margin = onPaper ? float(paperMargin()) : 0.0f;
        EXPECT_FLOAT_EQ(tag.x, plusChars(scripts.metrics.indentFar, c.chars) + margin);
        // The display follows from the first indent.
        ASSERT_LT(size_t(at) + 1, ops.size());
        // The tag is drawn first and its equation straight after, so the next operation must be
        // the start of the display.
        EXPECT_FLOAT_EQ(ops[size_t(at) + 1].x, float(scripts.metrics.indents[0]) + margin);
        // The scan ends at the first operation back at the left margin, where the text after the
        // display begins. On screen that margin is 0.
        for (size_t i = size_t(at) + 1; i < ops.size() && ops[i].x != margin; ++i) {
            const DrawOp& op = ops[i];
            // Only what shares some height with the tag can collide with it. For a tag from y =
            // 100 to 120, a run starting at 115 counts and one starting at 120 does not.
            if (isPrinted(op) && op.y < tag.y + tag.h && op.y + op.h > tag.y) {
                EXPECT_LE(op.x + op.w, tag.x) << op.text.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, Page5_5Tags,
                         ::testing::Values(TagCase{"(5.38)", 2}, TagCase{"(5.50)", 2}, TagCase{"(5.47)", 3}));

TEST_F(FourierLegendrePages, Page5_5ReducedLinesAreSmallAndTheProseAfterThemIsNot)
{
    const render::DisplayList ops = draw("5.5");
    std::vector<float> sigmas;
    for (const DrawOp& op : ops) {
        if (op.kind == DrawOp::Kind::Glyph && op.code == 229)
            sigmas.push_back(op.size);
    }
    // Four sums at the base size, then five at 0.8 and five at 0.76 of it (Σ is twice the size).
    ASSERT_EQ(sigmas.size(), 14u);
    const float base = scripts.metrics.baseFontSize;
    for (size_t i = 0; i < sigmas.size(); ++i) {
        // Indices 0 to 3 are full size, 4 to 8 use 0.8 and 9 to 13 use 0.76. For a base of 20 the
        // expected sizes are 40, 32 and 30.4.
        const double factor = i < 4 ? 1.0 : i < 9 ? 0.8 : 0.76;
        // The reduced size is narrowed to float before it is doubled, so the expected value
        // includes the rounding of a size held as float.
        EXPECT_FLOAT_EQ(sigmas[i], float(2.0 * double(float(factor * double(base))))) << i;
    }
    // Prose drawn after the reduced sums has to be back at the base size, which shows that the
    // reduction does not carry over.
    for (const char* prose : {"　ここで", "　･･･"}) {
        const int at = findText(ops, QString::fromUtf8(prose));
        ASSERT_GE(at, 0) << prose;
        EXPECT_FLOAT_EQ(ops[size_t(at)].size, base) << prose;
    }
}

TEST_F(FourierLegendrePages, Page5_9TallRadicalsAreDrawnFromTheSignsOverbarEnd)
{
    for (const bool onPaper : {false, true}) {
        SCOPED_TRACE(onPaper ? "paper" : "screen");
        const render::DisplayList ops = draw("5.9", onPaper);
        int tall = 0;
        for (size_t i = 0; i < ops.size(); ++i) {
            if (ops[i].text != radicalSign)
                continue;
            std::vector<DrawOp> lines;
            for (size_t j = i + 1; j < ops.size() && ops[j].kind == DrawOp::Kind::Line; ++j)
                lines.push_back(ops[j]);
            ASSERT_GE(lines.size(), 2u);
            if (lines.size() == 2)
                continue;  // the radical of 1/sqrt(2 pi) with its vinculum
            SCOPED_TRACE(tall);
            const DrawOp& s = ops[i];
            const float x0 = s.x + s.w;
            const float y0 = lines[0].y2;
            // The sign's overbar from its tip, then the strokes from where it ended.
            EXPECT_FLOAT_EQ(lines[0].x2, x0);
            EXPECT_NEAR(s.y + 1, y0, 1.0);
            std::vector<DrawOp> strokes(lines.begin() + 1, lines.end());
            // tall counts just the radicals that got past the two-line case, so this picks the
            // first two tall ones. They have an extra 1 px stroke to the left before the rise,
            // three strokes in place of two.
            const bool stepBack = tall < 2;
            ASSERT_EQ(strokes.size(), stepBack ? 3u : 2u);
            float x = x0;
            if (stepBack) {
                EXPECT_FLOAT_EQ(strokes[0].x2 - strokes[0].x, -1.0f);
                EXPECT_FLOAT_EQ(strokes[0].y2, y0);
                x = x0 - 1;
            }
            // Counting from the end finds the rise and the top bar whether or not the step back
            // comes before them.
            const DrawOp& rise = strokes[strokes.size() - 2];
            const DrawOp& top = strokes.back();
            EXPECT_FLOAT_EQ(rise.x, x);
            EXPECT_FLOAT_EQ(rise.y, y0);
            // From x0 = 100 and y0 = 60 with a step back, the rise goes from (99, 60) to (104,
            // 36), and with charW = 8 the bar runs on to x = 124.
            EXPECT_FLOAT_EQ(rise.x2, x + 5);
            EXPECT_FLOAT_EQ(rise.y2, y0 - 24);
            EXPECT_FLOAT_EQ(top.x, rise.x2);
            EXPECT_FLOAT_EQ(top.y2, rise.y2);
            EXPECT_FLOAT_EQ(top.x2, top.x + float(2.5 * double(scripts.metrics.charW)));
            for (const DrawOp& st : strokes)
                EXPECT_EQ(st.color, scripts.draw.colText);
            // The bar covers the fraction that follows: both digits lie under it.
            const size_t after = i + 1 + lines.size();
            // The two operations directly after the radical's lines are the fraction's digits, so
            // a change in drawing order would make this look at the wrong runs.
            for (size_t k = after; k < after + 2; ++k) {
                ASSERT_LT(k, ops.size());
                EXPECT_GE(ops[k].x, top.x);
                EXPECT_LE(ops[k].x + ops[k].w, top.x2);
            }
            ++tall;
        }
        EXPECT_EQ(tall, 3);
    }
}

TEST_F(FourierLegendrePages, Page5_9SubscriptOfYOneMinusOneTucksTheMinusAgainstTheComma)
{
    const render::DisplayList ops = draw("5.9");
    const int comma = findText(ops, QStringLiteral("，"), 0);
    ASSERT_GE(comma, 0);
    const DrawOp& c = ops[size_t(comma)];
    // The minus and the 1 are taken by position, as the two operations right after the comma; the
    // checks on isMinus and on the text confirm that they are the expected ones.
    const DrawOp& minus = ops[size_t(comma) + 1];
    const DrawOp& one = ops[size_t(comma) + 2];
    EXPECT_TRUE(testsupport::isMinus(minus));
    // A unary minus: after the comma, and the 1 against it.
    EXPECT_GT(minus.x, c.x);
    // The minus has to start inside the comma's own box, that is, before the comma's full width
    // has been used up.
    EXPECT_LT(minus.x, c.x + c.w);
    EXPECT_LT(minus.y, one.y);
    EXPECT_EQ(one.text, QStringLiteral("1"));
    // The 1 may overlap the minus's end by up to 2 px or leave a gap of at most 1 px, so no binary
    // operator's spacing can slip in.
    EXPECT_GE(one.x, testsupport::endOfMinus(minus) - 2);
    EXPECT_LE(one.x, testsupport::endOfMinus(minus) + 1);
}

}  // namespace
