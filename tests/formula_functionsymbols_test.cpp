// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "formula/functionsymbols.h"
#include "formula/fractions.h"
#include "formula/typesetter.h"
#include "render/canvas.h"
#include "render/context.h"
#include "render/faces.h"
#include "render/numeric.h"
#include "support/display_list.h"
#include "support/formula_fixture.h"

#include <QRectF>

#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

using namespace formula;
using render::DrawOp;
using testsupport::endOf;
using render::scaled;
namespace face = render::face;

namespace {

// Checks the symbols of special functions, such as Legendre and Hermite symbols, stacked
// fractions, exponentials and two whole equation lines, by reading back what was drawn. Each case
// clears the canvas, sets the cursor, draws one construct and then walks through the texts,
// deriving the next expected position from the end of the text before. The indexes therefore
// depend on the drawing order, which is not always left to right or top to bottom. Cursor and font
// state are checked at the end of many constructs, because whatever follows on the line starts
// from them.
const QString apostrophe = QStringLiteral("'");
// A single raised prime is drawn with this character, while other primes are straight apostrophes.
// Keeping the two apart lets a test tell which way a prime was drawn.
const QString rightQuote = QString(QChar(0x2019));

class SpecialFunctions : public testsupport::FormulaTest {
protected:
    formula::Fractions fractions{*this};
    formula::FunctionSymbols functions{*this};
    static constexpr float x0 = 70.5f;
    static constexpr float y0 = 180.0f;

    void start()
    {
        canvas->cls();
        curX = x0;
        curY = y0;
    }

    // The bar pieces on the cursor's line join into one bar that reaches 2 px past the ink of
    // everything else each side.
    void expectBarOverContent(const std::vector<DrawOp>& ops) const
    {
        // Starts as a null rectangle, which Qt ignores when uniting, so the origin of the canvas
        // does not become part of the content.
        QRectF content;
        std::vector<DrawOp> bar;
        for (const DrawOp& op : ops) {
            if (op.text.startsWith(QChar(0x2500)))
                bar.push_back(op);
            else
                content |= render::inkRect(op);
        }
        ASSERT_FALSE(bar.empty());
        // The pieces may be recorded in any order. Sorted by x, a gap shows up as a piece that
        // starts after the end of its left neighbour.
        std::sort(bar.begin(), bar.end(), [](const DrawOp& a, const DrawOp& b) { return a.x < b.x; });
        for (size_t i = 1; i < bar.size(); ++i)
            EXPECT_LE(bar[i].x, endOf(bar[i - 1]));
        EXPECT_EQ(bar.front().y, y0);
        // The bar follows the ink and not the nominal text widths: content with ink from 72 to 110
        // needs a bar from 70 to 112.
        EXPECT_NEAR(bar.front().x, content.left() - 2, 0.01);
        EXPECT_NEAR(endOf(bar.back()), content.right() + 2, 0.01);
    }

