// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/context.h"
#include "render/faces.h"
#include "render/numeric.h"
#include "support/display_list.h"
#include "support/page_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

using render::DrawOp;

namespace {

using Kind = DrawOp::Kind;

// Copies the matching ops in drawing order. The tests rely on that order when they index the
// result or compare two surfaces entry by entry.
std::vector<DrawOp> select(const render::DisplayList& ops, const std::function<bool(const DrawOp&)>& keep)
{
    std::vector<DrawOp> out;
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(out), keep);
    return out;
}

// Text reaches the display list as two kinds, so a check on font size has to look at both.
bool isText(const DrawOp& op)
{
    return op.kind == Kind::Text || op.kind == Kind::Glyph;
}

// The exact float comparison is meant: a line counts as vertical when both its ends hold the very
// same x.
bool isVerticalLine(const DrawOp& op)
{
    return op.kind == Kind::Line && op.x == op.x2;
}

// The index of the only text op with this text and face.
size_t onlyText(const render::DisplayList& ops, const QString& text, const QString& face)
{
    size_t found = ops.size();
    int count = 0;
    for (size_t i = 0; i < ops.size(); ++i) {
        // The face is part of the match, so the same string set in another face is not counted.
        if (ops[i].kind == Kind::Text && ops[i].text == text && ops[i].face == face) {
            found = i;
            ++count;
        }
    }
    EXPECT_EQ(count, 1) << text.toStdString();
    return found;
}

class Chapter1Pages : public testsupport::PageTest {
protected:
    // Returned by value, so a test can hold the screen list and the paper list side by side and
    // compare them.
    render::DisplayList screenPage(const char* number)
    {
        return drawPage(QString::fromLatin1(number), false).displayList();
    }

    render::DisplayList paperPage(const char* number)
    {
        return drawPage(QString::fromLatin1(number), true).displayList();
    }
};

// The strokes are tied to the text twice: by their height, which gives back the top of the line
// they cross, and by a ∂ whose cell they pass through.
TEST_F(Chapter1Pages, Page1_8StrikesTheCancellingJacobiansWithFourGreenStrokes)
{
    const render::DisplayList ops = screenPage("1.8");
    const std::vector<DrawOp> green = select(ops, [this](const DrawOp& op) {
        return op.kind == Kind::Line && op.color == scripts.draw.colGreen;
    });
    // Fatal on a mismatch, because the checks after the loop index entries 0 to 3.
    ASSERT_EQ(green.size(), 4u);
    const float width = float(5.0 * double(scripts.metrics.charW));
    std::vector<float> lineTops;
    for (const DrawOp& s : green) {
        EXPECT_FLOAT_EQ(s.x2 - s.x, width);
        // Positive when the stroke climbs to the right, since y grows downward. With a line top of
        // 100, a denominator stroke runs from 134 up to 120 (rise 14) and a numerator stroke from
        // 108 up to 93 (rise 15).
        const float rise = s.y - s.y2;
        EXPECT_TRUE(rise == 14 || rise == 15) << rise;
        // Through a denominator (from 34 below the line top) or a numerator (from 8 below).
        lineTops.push_back(s.y - (rise == 14 ? 34 : 8));
        // Each stroke starts at a Jacobian's ∂ and passes through that level's cell.
        const float mid = (s.y + s.y2) / 2;
        // The ∂ must share the stroke's starting x exactly, and its cell must contain the stroke's
        // middle height. In the example above the middles are 127 and 100.5, so a ∂ of the other
        // level does not normally satisfy both.
        const bool throughLevel = std::any_of(ops.begin(), ops.end(), [&](const DrawOp& op) {
            return op.kind == Kind::Text && op.face == render::face::symbol && op.text == QString(QChar(182)) && op.x == s.x && op.y <= mid && mid <= op.y + op.h;
        });
        EXPECT_TRUE(throughLevel) << "stroke at " << s.x << ", " << s.y;
    }
    // Two strokes on each of the two product lines, one a denominator and one a numerator.
    EXPECT_FLOAT_EQ(lineTops[0], lineTops[1]);
    EXPECT_FLOAT_EQ(lineTops[2], lineTops[3]);
    // The loop allowed rises of 14 and 15 alone, so two unequal rises mean one stroke of each
    // kind, in either order.
    EXPECT_NE(green[0].y - green[0].y2, green[1].y - green[1].y2);
    EXPECT_NE(green[2].y - green[2].y2, green[3].y - green[3].y2);
    // The second product line lies three line heights below the first. The small tolerance absorbs
    // float rounding in the positions.
    EXPECT_NEAR(lineTops[2] - lineTops[0], 3 * scripts.metrics.lineH, 0.01);
}

