// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/context.h"
#include "render/faces.h"
#include "render/numeric.h"
#include "support/display_list.h"
#include "support/page_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using render::DrawOp;
using testsupport::findText;
using testsupport::isPrinted;

namespace {

class OrthogonalityPages : public testsupport::PageTest {
protected:
    float down(float y, double lines)
    {
        return float(double(y) + lines * double(scripts.metrics.lineH));
    }

    render::DisplayList draw(const char* number, bool onPaper = false)
    {
        return drawPage(QString::fromLatin1(number), onPaper).displayList();
    }

    // The last run of the text drawn before the run at index next, on the line above it.
    int runBefore(const render::DisplayList& ops, int next, const QString& text)
    {
        for (int i = next - 1; i >= 0; --i) {
            const DrawOp& op = ops[size_t(i)];
            if (isPrinted(op) && op.text.trimmed() == text)
                return op.y > ops[size_t(next)].y - 2 * scripts.metrics.lineH ? i : -1;
        }
        return -1;
    }

    // The nth run of an opening parenthesis that the given text follows.
    static int parenthesisBefore(const render::DisplayList& ops, const QString& start, int n)
    {
        for (size_t i = 0; i + 1 < ops.size(); ++i) {
            if (isPrinted(ops[i]) && ops[i].text == QStringLiteral("(") && ops[i + 1].text.startsWith(start) && n-- == 0)
                return int(i);
        }
        return -1;
    }
};

TEST_F(OrthogonalityPages, Page5_12ItemsStandAtTheIndentAndTheSolutionItemsOneCharFromThePageEdge)
{
    for (const bool onPaper : {false, true}) {
        SCOPED_TRACE(onPaper ? "paper" : "screen");
        const render::DisplayList ops = draw("5.12", onPaper);
        const float margin = onPaper ? float(paperMargin()) : 0.0f;
        const char* items[] = {"(1)", "(2)", "(3)"};
        float statementY[3] = {};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(items[k]);
            const int statement = findText(ops, QString::fromLatin1(items[k]), 0);
            const int solution = findText(ops, QString::fromLatin1(items[k]), 1);
            ASSERT_GE(statement, 0);
            ASSERT_GT(solution, statement);
            EXPECT_EQ(ops[size_t(statement)].color, scripts.draw.colBlue);
            EXPECT_EQ(ops[size_t(solution)].color, scripts.draw.colBlue);
            EXPECT_FLOAT_EQ(ops[size_t(statement)].x, float(scripts.metrics.indents[0]) + margin);
            EXPECT_FLOAT_EQ(ops[size_t(solution)].x, scripts.metrics.charW + margin);
            statementY[k] = ops[size_t(statement)].y;
        }
        // The derivative of item (1) is written above and below its line, which then resumes.
        EXPECT_FLOAT_EQ(statementY[1], down(statementY[0], 2.0));
        EXPECT_FLOAT_EQ(statementY[2], down(statementY[1], 2.0));
        const int heading = findText(ops, QStringLiteral("[解 5.12]"));
        ASSERT_GE(heading, 0);
        EXPECT_FLOAT_EQ(ops[size_t(heading)].x, margin);
    }
}

TEST_F(OrthogonalityPages, Page5_12DeltaSubscriptTucksNMinusOneAgainstTheComma)
{
    const render::DisplayList ops = draw("5.12");
    int delta = -1;
    for (size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].face == render::face::symbol && ops[i].text == QStringLiteral("d"))
            delta = int(i);
    }
    ASSERT_GE(delta, 0);
    const DrawOp& m = ops[size_t(delta) + 1];
    const DrawOp& comma = ops[size_t(delta) + 2];
    const DrawOp& n = ops[size_t(delta) + 3];
    EXPECT_EQ(m.text, QStringLiteral("m"));
    EXPECT_EQ(comma.text, QStringLiteral("，"));
    EXPECT_GE(comma.x, m.x + m.w);
    EXPECT_GT(comma.y, m.y);
    EXPECT_EQ(n.text, QStringLiteral("n"));
    // Tucked against the comma, within the comma's cell.
    EXPECT_GT(n.x, comma.x);
    EXPECT_LT(n.x, comma.x + comma.w);
    EXPECT_FLOAT_EQ(n.y, m.y);
}

