// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/context.h"
#include "render/faces.h"
#include "render/numeric.h"
#include "support/display_list.h"
#include "support/page_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

using render::DrawOp;

namespace {

// Draws a page and offers two ways to look into it: find searches the flat list of text runs for
// positions and styles, while fraction searches the canvas's node tree, where a numerator, a
// denominator and a bar are still known as parts of one fraction. The tests choose whichever view
// holds what they measure.
class HypergeometricGammaPages : public testsupport::PageTest {
protected:
    // Returns the canvas itself, not its operations, because some tests need its model tree as
    // well as its runs.
    render::Canvas& draw(const QString& number, bool onPaper) { return drawPage(number, onPaper); }

    // The first text run with exactly this text, after the run at index from.
    static std::optional<size_t> find(const std::vector<DrawOp>& runs, const QString& text, size_t from = 0)
    {
        // The run at index from is examined too. The match is exact, trailing spaces included,
        // which is why the tests search for "=  " and "(5.75)  " with theirs.
        for (size_t i = from; i < runs.size(); ++i) {
            if (runs[i].text == text)
                return i;
        }
        return std::nullopt;
    }

    // The fraction of the page whose numerator shows that text, or null.
    static const render::Node* fraction(const render::Node& node, const QString& numerator)
    {
        const render::Node* top = node.child(render::Role::Numerator);
        // Spaces are removed before comparing, so the expected strings do not depend on how the
        // page spaces its operators. A node without a numerator gives null here and is passed
        // over.
        if (node.kind() == render::NodeKind::Fraction && top && top->text().remove(u' ') == numerator)
            return &node;
        // Searches depth first, a node before its children, so an outer fraction is found ahead of
        // one nested in it and the first match in tree order wins. The result points into the
        // canvas's tree and owns nothing.
        for (const auto& c : node.children()) {
            if (const render::Node* found = fraction(*c, numerator))
                return found;
        }
        return nullptr;
    }
};

TEST_F(HypergeometricGammaPages, TagsStandAtTheFarColumnBesideTheirEquationsOnBothSurfaces)
{
    struct Case {
        const char* page;
        QString tag;
        QString next;  // first run of the equation the tag belongs to
        float nextX;
    };
    // Some equations start five character widths in, others at the first indent, so the expected x
    // is stored with each case.
    const float equationX = float(5.0 * double(scripts.metrics.charW));
    const Case cases[] = {
        {"6.1", QStringLiteral("(6.6)"), QStringLiteral("x"), equationX},
        {"6.1", QStringLiteral("(6.9)"), QStringLiteral("f"), float(scripts.metrics.indents[0])},
        {"6.4", QStringLiteral("(5.75)  "), QStringLiteral("x"), equationX},
        {"6.4", QStringLiteral("(6.6)"), QStringLiteral("x"), equationX},
    };
    for (bool onPaper : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.page) + " " + k.tag.toStdString() + (onPaper ? " paper" : " screen"));
            const std::vector<DrawOp> runs = testsupport::texts(draw(QString::fromLatin1(k.page), onPaper));
            const std::optional<size_t> tag = find(runs, k.tag);
            ASSERT_TRUE(tag);
            ASSERT_LT(*tag + 1, runs.size());
            const float margin = onPaper ? float(paperMargin()) : 0.0f;
            EXPECT_FLOAT_EQ(runs[*tag].x, float(scripts.metrics.indentFar) + margin);
            // The tag is drawn before its equation, so the very next text run must be the
            // equation's first, on the same line.
            const DrawOp& next = runs[*tag + 1];
            EXPECT_EQ(next.text, k.next);
            EXPECT_FLOAT_EQ(next.x, k.nextX + margin);
            EXPECT_FLOAT_EQ(next.y, runs[*tag].y);
        }
    }
}