// The listing wrote the two compressibilities with two different minus signs; both are the math
// minus now, each followed by its fraction 1/V.
TEST_F(Chapter1Pages, Page1_8WritesBothCompressibilitiesWithOneMinusSign)
{
    const render::DisplayList ops = screenPage("1.8");
    // Indices are kept instead of ops, because the checks below read the ops drawn right after
    // each sign.
    std::vector<size_t> minus;
    for (size_t i = 0; i < ops.size(); ++i) {
        EXPECT_NE(ops[i].text, QStringLiteral("－"));
        if (ops[i].kind == Kind::Text && ops[i].text == QStringLiteral("−") && ops[i].face == render::face::body)
            minus.push_back(i);
    }
    ASSERT_EQ(minus.size(), 2u);
    for (const size_t i : minus) {
        // Guards the reads up to i + 3. The fraction is expected in drawing order: numerator,
        // denominator, then its bar.
        ASSERT_LT(i + 3, ops.size());
        EXPECT_EQ(ops[i + 1].text, QStringLiteral("1"));
        EXPECT_EQ(ops[i + 2].text, QStringLiteral("V"));
        EXPECT_EQ(ops[i + 3].kind, Kind::Line);
        EXPECT_EQ(ops[i].size, ops[minus.front()].size);
    }
}

// The same checks run on both surfaces; on paper each expected x is shifted by the margin, while
// the heights are measured from the displays found on that surface.
TEST_F(Chapter1Pages, Page1_12TagsItsDisplayAtTheFarColumnAndSetsItsBracketsWide)
{
    struct Case {
        const char* name;
        bool paper;
    };
    for (const Case c : {Case{"screen", false}, Case{"paper", true}}) {
        SCOPED_TRACE(c.name);
        const render::DisplayList ops = c.paper ? paperPage("1.12") : screenPage("1.12");
        const int margin = c.paper ? paperMargin() : 0;
        // The displays begin with the differential "d" at the first indent.
        std::vector<float> displays;
        for (const DrawOp& op : ops) {
            // The expected x is summed first and narrowed to float afterwards, so that it can be
            // compared exactly with the stored position.
            if (op.kind == Kind::Text && op.text == QStringLiteral("d") && op.x == float(scripts.metrics.indents[0] + margin))
                displays.push_back(op.y);
        }
        ASSERT_EQ(displays.size(), 2u);
        const DrawOp& tag = ops[onlyText(ops, QStringLiteral("(1.11)"), render::face::body)];
        EXPECT_FLOAT_EQ(tag.x, float(scripts.metrics.indentFar + margin));
        EXPECT_FLOAT_EQ(tag.y, displays[0]);
        // The brackets of the second display have the half-gap 8, beyond the tall parentheses' 6, or
        // more where their pieces reach over what they enclose.
        const std::vector<DrawOp> pieces = select(ops, [](const DrawOp& op) {
            // These codes are matched over the whole page, so one more such piece anywhere on it
            // would fail the sequence check below.
            return op.kind == Kind::Glyph && (op.code == 233 || op.code == 235 || op.code == 249 || op.code == 251);
        });
        std::vector<int> codes;
        for (const DrawOp& p : pieces) {
            codes.push_back(p.code);
            // Upper pieces are bounded from below and lower pieces from above. With the display at
            // y = 100, an upper piece must start at 92 or higher up the page, a lower one at 110
            // or further down.
            const bool upper = p.code == 233 || p.code == 249;
            if (upper)
                EXPECT_LE(p.y, float(render::nearest(double(displays[1]) - 8))) << p.code;
            else
                EXPECT_GE(p.y, float(render::nearest(double(displays[1]) + 10))) << p.code;
        }
        EXPECT_EQ(codes, (std::vector<int>{233, 235, 249, 251}));
    }
}

// The figure's anchor in whole pixels: the x of its centre line and the y of its base. All
// expected coordinates are offsets from these two.
struct Figure {
    int xc, yb;
};