struct ReducedLine {
    const char* page;
    const char* ending;      // the last run drawn at the reduced size
    float points;            // the reduced size
    const char* proseAfter;  // the first run of the next line
};

std::ostream& operator<<(std::ostream& os, const ReducedLine& c)
{
    return os << c.page << " at " << c.points << " pt";
}

class ReducedLines : public OrthogonalityPages, public ::testing::WithParamInterface<ReducedLine> {};

TEST_P(ReducedLines, AreDrawnSmallAndTheNextLineAtTheBaseSize)
{
    const ReducedLine c = GetParam();
    const render::DisplayList ops = draw(c.page);
    const int prose = findText(ops, QString::fromUtf8(c.proseAfter));
    ASSERT_GE(prose, 0);
    const int end = runBefore(ops, prose, QString::fromUtf8(c.ending));
    ASSERT_GE(end, 0);
    EXPECT_FLOAT_EQ(ops[size_t(end)].size, c.points);
    // The tall brackets of the line are drawn at its size too.
    int brackets = 0;
    for (int i = end; i >= 0 && ops[size_t(i)].y > ops[size_t(end)].y - scripts.metrics.lineH; --i) {
        if (ops[size_t(i)].kind == DrawOp::Kind::Glyph && (ops[size_t(i)].code == 233 || ops[size_t(i)].code == 249)) {
            EXPECT_FLOAT_EQ(ops[size_t(i)].size, c.points);
            ++brackets;
        }
    }
    EXPECT_GE(brackets, 1);
    EXPECT_FLOAT_EQ(ops[size_t(prose)].size, scripts.metrics.baseFontSize);
    EXPECT_FLOAT_EQ(ops[size_t(prose)].x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Pages, ReducedLines,
                         ::testing::Values(ReducedLine{"5.13", "0", 9.0f, "が得られる"},
                                           ReducedLine{"5.13", "0", 10.5f, "と書き直せる"},
                                           ReducedLine{"5.14", "0", 10.5f, "が得られる"}));

TEST_F(OrthogonalityPages, Page5_13DisplaysAtFixedColumnsMoveWithTheMarginOnPaper)
{
    const render::DisplayList screen = draw("5.13");
    const render::DisplayList onPaper = draw("5.13", true);
    // Step 6 starts at three characters from the page's edge, step 8 two characters past the margin.
    const int first = parenthesisBefore(screen, QStringLiteral("1"), 0);
    const int second = parenthesisBefore(screen, QStringLiteral("1"), 1);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    ASSERT_EQ(screen.size(), onPaper.size());
    EXPECT_FLOAT_EQ(onPaper[size_t(first)].x, screen[size_t(first)].x + float(paperMargin()));
    EXPECT_FLOAT_EQ(onPaper[size_t(second)].x, screen[size_t(second)].x + float(paperMargin()));
    EXPECT_FLOAT_EQ(onPaper[size_t(first)].y, screen[size_t(first)].y);
}

TEST_F(OrthogonalityPages, Page5_14ProseAfterTheTallFractionsCountsFromTheDenominator)
{
    const render::DisplayList ops = draw("5.14");
    // The reduced line with m^2 - m'^2 over 1 - x^2 goes back to its bar's line first.
    const int obtained = findText(ops, QStringLiteral("が得られる"));
    ASSERT_GE(obtained, 0);
    const int barLine = runBefore(ops, obtained, QStringLiteral("0"));
    ASSERT_GE(barLine, 0);
    EXPECT_FLOAT_EQ(ops[size_t(obtained)].y, down(ops[size_t(barLine)].y, 1.5));
    // The two integrals' fractions over 1 − x², in page order.
    std::vector<const render::Node*> fractions;
    const std::function<void(const render::Node&)> visit = [&](const render::Node& node) {
        const render::Node* bottom = node.child(render::Role::Denominator);
        if (node.kind() == render::NodeKind::Fraction && bottom && bottom->text().remove(u' ') == QStringLiteral("1−x2")
            && node.child(render::Role::Numerator)->text().startsWith(u'P'))
            fractions.push_back(&node);
        for (const auto& c : node.children())
            visit(*c);
    };
    visit(drawPage(QStringLiteral("5.14"), false).model().root());
    ASSERT_EQ(fractions.size(), 2u);
    const char* following[] = {"となる。", "である。"};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(following[k]);
        const render::Node& f = *fractions[size_t(k)];
        const int prose = findText(ops, QString::fromUtf8(following[k]));
        ASSERT_GE(prose, 0);
        // The prose goes on a line and a half below the denominator's line.
        float denominatorLine = 0;
        f.child(render::Role::Denominator)->forEachLeaf([&](const render::Node& leaf) {
            if (leaf.mark()->text == QStringLiteral("1"))
                denominatorLine = leaf.mark()->y;
        });
        ASSERT_GT(denominatorLine, 0);
        EXPECT_FLOAT_EQ(ops[size_t(prose)].y, down(denominatorLine, 1.5));
        // Numerator over the bar, denominator under it, both within its length.
        QRectF bar;
        for (const auto& part : f.children()) {
            if (part->role() == render::Role::Bar)
                bar |= part->box().ink;
        }
        ASSERT_FALSE(bar.isEmpty());
        const QRectF over = f.child(render::Role::Numerator)->box().ink, under = f.child(render::Role::Denominator)->box().ink;
        EXPECT_LE(over.bottom(), bar.top());
        EXPECT_GE(under.top(), bar.bottom());
        for (const QRectF& ink : {over, under}) {
            EXPECT_GE(ink.left(), bar.left());
            EXPECT_LE(ink.right(), bar.right());
        }
    }
}