    static int find(const std::vector<DrawOp>& ops, const QString& text, size_t from = 0)
    {
        // Gives the first match at or after the given index, or -1 if there is none. Callers must
        // check for -1 before using the result as an index.
        for (size_t i = from; i < ops.size(); ++i) {
            if (ops[i].text == text)
                return int(i);
        }
        return -1;
    }
};

TEST_F(SpecialFunctions, AssociatedLegendrePrimes)
{
    struct Case {
        const char* l;
        const char* m;
        bool boldSubPrime;
        bool boldSupPrime;
    };
    const Case cases[] = {
        {"l", "m", false, false},
        {"l'", "m", true, false},
        {"l", "m'", false, true},
        {"l''", "m''", false, false},  // only exactly one prime is special
    };
    const float s = canvas->fontSize();
    const float w = canvas->textWidth("A");
    const float h = canvas->textHeight("A");
    // Both lines come from the text height at the full size, although the scripts themselves are
    // drawn smaller.
    const float supY = y0 - scaled(h, draw.supRaise);
    const float subY = y0 + scaled(h, draw.subDrop);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.l) + " " + c.m);
        start();
        functions.putAssocLegendreP(c.l, c.m);
        const auto ops = testsupport::texts(*canvas);
        ASSERT_GE(ops.size(), 6u);
        EXPECT_EQ(ops[0].text, "P");
        EXPECT_FLOAT_EQ(ops[0].x, x0);

        // Subscript: l, then its primes; each lower-case letter is followed by 0.2 × w.
        EXPECT_EQ(ops[1].text, "l");
        EXPECT_FLOAT_EQ(ops[1].x, endOf(ops[0]));
        EXPECT_FLOAT_EQ(ops[1].y, subY);
        size_t i = 2;
        // The gap after the letter is a fifth of the width of "A" at full size, not at the
        // subscript's size. The pen then moves to the end of each prime in turn, with no further
        // gap between primes.
        float pen = endOf(ops[1]) + scaled(w, 0.2);
        for (; ops[i].text == apostrophe; ++i) {
            EXPECT_EQ(ops[i].bold, c.boldSubPrime);
            EXPECT_EQ(ops[i].face, face::body);
            EXPECT_EQ(ops[i].size, scaled(s, draw.subRatio));
            EXPECT_FLOAT_EQ(ops[i].x, pen);
            EXPECT_FLOAT_EQ(ops[i].y, subY);
            pen = endOf(ops[i]);
        }
        // Everything after the l has to be a prime: "l''" has 3 characters and gives 2, and a
        // plain "l" gives 0.
        EXPECT_EQ(i - 2, QString(c.l).size() - 1);

        // Superscript: 2 px, m and its 2-pixel letter gap, then the primes.
        ASSERT_EQ(ops[i].text, "m");
        // The superscript starts after the whole subscript, primes included, and is not stacked
        // above it.
        EXPECT_FLOAT_EQ(ops[i].x, pen + 2);
        EXPECT_FLOAT_EQ(ops[i].y, supY);
        pen = endOf(ops[i]) + 2;
        ++i;
        if (c.boldSupPrime) {
            // A separate superscript call: 2 px after the first, 2 px before it.
            const DrawOp& prime = ops[i++];
            EXPECT_EQ(prime.text, rightQuote);
            EXPECT_TRUE(prime.bold);
            EXPECT_EQ(prime.size, scaled(s, draw.supRatio));
            EXPECT_FLOAT_EQ(prime.x, pen + 4);
            EXPECT_FLOAT_EQ(prime.y, supY);
            pen = endOf(prime);
        }
        // Runs for "m''", whose two primes stay in the same superscript as the m and so follow
        // without an extra gap. For "m'" the prime was taken above and the loop does nothing.
        for (; ops[i].text == apostrophe; ++i) {
            EXPECT_FALSE(ops[i].bold);
            EXPECT_FLOAT_EQ(ops[i].x, pen);
            pen = endOf(ops[i]);
        }
        EXPECT_EQ(find(ops, rightQuote) >= 0, c.boldSupPrime);

        // (x) starts where putSup would leave the cursor, less the 2 pixels taken back.
        ASSERT_EQ(ops[i].text, "(");
        EXPECT_FLOAT_EQ(ops[i].x, pen + 2 - 2);
        EXPECT_EQ(ops.back().text, ")");
        EXPECT_FLOAT_EQ(curX, endOf(ops.back()));
        EXPECT_EQ(curY, y0);
        EXPECT_EQ(testsupport::fontState(*canvas), (testsupport::FontState{face::body, s, false, false}));
    }
}

TEST_F(SpecialFunctions, LegendreAndHermiteSymbols)
{
    using Symbol = void (formula::FunctionSymbols::*)(const QString&);
    // Both symbols share one layout, so one set of checks serves for both through member pointers;
    // the letter itself may be either P or H.
    const Symbol symbols[] = {&formula::FunctionSymbols::putLegendreP, &formula::FunctionSymbols::putHermiteH};
    for (const Symbol symbol : symbols) {
        start();
        (functions.*symbol)("n");
        const auto ops = testsupport::texts(*canvas);
        ASSERT_EQ(ops.size(), 5u);
        EXPECT_TRUE(ops[0].text == "P" || ops[0].text == "H");
        EXPECT_EQ(ops[1].text, "n");
        EXPECT_FLOAT_EQ(ops[1].x, endOf(ops[0]));
        EXPECT_EQ(ops[2].text, "(");
        EXPECT_FLOAT_EQ(ops[2].x, endOf(ops[1]) + scaled(canvas->textWidth("A"), 0.2));
        EXPECT_FLOAT_EQ(curX, endOf(ops.back()));
    }
}