TEST_F(Chapter1Pages, Page1_15DrawsItsFigureUnderTheSolutionAndMovesItWithTheMargin)
{
    struct Case {
        const char* name;
        bool paper;
    };
    std::vector<Figure> figures;
    for (const Case c : {Case{"screen", false}, Case{"paper", true}}) {
        SCOPED_TRACE(c.name);
        const render::DisplayList ops = c.paper ? paperPage("1.15") : screenPage("1.15");
        const int margin = c.paper ? paperMargin() : 0;
        const DrawOp& solution = ops[onlyText(ops, QStringLiteral("[解 1.15]："), render::face::body)];
        EXPECT_EQ(solution.color, scripts.draw.colBlue);
        // The header's y is rounded before the eight line heights are added, then the sum is
        // rounded again. The order matters: 100.4 + 162.4 gives 262 this way, but 263 if rounded
        // once.
        const Figure f{render::nearest(40.0 * double(scripts.metrics.charW) + margin),
                       render::nearest(render::nearest(solution.y) + 8.0 * double(scripts.metrics.lineH))};
        figures.push_back(f);

        const std::vector<DrawOp> grey =
            select(ops, [this](const DrawOp& op) { return op.kind == Kind::Line && op.color == scripts.draw.colGrey; });
        ASSERT_EQ(grey.size(), 2u);
        // Axes: the base line 8 px beyond the base on each side, the centre line above the apex.
        EXPECT_FLOAT_EQ(grey[0].y, float(f.yb));
        EXPECT_FLOAT_EQ(grey[0].y2, float(f.yb));
        EXPECT_FLOAT_EQ(grey[0].x, float(f.xc - 48));
        EXPECT_FLOAT_EQ(grey[0].x2, float(f.xc + 48));
        EXPECT_FLOAT_EQ(grey[1].x, float(f.xc));
        EXPECT_FLOAT_EQ(grey[1].x2, float(f.xc));
        // The centre line runs upward, from 10 px below the base to 98 above it, which is 8 px
        // past the apex at 90.
        EXPECT_FLOAT_EQ(grey[1].y, float(f.yb + 10));
        EXPECT_FLOAT_EQ(grey[1].y2, float(f.yb - 98));

        // The triangle: one closed path in the text colour, base 80, height 90.
        const std::vector<DrawOp> sides = select(ops, [this](const DrawOp& op) {
            // Requiring both coordinates to differ keeps the slanted sides and drops horizontal
            // and vertical lines in the same colour, such as fraction bars.
            return op.kind == Kind::Line && op.color == scripts.draw.colText && op.x != op.x2 && op.y != op.y2;
        });
        const std::vector<DrawOp> base = select(ops, [this](const DrawOp& op) {
            // The signed difference picks a line drawn from right to left, as the base is when it
            // closes the path from the right corner back to the left.
            return op.kind == Kind::Line && op.color == scripts.draw.colText && op.x - op.x2 == 80;
        });
        ASSERT_EQ(sides.size(), 2u);
        ASSERT_EQ(base.size(), 1u);
        EXPECT_FLOAT_EQ(sides[0].x, float(f.xc - 40));
        EXPECT_FLOAT_EQ(sides[0].y, float(f.yb));
        EXPECT_FLOAT_EQ(sides[0].x2, float(f.xc));
        EXPECT_FLOAT_EQ(sides[0].y2, float(f.yb - 90));
        // Each side has to start where the one before it ended: left corner, apex, right corner,
        // and back.
        EXPECT_FLOAT_EQ(sides[1].x, sides[0].x2);
        EXPECT_FLOAT_EQ(sides[1].y, sides[0].y2);
        EXPECT_FLOAT_EQ(sides[1].x2, float(f.xc + 40));
        EXPECT_FLOAT_EQ(sides[1].y2, float(f.yb));
        EXPECT_FLOAT_EQ(base[0].x, sides[1].x2);
        EXPECT_FLOAT_EQ(base[0].x2, sides[0].x);
        EXPECT_FLOAT_EQ(base[0].y2, sides[0].y);

        // The rectangle stands on the base, centred; its upper right corner is the dot,
        // and the dot lies on the right side.
        const std::vector<DrawOp> boxes = select(ops, [](const DrawOp& op) { return op.kind == Kind::Box; });
        const std::vector<DrawOp> dots = select(ops, [](const DrawOp& op) { return op.kind == Kind::Circle; });
        ASSERT_EQ(boxes.size(), 1u);
        ASSERT_EQ(dots.size(), 1u);
        const DrawOp& box = boxes[0];
        const DrawOp& dot = dots[0];
        EXPECT_EQ(box.color, scripts.draw.colGreen);
        EXPECT_EQ(dot.color, scripts.draw.colBlue);
        EXPECT_FLOAT_EQ(dot.r, 2);
        EXPECT_FLOAT_EQ(box.y, float(f.yb));
        // The left and right edges average to the centre. With xc = 320, a box from 300 to 340
        // sums to 640.
        EXPECT_FLOAT_EQ(box.x + box.x2, float(2 * f.xc));
        EXPECT_FLOAT_EQ(dot.x, box.x2);
        EXPECT_FLOAT_EQ(dot.y, box.y2);
        // Intercept form of the right side, which falls from 90 above the centre to 40 right of
        // it. A dot 20 to the right and 45 up gives 0.5 + 0.5 = 1.
        EXPECT_DOUBLE_EQ((double(dot.x) - f.xc) / 40 + (f.yb - double(dot.y)) / 90, 1.0);
        // Drawing the page must leave the surface at the base font size.
        EXPECT_EQ((c.paper ? paper : canvas).fontSize(), scripts.metrics.baseFontSize);
    }
    EXPECT_EQ(figures[0].xc, scripts.metrics.indentFar);
    // The margin moves the figure sideways and leaves its height alone.
    EXPECT_EQ(figures[1].xc - figures[0].xc, paperMargin());
    EXPECT_EQ(figures[1].yb, figures[0].yb);
}