TEST_F(OrthogonalityPages, Page5_15FractionPartsStandOnTheirBarsAndTheLineResumes)
{
    for (const bool onPaper : {false, true}) {
        SCOPED_TRACE(onPaper ? "paper" : "screen");
        const render::DisplayList ops = draw("5.15", onPaper);
        // The first bar's pieces, the sign the listing wrote after them in the same run, the second bar.
        const int first = findText(ops, QStringLiteral("────"));
        const int second = first + 2;
        ASSERT_EQ(ops[size_t(first) + 1].text, QStringLiteral("  =  "));
        const int prose = findText(ops, QStringLiteral("が成り立つ"));
        ASSERT_GE(first, 0);
        ASSERT_GT(second, first);
        ASSERT_GT(prose, second);
        const DrawOp& bar1 = ops[size_t(first)];
        const DrawOp& bar2 = ops[size_t(second)];
        const float y0 = bar1.y;
        const float x2 = bar2.x;
        EXPECT_GT(bar2.x, testsupport::endOf(ops[size_t(first) + 1]) - 8);
        const float bar1End = bar1.x + canvas.textWidth(QStringLiteral("────"));
        EXPECT_EQ(ops[size_t(second) + 1].text, QStringLiteral("─"));
        const float bar2End = testsupport::endOf(ops[size_t(second) + 1]);
        // The parts are drawn after the line, starting with the d of the first numerator.
        int d = second;
        while (d < prose && ops[size_t(d)].y != y0 - 14)
            ++d;
        ASSERT_LT(d, prose);
        EXPECT_EQ(ops[size_t(d)].text, QStringLiteral("d"));
        EXPECT_GE(ops[size_t(d)].x, bar1.x);
        // Numerators above the line, denominators below, each within its bar.
        int parts[2][2] = {{0, 0}, {0, 0}};
        for (int i = d; i < prose; ++i) {
            const DrawOp& op = ops[size_t(i)];
            const bool below = op.y > y0;
            EXPECT_NE(op.y, y0) << op.text.toStdString();
            const bool onSecond = op.x >= x2;
            EXPECT_GE(op.x, onSecond ? x2 : bar1.x) << op.text.toStdString();
            EXPECT_LE(op.x + op.w, onSecond ? bar2End : bar1End) << op.text.toStdString();
            ++parts[onSecond][below];
        }
        for (auto& bar : parts) {
            EXPECT_GT(bar[0], 0);
            EXPECT_GT(bar[1], 0);
        }
        // The prose resumes from the bar's line, not from the denominators'.
        EXPECT_FLOAT_EQ(ops[size_t(prose)].y, down(y0, 1.5));
        EXPECT_FLOAT_EQ(ops[size_t(prose)].x, onPaper ? float(paperMargin()) : 0.0f);
    }
}

}  // namespace