TEST_F(HypergeometricGammaPages, StatementsStartWhereEachPageSays)
{
    enum Start { AfterHeader, AfterHeaderAndOneChar, DisplayAtFirstIndent };
    const std::pair<const char*, Start> cases[] = {
        {"6.1", AfterHeader},
        {"6.4", AfterHeader},
        {"7.9", DisplayAtFirstIndent},
        {"7.10", DisplayAtFirstIndent},
        {"7.11", DisplayAtFirstIndent},
        {"7.12", AfterHeaderAndOneChar},
        {"7.13", DisplayAtFirstIndent},
    };
    for (const auto& [page, start] : cases) {
        SCOPED_TRACE(page);
        // Paper alone is drawn here. The positions taken from the header already contain the
        // margin, while the display case has to add it.
        const std::vector<DrawOp> runs = testsupport::texts(draw(QString::fromLatin1(page), true));
        ASSERT_GE(runs.size(), 2u);
        const DrawOp& head = runs[0];
        const DrawOp& body = runs[1];
        switch (start) {
        case AfterHeader:
            EXPECT_FLOAT_EQ(body.x, head.x + head.w);
            EXPECT_FLOAT_EQ(body.y, head.y);
            break;
        case AfterHeaderAndOneChar:
            // One character width after the header's end: a header from x = 30 with w = 60 and
            // charW = 8 puts the body at 98.
            EXPECT_FLOAT_EQ(body.x, float(double(head.x + head.w) + double(scripts.metrics.charW)));
            EXPECT_FLOAT_EQ(body.y, head.y);
            break;
        case DisplayAtFirstIndent:
            EXPECT_FLOAT_EQ(body.x, float(scripts.metrics.indents[0] + paperMargin()));
            // A display starts one and a half line heights below the header, at 130 for a header
            // at 100 and a line height of 20.
            EXPECT_FLOAT_EQ(body.y, float(double(head.y) + 1.5 * double(scripts.metrics.lineH)));
            break;
        }
    }
}

TEST_F(HypergeometricGammaPages, HandBuiltFractionsHaveTheirPartsOnTheRightSideOfTheirBars)
{
    // The expected texts are flattened: nested fractions and exponents leave just their
    // characters, so Γ(5/2)Γ(1/2) reads "Γ(52)Γ(12)" and x squared reads "x2".
    struct Case {
        const char* page;
        QString numerator, denominator;
    };
    const Case cases[] = {
        {"6.1", QStringLiteral("1−c"), QStringLiteral("x")},
        {"6.1", QStringLiteral("2(1−c)"), QStringLiteral("x")},
        {"6.1", QStringLiteral("(1−c)(−c)"), QStringLiteral("x2")},
        {"7.10", QStringLiteral("Γ(52)Γ(12)"), QStringLiteral("Γ(3)")},
        {"7.10", QStringLiteral("34√π√π"), QStringLiteral("2")},
        {"7.11", QStringLiteral("Γ(p+1)Γ(q+1)"), QStringLiteral("Γ(p+q+2)")},
        {"7.12", QStringLiteral("Γ(2)Γ(a)"), QStringLiteral("Γ(a+2)")},
        {"7.12", QStringLiteral("1"), QStringLiteral("a(a+1)")},
        {"7.13", QStringLiteral("π"), QStringLiteral("sin(π/4)")},
    };
    for (const bool onPaper : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.page) + " " + k.numerator.toStdString() + (onPaper ? " paper" : " screen"));
            const render::Canvas& c = draw(QString::fromLatin1(k.page), onPaper);
            const render::Node* f = fraction(c.model().root(), k.numerator);
            ASSERT_NE(f, nullptr);
            const render::Node* bottom = f->child(render::Role::Denominator);
            ASSERT_NE(bottom, nullptr);
            EXPECT_EQ(bottom->text().remove(u' '), k.denominator);
            // A bar may be built from several pieces, so their ink is united into one rectangle.
            // It starts out null, and uniting a null QRectF with another gives that other.
            QRectF bar;
            for (const auto& part : f->children()) {
                if (part->role() == render::Role::Bar)
                    bar |= part->box().ink;
            }
            ASSERT_FALSE(bar.isEmpty());
            // Every mark of a part on its side of the bar, within its length.
            const auto within = [&](const render::Node& part, bool over) {
                part.forEachLeaf([&](const render::Node& leaf) {
                    const QRectF ink = render::markInk(*leaf.mark());
                    // Leaves without ink, such as blanks, have no edges to compare. The return
                    // leaves the lambda for this leaf and the walk goes on.
                    if (ink.isEmpty())
                        return;
                    // With y growing downwards, a numerator's ink must end at or above the bar's
                    // top and a denominator's must begin at or below its bottom; touching is
                    // accepted. Sideways, 1 px of overhang is allowed at either end.
                    EXPECT_TRUE(over ? ink.bottom() <= bar.top() : ink.top() >= bar.bottom()) << leaf.text().toStdString();
                    EXPECT_GE(ink.left(), bar.left() - 1) << leaf.text().toStdString();
                    EXPECT_LE(ink.right(), bar.right() + 1) << leaf.text().toStdString();
                });
            };
            within(*f->child(render::Role::Numerator), true);
            within(*bottom, false);
        }
    }
}