TEST_F(Chapter1Pages, Page1_16MovesItsGridsWithTheTextOnPaper)
{
    const render::DisplayList screen = screenPage("1.16");
    EXPECT_EQ(canvas.fontSize(), scripts.metrics.baseFontSize);
    const render::DisplayList onPaper = paperPage("1.16");
    EXPECT_EQ(paper.fontSize(), scripts.metrics.baseFontSize);

    const std::vector<DrawOp> bars = select(screen, isVerticalLine);
    const std::vector<DrawOp> paperBars = select(onPaper, isVerticalLine);
    ASSERT_EQ(bars.size(), 8u);
    // Equal counts let the loop pair bars by index, which also requires both surfaces to draw them
    // in the same order.
    ASSERT_EQ(paperBars.size(), bars.size());
    for (size_t i = 0; i < bars.size(); ++i) {
        EXPECT_FLOAT_EQ(paperBars[i].x - bars[i].x, float(paperMargin()));
        EXPECT_FLOAT_EQ(paperBars[i].y, bars[i].y);
        EXPECT_FLOAT_EQ(paperBars[i].y2, bars[i].y2);
    }

    // The entries of the last three determinants are drawn at 11 points (the function names
    // at 1.2 times that) and move with their bars and the solution header.
    const std::vector<DrawOp> small =
        select(screen, [](const DrawOp& op) { return isText(op) && (op.size == 11.0f || op.size == 13.2f); });
    const std::vector<DrawOp> paperSmall =
        select(onPaper, [](const DrawOp& op) { return isText(op) && (op.size == 11.0f || op.size == 13.2f); });
    // Without this, a page with no text at these sizes would pass the loop with nothing compared.
    ASSERT_FALSE(small.empty());
    ASSERT_EQ(paperSmall.size(), small.size());
    for (size_t i = 0; i < small.size(); ++i)
        EXPECT_FLOAT_EQ(paperSmall[i].x - small[i].x, float(paperMargin())) << small[i].text.toStdString();
    const size_t h = onlyText(screen, QStringLiteral("[解 1.16]："), render::face::body);
    const size_t ph = onlyText(onPaper, QStringLiteral("[解 1.16]："), render::face::body);
    EXPECT_FLOAT_EQ(onPaper[ph].x - screen[h].x, float(paperMargin()));
}

TEST_F(Chapter1Pages, Page1_16DrawsNoEntryAcrossADeterminantBar)
{
    const render::DisplayList ops = screenPage("1.16");
    // The printed part of a run, without the spaces around it.
    auto printedSpan = [this](const DrawOp& op) {
        const QString shown = op.text.trimmed();
        // Counts the leading spaces, whose width in the run's own font is then added to its x to
        // find where the print begins.
        const qsizetype lead = op.text.indexOf(shown);
        canvas.setFontName(op.face);
        canvas.setFontSize(op.size);
        canvas.setFontItalic(op.italic);
        const float left = op.x + canvas.textWidth(op.text.left(lead));
        const float right = left + canvas.textWidth(shown);
        // The fixture's canvas serves as the measuring tool, so its font goes back to upright body
        // text at the base size after each run.
        canvas.setFontName(render::face::body);
        canvas.setFontSize(scripts.metrics.baseFontSize);
        canvas.setFontItalic(false);
        return std::pair{left, right};
    };
    for (const DrawOp& bar : select(ops, isVerticalLine)) {
        for (const DrawOp& op : ops) {
            // Skips blank runs and runs whose cell lies wholly above or below the bar; a cell that
            // merely touches an end of the bar counts as outside.
            if (op.kind != Kind::Text || op.text.trimmed().isEmpty() || op.y >= bar.y2 || op.y + op.h <= bar.y)
                continue;
            const auto [left, right] = printedSpan(op);
            // Both comparisons are strict, so print may touch the bar: for a bar at x = 100, a
            // span from 90 to 100 passes and one from 90 to 101 fails.
            EXPECT_FALSE(left < bar.x && bar.x < right)
                << "\"" << op.text.toStdString() << "\" at " << left << " crosses the bar at " << bar.x;
        }
    }
}

}  // namespace