TEST_F(SpecialFunctions, StackedPiecesEndWhereTheyShould)
{
    // The prime widens the numerator but must not change the cursor's advance, which is checked
    // against a fixed room. The bar on the other hand has to grow with the ink.
    for (const char* m : {"m", "m'"}) {
        SCOPED_TRACE(m);
        start();
        functions.putM2Frac(m);
        const auto ops = testsupport::texts(*canvas);
        // Searches for the bare letter, which is the first character in both cases, so the prime
        // does not affect the match.
        const int numerator = find(ops, QString(QChar(m[0])));
        ASSERT_GE(numerator, 0);
        EXPECT_FLOAT_EQ(ops[numerator].y, y0 - 12);
        const int one = find(ops, "1");
        ASSERT_GE(one, 0);
        EXPECT_FLOAT_EQ(ops[one].x, x0 + 4);
        EXPECT_FLOAT_EQ(ops[one].y, y0 + 15);
        // The cursor passes the room of three pieces and an overlapping fourth.
        EXPECT_FLOAT_EQ(curX, x0 + fractions.pieces(4) - 6);
        EXPECT_EQ(curY, y0);
        expectBarOverContent(ops);
    }
    for (const char* m : {"m", "m'"}) {
        SCOPED_TRACE(m);
        start();
        functions.putAssocLegendreDeriv("l", m);
        const auto ops = testsupport::texts(*canvas);
        // The denominator is drawn first, so it holds indexes 0 and 1 and the numerator begins at
        // 2. Because the numerator comes last, its end is where the cursor stays.
        ASSERT_GE(ops.size(), 4u);
        // Denominator d x from x0 + metrics.charW, 10 px down.
        EXPECT_EQ(ops[0].text, "d");
        EXPECT_FLOAT_EQ(ops[0].x, x0 + metrics.charW);
        EXPECT_FLOAT_EQ(ops[0].y, y0 + 10);
        EXPECT_EQ(ops[1].text, "x");
        EXPECT_FLOAT_EQ(ops[1].x, endOf(ops[0]) + 2);
        // Numerator d P from x0, 14 px up; the cursor ends at its right end.
        EXPECT_EQ(ops[2].text, "d");
        EXPECT_FLOAT_EQ(ops[2].x, x0);
        EXPECT_FLOAT_EQ(ops[2].y, y0 - 14);
        EXPECT_EQ(ops[3].text, "P");
        EXPECT_FLOAT_EQ(ops[3].x, endOf(ops[2]) + 2);
        // Searched from the back, since the closing parenthesis of the numerator need not be the
        // last text: the pieces of the bar are in the same list.
        const auto close = std::find_if(ops.rbegin(), ops.rend(), [](const DrawOp& op) { return op.text == ")"; });
        ASSERT_NE(close, ops.rend());
        EXPECT_FLOAT_EQ(close->y, y0 - 14);
        EXPECT_FLOAT_EQ(curX, endOf(*close));
        EXPECT_EQ(curY, y0);
        expectBarOverContent(ops);
    }
}

TEST_F(SpecialFunctions, ExponentialsLeaveTheBaseSize)
{
    const float base = metrics.baseFontSize;
    const float kept = 0.25f;  // a raise other than the start-up one must come back too
    for (bool four : {false, true}) {
        SCOPED_TRACE(four ? "e^-x4" : "e^-x2");
        start();
        draw.supRaise = kept;
        // A size other than the base one, to show that the exponentials work from the base size
        // and also leave it behind, and do not restore the caller's size.
        canvas->setFontSize(10);
        four ? functions.putExpMinusX4() : functions.putExpMinusX2();
        EXPECT_EQ(canvas->fontSize(), base);
        EXPECT_EQ(curY, y0);
        EXPECT_EQ(draw.supRaise, kept);

        const auto ops = testsupport::texts(*canvas);
        ASSERT_EQ(ops.size(), 4u);
        EXPECT_EQ(ops[0].text, "e");
        EXPECT_EQ(ops[0].face, face::courier);
        // The factor 1.2 is applied twice, one scaling on top of the other, which makes the base
        // letter about 1.44 times the base size.
        EXPECT_EQ(ops[0].size, scaled(scaled(base, 1.2), 1.2));
        EXPECT_FLOAT_EQ(ops[0].x, x0);
        const float small = scaled(base, four ? 0.9 : 0.92);
        EXPECT_TRUE(testsupport::isMinus(ops[1]));
        EXPECT_EQ(ops[1].size, small);
        EXPECT_FLOAT_EQ(ops[1].x, endOf(ops[0]) + testsupport::minusAt(small).inset);
        EXPECT_FLOAT_EQ(ops[1].y, y0 - 4);
        EXPECT_EQ(ops[2].text, "x");
        EXPECT_EQ(ops[2].size, scaled(small, 1.15));
        EXPECT_FLOAT_EQ(ops[2].x, testsupport::endOfMinus(ops[1]) + (four ? 2 : 0));
        EXPECT_FLOAT_EQ(ops[2].y, four ? y0 - 4 : y0 - 5);
        // The rise of the last digit depends on the text height at the exponent's own size. The
        // base size is set again afterwards so that the remaining checks and the next pass start
        // from it.
        canvas->setFontSize(small);
        const float h = canvas->textHeight("A");
        canvas->setFontSize(base);
        EXPECT_EQ(ops[3].text, four ? "4" : "2");
        EXPECT_EQ(ops[3].size, scaled(small, draw.supRatio));
        EXPECT_FLOAT_EQ(ops[3].x, testsupport::afterItalic(ops[2], ops[3], endOf(ops[2]) + 2));
        EXPECT_FLOAT_EQ(ops[3].y, four ? y0 - 2 - scaled(h, kept) : y0 - 4 - scaled(h, 0.1f));
        // putSup leaves 2 px and the square adds 2 more; the fourth power ends at its digit.
        EXPECT_FLOAT_EQ(curX, endOf(ops[3]) + (four ? 0 : 4));
    }
}