TEST_F(HypergeometricGammaPages, TheBlueBoldArrowOf713PointsFromTheEqualsSignToItsTag)
{
    for (bool onPaper : {false, true}) {
        SCOPED_TRACE(onPaper ? "paper" : "screen");
        const std::vector<DrawOp> runs = testsupport::texts(draw(QStringLiteral("7.13"), onPaper));
        const std::optional<size_t> arrow = find(runs, QStringLiteral("↑"));
        const std::optional<size_t> equals = find(runs, QStringLiteral("=  "));
        const std::optional<size_t> tag = find(runs, QStringLiteral("(7.22)"));
        // The three indices are dereferenced below, so a missing run has to end the test here.
        ASSERT_TRUE(arrow && equals && tag);
        const DrawOp& a = runs[*arrow];
        EXPECT_EQ(a.color, scripts.draw.colBlue);
        EXPECT_TRUE(a.bold);
        EXPECT_FLOAT_EQ(a.size, scripts.metrics.baseFontSize);
        // Under the "=" that follows B(3/4, 1/4), just below the denominator's line top.
        EXPECT_FLOAT_EQ(a.x, runs[*equals].x);
        // The line under the equals sign starts 11 px lower, and the arrow sits another 4 px below
        // that.
        EXPECT_FLOAT_EQ(a.y, runs[*equals].y + 11 + 4);

        const DrawOp& t = runs[*tag];
        EXPECT_EQ(t.color, scripts.draw.colText);
        EXPECT_FALSE(t.bold);
        EXPECT_FLOAT_EQ(t.size, render::scaled(scripts.metrics.baseFontSize, 0.8));
        // Where the arrow points: the tag stands under it.
        EXPECT_LE(t.x, a.x);
        // Together with the check before it, this puts the arrow's x within the tag's width.
        EXPECT_GE(t.x + t.w, a.x);
        // The 4 px are taken off again to measure from the line top. With the equals sign at 100
        // and a line height of 20, the arrow is at 115, the line top at 111 and the tag at 111 +
        // 24 = 135.
        EXPECT_FLOAT_EQ(t.y, float(double(a.y - 4) + 1.2 * double(scripts.metrics.lineH)));

        // The arrow is the page's only bold run, and nothing but it and the headings is blue.
        for (size_t i = 0; i < runs.size(); ++i) {
            if (i == *arrow)
                continue;
            EXPECT_FALSE(runs[i].bold) << runs[i].text.toStdString();
            // Headings are excused from the colour check but not from the one for bold above.
            if (!runs[i].text.startsWith(u'[')) {
                EXPECT_EQ(runs[i].color, scripts.draw.colText) << runs[i].text.toStdString();
            }
        }
    }
}

TEST_F(HypergeometricGammaPages, Page79StatesHalfGammaOfAQuarterToFiveDecimals)
{
    const std::vector<DrawOp> runs = testsupport::texts(draw(QStringLiteral("7.9"), false));
    ASSERT_GE(runs.size(), 2u);
    const QString last = runs.back().text;
    // The number has to follow directly after an equals sign, so that the last run really is the
    // stated result.
    ASSERT_EQ(runs[runs.size() - 2].text.trimmed(), QStringLiteral("="));
    bool ok = false;
    const double stated = last.toDouble(&ok);
    ASSERT_TRUE(ok) << last.toStdString();
    // Half a unit in the fifth decimal. Γ(1/4)/2 is about 1.812805, just under the halfway point,
    // so 1.81280 passes by a narrow margin and 1.81281 fails.
    EXPECT_NEAR(stated, std::tgamma(0.25) / 2, 0.5e-5);
    // Since Γ(x + 1) = xΓ(x), Γ(5/4) is a quarter of Γ(1/4), and twice it is the same value
    // reached by another route.
    EXPECT_NEAR(stated, 2 * std::tgamma(1.25), 0.5e-5);
}

}  // namespace
