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

const QChar barChar(0x2500);

// A hand-built fraction bar: one or more "─" runs on one line, each starting where
// (or before) the previous one ended.
struct Bar {
    float x1, x2, y;
    float middle;  // of the bar's cell
};

// The parts of a hand-built fraction, each as its runs' texts joined in drawing order.
struct Parts {
    QString numerator, denominator;
    float rightmost = 0;  // right end of the widest part
};

class HypergeometricGammaPages : public testsupport::PageTest {
protected:
    render::Canvas& draw(const QString& number, bool onPaper) { return drawPage(number, onPaper); }

    // The first text run with exactly this text, after the run at index from.
    static std::optional<size_t> find(const std::vector<DrawOp>& runs, const QString& text, size_t from = 0)
    {
        for (size_t i = from; i < runs.size(); ++i) {
            if (runs[i].text == text)
                return i;
        }
        return std::nullopt;
    }

    std::vector<Bar> bars(const render::Canvas& c) const
    {
        std::vector<Bar> out;
        for (const DrawOp& op : testsupport::texts(c)) {
            if (!op.text.startsWith(barChar))
                continue;
            qsizetype n = 0;
            while (n < op.text.size() && op.text[n] == barChar)
                ++n;
            EXPECT_EQ(op.face, render::face::body);
            EXPECT_FLOAT_EQ(op.size, scripts.metrics.baseFontSize);
            // The page leaves the canvas in the body face at the base size, which the bars use.
            const float end = op.x + c.textWidth(QString(n, barChar));
            if (!out.empty() && out.back().y == op.y && op.x <= out.back().x2)
                out.back().x2 = std::max(out.back().x2, end);
            else
                out.push_back({op.x, end, op.y, op.y + op.h / 2});
        }
        return out;
    }

    // Runs that start over the bar within a line height of it, other than the bar's own line.
    Parts partsOf(const render::Canvas& c, const Bar& bar) const
    {
        Parts parts;
        for (const DrawOp& op : testsupport::texts(c)) {
            // By the middles of their cells: a delimiter grown to a part has a taller cell.
            const float middle = op.y + op.h / 2;
            if (op.y == bar.y || std::abs(middle - bar.middle) >= scripts.metrics.lineH || op.x < bar.x1 || op.x >= bar.x2)
                continue;
            (middle < bar.middle ? parts.numerator : parts.denominator) += op.text;
            parts.rightmost = std::max(parts.rightmost, op.x + op.w);
        }
        return parts;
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
            EXPECT_FLOAT_EQ(body.x, float(double(head.x + head.w) + double(scripts.metrics.charW)));
            EXPECT_FLOAT_EQ(body.y, head.y);
            break;
        case DisplayAtFirstIndent:
            EXPECT_FLOAT_EQ(body.x, float(scripts.metrics.indents[0] + paperMargin()));
            EXPECT_FLOAT_EQ(body.y, float(double(head.y) + 1.5 * double(scripts.metrics.lineH)));
            break;
        }
    }
}

TEST_F(HypergeometricGammaPages, HandBuiltFractionsHaveTheirPartsOnTheRightSideOfTheirBars)
{
    const QString radical(QChar(214));
    // Γ is the Symbol "G", π the Symbol "p"; a small fraction reads numerator then denominator.
    struct Case {
        const char* page;
        size_t bar;
        QString numerator, denominator;
    };
    const Case cases[] = {
        {"6.1", 0, QStringLiteral("1−c"), QStringLiteral("x")},
        {"6.1", 1, QStringLiteral("2(1−c)"), QStringLiteral("x")},
        {"6.1", 2, QStringLiteral("(1−c)(−c)"), QStringLiteral("x2")},
        {"7.10", 0, QStringLiteral("G(52)G(12)"), QStringLiteral("G(3)")},
        {"7.10", 1, QStringLiteral("34") + radical + u'p' + radical + u'p', QStringLiteral("2")},
        {"7.11", 0, QStringLiteral("G(p+1)G(q+1)"), QStringLiteral("G(p+q+2)")},
        {"7.12", 0, QStringLiteral("G(2)G(a)"), QStringLiteral("G(a+2)")},
        {"7.12", 1, QStringLiteral("1"), QStringLiteral("a(a+1)")},
        {"7.13", 0, QStringLiteral("p"), QStringLiteral("sin(p/4)")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.page) + " bar " + std::to_string(k.bar));
        const render::Canvas& c = draw(QString::fromLatin1(k.page), false);
        const std::vector<Bar> all = bars(c);
        ASSERT_LT(k.bar, all.size());
        const Parts parts = partsOf(c, all[k.bar]);
        EXPECT_EQ(parts.numerator, k.numerator);
        EXPECT_EQ(parts.denominator, k.denominator);
        EXPECT_LE(parts.rightmost, all[k.bar].x2 + 1.0f);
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
        ASSERT_TRUE(arrow && equals && tag);
        const DrawOp& a = runs[*arrow];
        EXPECT_EQ(a.color, scripts.draw.colBlue);
        EXPECT_TRUE(a.bold);
        EXPECT_FLOAT_EQ(a.size, scripts.metrics.baseFontSize);
        // Under the "=" that follows B(3/4, 1/4), just below the denominator's line top.
        EXPECT_FLOAT_EQ(a.x, runs[*equals].x);
        EXPECT_FLOAT_EQ(a.y, runs[*equals].y + 11 + 4);

        const DrawOp& t = runs[*tag];
        EXPECT_EQ(t.color, scripts.draw.colText);
        EXPECT_FALSE(t.bold);
        EXPECT_FLOAT_EQ(t.size, render::scaled(scripts.metrics.baseFontSize, 0.8));
        // Where the arrow points: the tag stands under it.
        EXPECT_LE(t.x, a.x);
        EXPECT_GE(t.x + t.w, a.x);
        EXPECT_FLOAT_EQ(t.y, float(double(a.y - 4) + 1.2 * double(scripts.metrics.lineH)));

        // The arrow is the page's only bold run, and nothing but it and the headings is blue.
        for (size_t i = 0; i < runs.size(); ++i) {
            if (i == *arrow)
                continue;
            EXPECT_FALSE(runs[i].bold) << runs[i].text.toStdString();
            if (!runs[i].text.startsWith(u'[')) {
                EXPECT_EQ(runs[i].color, scripts.draw.colText) << runs[i].text.toStdString();
            }
        }
    }
}

TEST_F(HypergeometricGammaPages, Page79StatesHalfGammaOfAQuarterToFiveDecimals)
{
    const std::vector<DrawOp> runs = testsupport::texts(draw(QStringLiteral("7.9"), false));
    ASSERT_FALSE(runs.empty());
    const QString last = runs.back().text;
    ASSERT_TRUE(last.startsWith(QStringLiteral(")  =  ")));
    bool ok = false;
    const double stated = last.mid(6).toDouble(&ok);
    ASSERT_TRUE(ok) << last.toStdString();
    EXPECT_NEAR(stated, std::tgamma(0.25) / 2, 0.5e-5);
    EXPECT_NEAR(stated, 2 * std::tgamma(1.25), 0.5e-5);
}

}  // namespace