TEST_F(SpecialFunctions, EquationLinesTakeTheirColumnsOnScreenAndPaper)
{
    struct Case {
        void (formula::FunctionSymbols::*equation)(const QString&);
        QString label;
        QString first;  // what stands before the minus in the parenthesis
        QString sign;
        QString coefficient;
    };
    const Case cases[] = {
        {&formula::FunctionSymbols::putConfluentEq, "(6.6)", "c", "  －  ", "a"},
        {&formula::FunctionSymbols::putLaguerreEq, "(5.75)  ", "1", "  ＋  ", "n"},
    };
    // Tried with no margin and with one of about two characters. The label and the first x are
    // expected at the same columns both times, so these columns do not move with the margin,
    // although the cursor starts there.
    for (int margin : {0, render::nearest(2.0 * metrics.charW)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.label.toStdString() + " margin " + std::to_string(margin));
            marginX = margin;
            canvas->cls();
            curX = float(margin);
            curY = y0;
            (functions.*c.equation)("u");
            // The main line: everything drawn on the line top itself.
            std::vector<DrawOp> line;
            for (const DrawOp& op : testsupport::texts(*canvas)) {
                // An exact comparison is intended: the parts of the fractions stand above or below
                // the line and drop out, which leaves the eleven texts listed next.
                if (op.y == y0)
                    line.push_back(op);
            }
            const std::vector<QString> expected = {c.label, "x", "  ＋  (", c.first, "−", "x", ") ", c.sign,
                                                   c.coefficient, "u", "  ＝  0"};
            ASSERT_EQ(line.size(), expected.size());
            for (size_t i = 0; i < line.size(); ++i)
                EXPECT_EQ(line[i].text, expected[i]);
            EXPECT_FLOAT_EQ(line[0].x, float(metrics.indentFar));
            EXPECT_FLOAT_EQ(line[1].x, float(5.0 * double(metrics.charW)));
            const auto bars = testsupport::opsOf(*canvas, DrawOp::Kind::Line);
            ASSERT_EQ(bars.size(), 2u);
            // One line is drawn per derivative, in reading order. The first bar begins 8 pixels
            // after the x, the second directly after the closing parenthesis and its space.
            EXPECT_FLOAT_EQ(bars[0].x, endOf(line[1]) + 8);
            EXPECT_FLOAT_EQ(line[3].x, endOf(line[2]) + 2);
            // The minus has blank space before its ink, so its inset at the drawn size is added to
            // the 4-pixel gap. The next text is placed from endOfMinus() for the same reason.
            EXPECT_FLOAT_EQ(line[4].x, endOf(line[3]) + 4 + testsupport::minusAt(line[4].size).inset);
            EXPECT_FLOAT_EQ(line[5].x, testsupport::endOfMinus(line[4]) + 4);
            EXPECT_FLOAT_EQ(line[6].x, endOf(line[5]) + 2);
            EXPECT_FLOAT_EQ(bars[1].x, endOf(line[6]));
            EXPECT_FLOAT_EQ(line[8].x, endOf(line[7]));
            EXPECT_FLOAT_EQ(line[9].x, endOf(line[8]) + 8);
            EXPECT_FLOAT_EQ(line[10].x, endOf(line[9]));
            EXPECT_FLOAT_EQ(curX, endOf(line[10]));
            EXPECT_EQ(curY, y0);
        }
    }
}

}  // namespace
