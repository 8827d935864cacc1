// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "formula/fourier.h"
#include "formula/partials.h"
#include "formula/functionsymbols.h"
#include "formula/fractions.h"
#include "formula/delimiters.h"
#include "formula/typesetter.h"
#include "render/context.h"
#include "render/faces.h"
#include "render/numeric.h"
#include "support/display_list.h"
#include "support/formula_fixture.h"
#include "support/hidden_face.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <algorithm>
#include <functional>
#include <vector>

using namespace formula;
using render::DrawOp;
using testsupport::endOf;
using render::scaled;
namespace face = render::face;

namespace {

// Tests the fraction constructs by drawing them on the fixture's canvas and comparing the recorded
// operations with positions recomputed from font measurements. A test calls start() to empty the
// canvas and put the cursor at (x0, y0), calls a put method, then reads texts and lines back in
// the order they were drawn. Expected widths come from barLength() and widthIn(), which change the
// font of the shared canvas for a moment and put it back, so the font must already be in the
// intended state when they are called. The second fixture draws sample rows of the whole formula
// layer on scratch canvases, checks them for missing glyphs and can save them as images.
class Fractions : public testsupport::FormulaTest {
protected:
    formula::Fractions fractions{*this};
    static constexpr float x0 = 60.5f;
    static constexpr float y0 = 200.0f;

    // Reads the state anew on every call: a state of 1 gives Bookman and any other value Times.
    // Call it after Bookman has been hidden, not before, or the expected face will be the wrong
    // one.
    QString varFace() const { return draw.bookmanState == 1 ? face::bookman : face::times; }

    // Width of a text in another face (and weight), the rest of the font state as it is.
    float widthIn(const QString& faceName, const QString& text, bool bold)
    {
        // Just the name and the bold flag are put back, because nothing else is changed here. The
        // width is therefore taken at whatever size and slant the canvas has at the time of the
        // call.
        const testsupport::FontState kept = testsupport::fontState(*canvas);
        canvas->setFontName(faceName);
        canvas->setFontBold(bold);
        const float w = canvas->textWidth(text);
        canvas->setFontName(kept.name);
        canvas->setFontBold(kept.bold);
        return w;
    }

    void start()
    {
        // The loops over cases depend on this: indexes into the list of texts start at 0 again,
        // and onlyLine() would otherwise count the bars of earlier cases too.
        canvas->cls();
        curX = x0;
        curY = y0;
    }

    // Bar length of the general fraction, from the estimates at the scaled size.
    float barLength(float factor, const QString& num, const QString& den, int* wn = nullptr, int* wd = nullptr)
    {
        // The estimates and the "p" must all be measured at the scaled size, so the size is set
        // first and put back last. Pass the factor while the canvas is at its full size, since the
        // scaling starts from the current one.
        const float s = canvas->fontSize();
        canvas->setFontSize(scaled(s, factor));
        const int n = fractions.markupWidth(num);
        const int d = fractions.markupWidth(den);
        // The wider side decides, and one "p" is added as overhang. With estimates of 20 and 14
        // and a "p" of 7, the bar is 27 long and the sides are later centred within those 27.
        const float bar = float(std::max(n, d)) + canvas->textWidth("p");
        canvas->setFontSize(s);
        if (wn)
            *wn = n;
        if (wd)
            *wd = d;
        return bar;
    }

    DrawOp onlyLine()
    {
        // Returns a copy, and a default operation when there is no line, so a failed count is
        // reported without reading the front of an empty vector. Callers may bind the result to a
        // const reference, which keeps the temporary alive for their scope.
        const auto lines = testsupport::opsOf(*canvas, DrawOp::Kind::Line);
        EXPECT_EQ(lines.size(), 1u);
        return lines.empty() ? DrawOp{} : lines.front();
    }
};

// A bar of pieces fills its room from the left inset to the right one without a gap, whatever
// part of a piece the length is, and the cursor passes the whole room.
TEST_F(Fractions, BarsOfPiecesFillTheirRoomBetweenTheInsets)
{
    const float piece = fractions.pieces(1);
    struct Case {
        float room, left, right;
    };
    // The rooms cover whole numbers of pieces, lengths that end within a piece, insets on one or
    // both sides, and a single piece. In the third case the ink should span 18 less than the room,
    // 2 on the left and 16 on the right, while the cursor still passes the full room.
    const Case cases[] = {{fractions.pieces(3), 0, 0}, {fractions.pieces(5) - 8, 0, 9}, {fractions.pieces(9) - 4, 2, 16}, {fractions.pieces(2) - 8, 2, 0}, {piece, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        start();
        fractions.putBar(c.room, c.left, c.right);
        const auto ops = testsupport::texts(*canvas);
        ASSERT_FALSE(ops.empty());
        // The right end of the ink so far. It starts at the left inset, so the first run has to
        // begin exactly there; later runs may overlap what is drawn but may not start beyond it,
        // which would be a gap.
        float reach = x0 + c.left;
        for (const DrawOp& op : ops) {
            // The emptiness check is needed because an empty text would satisfy the count
            // comparison with 0 equal to 0.
            EXPECT_TRUE(!op.text.isEmpty() && op.text.count(QChar(0x2500)) == op.text.size());
            EXPECT_EQ(op.y, y0);
            EXPECT_GE(op.x, x0 + c.left);
            EXPECT_LE(op.x, reach);
            reach = std::max(reach, endOf(op));
        }
        EXPECT_FLOAT_EQ(ops.front().x, x0 + c.left);
        EXPECT_NEAR(reach, x0 + c.room - c.right, 0.01);
        EXPECT_FLOAT_EQ(curX, x0 + c.room);
        // One long run and one more that overlaps it are enough to reach a length that is not a
        // whole number of pieces.
        EXPECT_LE(ops.size(), 2u);
    }
}

// Rebuilds the estimate term by term from plain text widths. The caret and the underscore add no
// width of their own, and a Greek keyword counts as one "w" whatever sign it stands for.
TEST_F(Fractions, MarkupWidthEstimatesWhatThePrintersDraw)
{
    struct Term {
        QString text;
        bool letter;  // measured upright in the italic-variable face, times 1.3
    };
    struct Case {
        const char* markup;
        std::vector<Term> terms;
    };
    // A keyword is recognised at the start of a longer word too: "alphax" is one "w" followed by
    // the letter x. By contrast "dx" is no keyword and is measured as two separate letters.
    const Case cases[] = {
        {"", {}},
        {"x", {{"x", true}}},
        {"2", {{"2", false}}},
        {"^2", {{"2", false}}},
        {"x_1", {{"x", true}, {"1", false}}},
        {"omega", {{"w", false}}},
        {"alpha", {{"w", false}}},
        {"beta", {{"w", false}}},
        {"pi", {{"w", false}}},
        {"epsln", {{"w", false}}},
        {"alphax", {{"w", false}, {"x", true}}},
        // The face goes back after each letter, so the parenthesis is measured in the body face.
        {"x(", {{"x", true}, {"(", false}}},
        {"(x-y)", {{"(", false}, {"x", true}, {"-", false}, {"y", true}, {")", false}}},
        {"dx", {{"d", true}, {"x", true}}},
    };
    auto run = [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.markup);
            float total = 0;
            for (const Term& t : c.terms) {
                // Letters are added in double and the sum is narrowed to float after each one;
                // other texts are added in float. Rounding happens once, on the total: a letter of
                // width 5.2 gives 6.76, a digit of 5.6 brings it to 12.36, and the estimate is 12,
                // where rounding both terms first would give 13.
                total = t.letter ? float(double(total) + 1.3 * double(widthIn(varFace(), t.text, false)))
                                 : total + canvas->textWidth(t.text);
            }
            const testsupport::FontState before = testsupport::fontState(*canvas);
            EXPECT_EQ(fractions.markupWidth(c.markup), render::nearest(total));
            // Measuring switches faces along the way, so the font state has to come back exactly,
            // or the text drawn after an estimate would change its look.
            EXPECT_EQ(testsupport::fontState(*canvas), before);
        }
        EXPECT_EQ(fractions.markupWidth("^2"), fractions.markupWidth("2"));
        EXPECT_EQ(fractions.markupWidth("omega"), render::nearest(canvas->textWidth("w")));
    };
    // Three passes: the fixture's own size, a size scaled by 0.8, and that same smaller size with
    // Bookman hidden. The lambda asks varFace() inside its loop, so the last pass measures letters
    // in the face that is then in use.
    run();
    canvas->setFontSize(scaled(12.75f, 0.8));
    run();
    testsupport::WithoutBookman hidden(draw);
    run();
}

TEST_F(Fractions, RaisesAndDropsPerFactor)
{
    struct Case {
        void (formula::Fractions::*frac)(const QString&, const QString&);
        float factor;
        const char* num;
        int raise;
        int drop;
    };
    // An underscore anywhere in the numerator lifts it further to make room for the subscript:
    // from 10 to 12 at full size, from 8 to 9 at 0.8 and from 8 to 10 at 0.9. The drop of the
    // denominator depends on the factor alone. "_1" shows that the extra lift does not need a
    // letter before the subscript.
    const Case cases[] = {
        {&formula::Fractions::putFrac, 1.0f, "a", 10, 13},      {&formula::Fractions::putFrac, 1.0f, "a_1", 12, 13},     {&formula::Fractions::putFrac, 1.0f, "_1", 12, 13},
        {&formula::Fractions::putFracSmall, 0.8f, "a", 8, 10},  {&formula::Fractions::putFracSmall, 0.8f, "a_1", 9, 10}, {&formula::Fractions::putFracSmall, 0.8f, "_1", 9, 10},
        {&formula::Fractions::putFracMid, 0.9f, "a", 8, 12},    {&formula::Fractions::putFracMid, 0.9f, "a_1", 10, 12},  {&formula::Fractions::putFracMid, 0.9f, "_1", 10, 12},
    };
    const float s = canvas->fontSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.factor) + " " + c.num);
        const float size = scaled(s, c.factor);
        canvas->setFontSize(size);
        const float h = canvas->textHeight("A");
        // The denominator drops as listed, or just far enough that its figures clear the row under the bar.
        const float figureTop = float(canvas->metrics().tightBoundingRect("0123456789").top());
        // y grows downwards and marks the top of the text line, so ascent plus the negative figure
        // top is the blank above the figures. With an ascent of 11 and a figure top of -9 the
        // blank is 2, the second term is y0 + 12, and a listed drop of 13 wins. With no blank at
        // all the second term would be y0 + 14 and win instead.
        const float yD = std::max(y0 + float(c.drop), y0 + 12 + 2 - (canvas->ascent() + figureTop));
        // Back to full size before barLength(), which scales the current size itself; otherwise
        // the factor would be applied twice.
        canvas->setFontSize(s);
        int wn = 0, wd = 0;
        const float bar = barLength(c.factor, c.num, "b", &wn, &wd);
        start();
        (fractions.*c.frac)(c.num, "b");

        const auto ops = testsupport::texts(*canvas);
        // The underscore itself is not drawn. "a_1" gives a, 1 and the denominator, while "a" and
        // "_1" give one text above the bar and one below it.
        ASSERT_EQ(ops.size(), QString(c.num).size() == 3 ? 3u : 2u);
        const float yN = y0 - float(c.raise);
        const DrawOp& first = ops[0];
        // Half of the spare length goes to the left of the numerator: a bar of 27 and an estimate
        // of 14 put it 6.5 to the right of x0. The estimate is used here, not the drawn width.
        EXPECT_FLOAT_EQ(first.x, x0 + (bar - float(wn)) * 0.5f);
        if (c.num[0] == '_') {
            EXPECT_EQ(first.text, "1");
            // The subscript's drop is added to the raised numerator line and is taken from the
            // text height at the scaled size, not at the full one.
            EXPECT_FLOAT_EQ(first.y, yN + scaled(h, draw.subDrop));
        } else {
            EXPECT_EQ(first.text, "a");
            EXPECT_EQ(first.size, scaled(size, 1.15));
            EXPECT_FLOAT_EQ(first.y, yN);
        }
        const DrawOp& den = ops.back();
        EXPECT_EQ(den.text, "b");
        EXPECT_EQ(den.size, scaled(size, 1.15));
        EXPECT_FLOAT_EQ(den.x, x0 + (bar - float(wd)) * 0.5f);
        EXPECT_FLOAT_EQ(den.y, yD);

        const DrawOp& line = onlyLine();
        EXPECT_FLOAT_EQ(line.x, x0);
        EXPECT_FLOAT_EQ(line.y, y0 + 12);
        EXPECT_FLOAT_EQ(line.x2, x0 + bar);
        EXPECT_FLOAT_EQ(line.y2, y0 + 12);
        EXPECT_FLOAT_EQ(curX, x0 + bar);
        EXPECT_EQ(curY, y0);
        EXPECT_EQ(canvas->fontSize(), s);
    }
}

TEST_F(Fractions, ANumeratorOfExactlyYStandsTwoPixelsHigher)
{
    // The second numerator starts with the same letter but is longer, so it keeps the ordinary
    // raise of 10. This shows that the whole string is compared and not just its first character.
    for (const char* num : {"y", "y2"}) {
        SCOPED_TRACE(num);
        int wn = 0;
        const float bar = barLength(1.0f, num, "1", &wn);
        start();
        fractions.putFrac(num, "1");
        const DrawOp y = testsupport::texts(*canvas).front();
        EXPECT_EQ(y.text, "y");
        EXPECT_EQ(y.face, varFace());
        EXPECT_FLOAT_EQ(y.x, x0 + (bar - float(wn)) * 0.5f);
        EXPECT_FLOAT_EQ(y.y, QLatin1String(num) == QLatin1String("y") ? y0 - 12 : y0 - 10);
    }
}

TEST_F(Fractions, CaretEndsANumeratorButNotADenominator)
{
    const float s = canvas->fontSize();
    // Measured at full size, because putFrac works with a factor of 1. Both superscripts below
    // rise by this same amount from their own line.
    const float h = canvas->textHeight("A");
    const float raise = scaled(h, draw.supRaise);
    start();
    fractions.putFrac("a^2b", "x^2y");
    const auto ops = testsupport::texts(*canvas);
    ASSERT_EQ(ops.size(), 6u);
    const float yN = y0 - 10;
    const float yD = y0 + 13;
    // Numerator: a, then "2b" as one superscript.
    EXPECT_EQ(ops[0].text, "a");
    EXPECT_FLOAT_EQ(ops[0].y, yN);
    EXPECT_EQ(ops[1].text, "2");
    EXPECT_EQ(ops[1].size, scaled(s, draw.supRatio));
    EXPECT_FLOAT_EQ(ops[1].x, endOf(ops[0]) + 2);
    EXPECT_FLOAT_EQ(ops[1].y, yN - raise);
    EXPECT_EQ(ops[2].text, "b");
    // Two scalings in a row: first the superscript ratio, then the 1.15 that letters get over
    // digits. The digit before it in the same superscript has just the first.
    EXPECT_EQ(ops[2].size, scaled(scaled(s, draw.supRatio), 1.15));
    EXPECT_FLOAT_EQ(ops[2].x, endOf(ops[1]));
    EXPECT_FLOAT_EQ(ops[2].y, yN - raise);
    // Denominator: x, a superscript 2, then y back on the denominator line.
    EXPECT_EQ(ops[3].text, "x");
    EXPECT_FLOAT_EQ(ops[3].y, yD);
    EXPECT_EQ(ops[4].text, "2");
    // The plain position is 2 pixels past the letter, as in the numerator, but here it is passed
    // through afterItalic() together with the slanted letter and the digit that follows it.
    EXPECT_FLOAT_EQ(ops[4].x, testsupport::afterItalic(ops[3], ops[4], endOf(ops[3]) + 2));
    EXPECT_FLOAT_EQ(ops[4].y, yD - raise);
    EXPECT_EQ(ops[5].text, "y");
    EXPECT_EQ(ops[5].size, scaled(s, 1.15));
    EXPECT_FLOAT_EQ(ops[5].x, endOf(ops[4]));
    EXPECT_FLOAT_EQ(ops[5].y, yD);
}

TEST_F(Fractions, GreekKeywordsPerSide)
{
    struct Case {
        const char* num;
        const char* den;
        std::vector<QString> numTexts;
        std::vector<QString> denTexts;
        QString denFace;  // of the first denominator piece
        double denShift;  // × metrics.charW before it
    };
    const QString var = varFace();
    // The two sides know different keywords. "pi" is spelled out as letters above the bar but is a
    // single sign below it, and "alpha" is the other way round. The signs below the bar are also
    // moved right by 0.3 or 0.4 of a character width, while spelled-out letters are not moved.
    const Case cases[] = {
        {"pi", "alpha", {"p", "i"}, {"a", "l", "p", "h", "a"}, var, 0},
        {"alpha", "pi", {"a"}, {"p"}, face::symbol, 0.4},
        {"1", "omega", {"1"}, {QString(QChar(0x03C9))}, face::body, 0.3},
        {"1", "epsln", {"1"}, {QString(QChar(0x03B5))}, face::body, 0.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.num) + " / " + c.den);
        int wd = 0;
        // The estimate treats a keyword as one "w" even on the side that spells it out. The five
        // letters of "alpha" below the bar therefore start where a single "w" would be centred.
        const float bar = barLength(1.0f, c.num, c.den, nullptr, &wd);
        start();
        fractions.putFrac(c.num, c.den);
        const auto ops = testsupport::texts(*canvas);
        ASSERT_EQ(ops.size(), c.numTexts.size() + c.denTexts.size());
        for (size_t i = 0; i < c.numTexts.size(); ++i)
            EXPECT_EQ(ops[i].text, c.numTexts[i]);
        EXPECT_EQ(ops[0].face, QLatin1String(c.num) == QLatin1String("alpha") ? face::symbol
                                : QLatin1String(c.num) == QLatin1String("1")   ? face::body
                                                                               : var);
        for (size_t i = 0; i < c.denTexts.size(); ++i)
            EXPECT_EQ(ops[c.numTexts.size() + i].text, c.denTexts[i]);
        const DrawOp& den = ops[c.numTexts.size()];
        EXPECT_EQ(den.face, c.denFace);
        // The centred position is a float, and the shift is added to it in double before the sum
        // is narrowed again. Keep this order when changing the expectation, so that it rounds as
        // before.
        EXPECT_FLOAT_EQ(den.x, float(double(x0 + (bar - float(wd)) * 0.5f) + c.denShift * double(metrics.charW)));
    }
}

TEST_F(Fractions, EmptyFractionIsABarOfTheWidthOfP)
{
    start();
    fractions.putFrac("", "");
    EXPECT_TRUE(testsupport::texts(*canvas).empty());
    // Both estimates are 0 for empty markup, so the added "p" is all that remains of the bar. It
    // can be measured at the present size because this fraction is not scaled.
    const float p = canvas->textWidth("p");
    const DrawOp& line = onlyLine();
    EXPECT_FLOAT_EQ(line.x, x0);
    EXPECT_FLOAT_EQ(line.y, y0 + 12);
    EXPECT_FLOAT_EQ(line.x2, x0 + p);
    EXPECT_FLOAT_EQ(curX, x0 + p);
}

TEST_F(Fractions, PartialFraction)
{
    struct Case {
        const char* num;
        const char* den;
        QString denText;
        QString denFace;
    };
    const QString var = varFace();
    // Covers a tilde prefix, an empty numerator, Greek denominators and a numerator wider than its
    // denominator. Two of the Greek names are drawn as the letters q and j in the symbol face,
    // while "phi" is a Unicode character in the body face.
    const Case cases[] = {
        {"tildeS", "x", "x", var},
        {"", "x", "x", var},
        {"u", "theta", "q", face::symbol},
        {"u", "phi", QString(QChar(0x03C6)), face::body},
        {"u", "fi", "j", face::symbol},
        {"uvw", "x", "x", var},  // the numerator is the wider part
        {"T", "V", "V", var},
    };
    const float s = canvas->fontSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.num) + " / " + c.den);
        const QString num = c.num;
        const QString den = c.den;
        const bool tilde = num.startsWith("tilde");
        const QString v = tilde ? num.mid(5) : num;
        const bool greek = den == "theta" || den == "phi" || den == "fi";
        // Room is estimated in bold Times whatever face is drawn later, with "N" in place of the
        // partial sign. Greek denominators all count as "Nb", so their names' lengths do not
        // matter, and the prefix "tilde" has been cut off before measuring.
        const float wn = widthIn(face::times, "N" + v, true);
        const float wd = widthIn(face::times, greek ? QStringLiteral("Nb") : "N" + den, true);
        start();
        // Whatever bold and face were before, the construct leaves bold off and the body face.
        canvas->setFontBold(true);
        canvas->setFontName(face::courier);
        fractions.putPartialFrac(num, den);

        const DrawOp& bar = onlyLine();
        EXPECT_FLOAT_EQ(bar.x, x0);
        EXPECT_FLOAT_EQ(bar.y, float(double(y0) + 0.4 * double(metrics.lineH)));
        EXPECT_FLOAT_EQ(bar.x2, x0 + std::max(wn, wd) + 4);
        EXPECT_FLOAT_EQ(bar.y2, bar.y);

        const auto ops = testsupport::texts(*canvas);
        // Above the bar there is the partial sign, then the letter if one is given, then the tilde
        // if asked for. Below it there are always two texts, so the total is 3, 4 or 5.
        ASSERT_EQ(ops.size(), (num.isEmpty() ? 1u : tilde ? 3u : 2u) + 2u);
        size_t i = 0;
        const DrawOp& numPartial = ops[i++];
        EXPECT_EQ(numPartial.text, QString(QChar(182)));
        EXPECT_EQ(numPartial.face, face::symbol);
        EXPECT_FALSE(numPartial.bold);
        // Three placements: a lone partial sign stands 0.6 of a character width in, a narrower
        // numerator takes 0.45 of the difference, and a numerator at least as wide as the
        // denominator starts at x0. With estimates of 40 below and 30 above, the shift is 4.5.
        const float numX = num.isEmpty() ? float(double(x0) + 0.6 * double(metrics.charW))
                           : wd > wn     ? float(double(x0) + 0.45 * (double(wd) - double(wn)))
                                         : x0;
        EXPECT_FLOAT_EQ(numPartial.x, numX);
        EXPECT_FLOAT_EQ(numPartial.y, y0 - 13);
        if (!num.isEmpty()) {
            const DrawOp& letter = ops[i++];
            EXPECT_EQ(letter.text, v);
            EXPECT_EQ(letter.face, var);
            // The numerator's letter is bold in Times but not in Bookman.
            EXPECT_EQ(letter.bold, draw.bookmanState != 1);
            EXPECT_FLOAT_EQ(letter.x, endOf(numPartial) + 2);
            EXPECT_FLOAT_EQ(letter.y, y0 - 13);
            if (tilde) {
                const DrawOp& mark = ops[i++];
                EXPECT_EQ(mark.text, "~");
                EXPECT_EQ(mark.face, face::body);
                EXPECT_FLOAT_EQ(mark.x, endOf(letter) - 12);
                EXPECT_FLOAT_EQ(mark.y, y0 - 13 - 15);
            }
        }
        const DrawOp& denPartial = ops[i++];
        EXPECT_EQ(denPartial.text, QString(QChar(182)));
        // The mirror image of the numerator's rule. At equal estimates neither side is shifted.
        EXPECT_FLOAT_EQ(denPartial.x, wn > wd ? float(double(x0) + 0.45 * (double(wn) - double(wd))) : x0);
        EXPECT_FLOAT_EQ(denPartial.y, y0 + 10);
        const DrawOp& denText = ops[i++];
        EXPECT_EQ(denText.text, c.denText);
        EXPECT_EQ(denText.face, c.denFace);
        EXPECT_TRUE(denText.italic);
        EXPECT_FLOAT_EQ(denText.x, endOf(denPartial) + 2);
        EXPECT_FLOAT_EQ(denText.y, y0 + 10);

        // The cursor follows the denominator and not the bar. When the numerator is clearly wider,
        // what is drawn next begins before the bar's right end, so a caller who needs clear space
        // has to skip ahead itself.
        EXPECT_FLOAT_EQ(curX, endOf(denText));
        if (wn > wd + 8) {
            EXPECT_LT(curX, bar.x2);
        }
        EXPECT_EQ(curY, y0);
        EXPECT_EQ(testsupport::fontState(*canvas), (testsupport::FontState{face::body, s, false, false}));
    }
}

TEST_F(Fractions, DerivativeFractionGaps)
{
    struct Case {
        void (formula::Fractions::*frac)(const QString&, const QString&);
        const char* f;
        bool second;      // d²f / dx²
        float numGap;     // from d to f (first derivative)
        double barChars;  // bar length in metrics.charW
    };
    // The gap after d depends on the function's letter, 4 pixels for f and 2 for g. The second
    // derivatives carry a gap of 0 because the square stands between d and the function there;
    // what varies for them is the listed bar length.
    const Case cases[] = {
        {&formula::Fractions::putDerivFrac, "f", false, 4, 2.4},
        {&formula::Fractions::putDerivFrac, "g", false, 2, 2.4},
        {&formula::Fractions::putDeriv2Frac, "P", true, 0, 3.5},
        {&formula::Fractions::putDeriv2Frac, "u", true, 0, 3.2},
    };
    const float s = canvas->fontSize();
    // The squares rise by a tenth of the height of a "2" at the superscript size, so that height
    // must be taken at this size before going back to the full one.
    canvas->setFontSize(scaled(s, draw.supRatio));
    const float h2 = canvas->textHeight("2");
    canvas->setFontSize(s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        start();
        (fractions.*c.frac)(c.f, "x");
        const DrawOp& bar = onlyLine();
        EXPECT_FLOAT_EQ(bar.x, x0);
        EXPECT_FLOAT_EQ(bar.y, y0 + 12);
        const auto ops = testsupport::texts(*canvas);
        // The second derivative's bar reaches a pixel past a square that stepped beyond its listed length.
        float barEnd = x0 + float(c.barChars * double(metrics.charW));
        // The loop condition includes c.second, so a first derivative skips it and keeps the
        // listed length. For a second derivative the bar grows to the ink's right edge plus 1 and
        // never gets shorter than listed.
        for (size_t i = 0; c.second && i < ops.size(); ++i)
            barEnd = std::max(barEnd, float(render::inkRect(ops[i]).right()) + 1);
        EXPECT_FLOAT_EQ(bar.x2, barEnd);
        ASSERT_EQ(ops.size(), c.second ? 6u : 4u);
        EXPECT_EQ(ops[0].text, "d");
        EXPECT_FLOAT_EQ(ops[0].x, x0 + 2);
        EXPECT_FLOAT_EQ(ops[0].y, y0 - 11);
        size_t i = 1;
        if (c.second) {
            const DrawOp& two = ops[i++];
            EXPECT_EQ(two.text, "2");
            EXPECT_EQ(two.size, scaled(s, draw.supRatio));
            EXPECT_FLOAT_EQ(two.x, testsupport::afterItalic(ops[0], two, endOf(ops[0]) + 2));
            // The upper square is measured from y0 - 13, 2 pixels above the line of its d. The
            // lower square further down is measured from the line of its own letters.
            EXPECT_FLOAT_EQ(two.y, y0 - 13 - scaled(h2, 0.1));
        }
        const DrawOp& f = ops[i++];
        EXPECT_EQ(f.text, c.f);
        EXPECT_FLOAT_EQ(f.x, c.second ? endOf(ops[1]) : endOf(ops[0]) + c.numGap);
        EXPECT_FLOAT_EQ(f.y, y0 - 11);

        // The second derivative drops its denominator by a fixed 14 pixels, the first by half a
        // line height, so just the latter follows the line metrics.
        const float yD = c.second ? y0 + 14 : float(double(y0) + 0.5 * double(metrics.lineH));
        const DrawOp& d = ops[i++];
        EXPECT_EQ(d.text, "d");
        EXPECT_FLOAT_EQ(d.x, x0 + 2);
        EXPECT_FLOAT_EQ(d.y, yD);
        const DrawOp& v = ops[i++];
        EXPECT_EQ(v.text, "x");
        EXPECT_FLOAT_EQ(v.x, endOf(d) + 3);
        EXPECT_FLOAT_EQ(v.y, yD);
        if (c.second) {
            const DrawOp& two = ops[i++];
            EXPECT_EQ(two.text, "2");
            // No 2-pixel gap before this square, unlike the one after the upper d.
            EXPECT_FLOAT_EQ(two.x, testsupport::afterItalic(v, two, endOf(v)));
            EXPECT_FLOAT_EQ(two.y, yD - scaled(h2, 0.1));
        }
        EXPECT_FLOAT_EQ(curX, endOf(ops.back()));
        EXPECT_EQ(curY, y0);
        EXPECT_EQ(testsupport::fontState(*canvas), (testsupport::FontState{face::body, s, false, false}));
    }
}

// Every construct of the formula layer on a scratch surface, written as PNG files at three
// times the size when PELINDOR_CONSTRUCT_PNG names a folder, to be looked at; each must
// draw without a missing glyph.
class ConstructImages : public testsupport::FormulaTest {
protected:
    // The helpers are built on this fixture and work through its canvas and cursor. The test can
    // therefore send all of them to another surface by changing those members, without building
    // new helpers.
    formula::Fractions fractions{*this};
    formula::Delimiters delimiters{*this};
    formula::Fourier fourier{*this};
    formula::Partials partials{*this};
    formula::FunctionSymbols functions{*this};
};

TEST_F(ConstructImages, DrawnWithoutAMissingGlyphAndWrittenWhenAsked)
{
    // An unset and an empty variable mean the same: no files are written, but the glyph checks
    // still run. If a folder is named and cannot be created, the test stops before drawing.
    const QString folder = qEnvironmentVariable("PELINDOR_CONSTRUCT_PNG");
    if (!folder.isEmpty()) {
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    struct Construct {
        const char* name;
        std::function<void()> draw;
    };
    const Construct constructs[] = {
        {"writers",
         [this] {
             putVar("x");
             putSkip(6);
             putVarSquared("x");
             putSkip(6);
             putVarTilde("S");
             putMinus();
             putVar("xy");
             putSkip(6);
             putUpright("cos");
             putSkip(6);
             putDelta();
             putSkip(4);
             putEpsilon();
             putSkip(4);
             putKappa();
             putSkip(4);
             putTheta();
             putSkip(4);
             putLambda();
             putSkip(4);
             putPhi();
             putSkip(6);
             putVar("e");
             putSup("n-1");
             putSkip(6);
             putVar("T");
             putSub("max");
             putFactorial();
         }},
        {"fractions",
         [this] {
             putText("y = ");
             fractions.putFrac("dy", "dx");
             putText(" = ");
             fractions.putFrac("a^2b", "x^2y");
             putText(" + ");
             fractions.putFracSmall("1", "4");
             putText(" + ");
             fractions.putFracMid("3", "4");
             putText(" + ");
             fractions.putFrac("x_1", "pi");
             putText(" + ");
             fractions.putFrac("y", "omega");
             putText(" + ");
             fractions.putFrac("", "");
         }},
        {"partial-fractions",
         [this] {
             fractions.putPartialFrac("tildeS", "x");
             putText(" = ");
             fractions.putPartialFrac("u", "theta");
             putText(" + ");
             fractions.putPartialFrac("", "x");
             putText(" + ");
             fractions.putPartialFrac("f", "phi");
             putText(" + ");
             fractions.putPartialFrac("uvw", "x");
         }},
        {"derivative-fractions",
         [this] {
             fractions.putDerivFrac("f", "x");
             putText(" + ");
             fractions.putDerivFrac("g", "t");
             putText(" + ");
             fractions.putDeriv2Frac("P", "x");
             putText(" + ");
             fractions.putDeriv2Frac("u", "x");
         }},
        {"jacobians",
         [this] {
             partials.putJacobian("u, y", "x, y");
             putText(" = ");
             partials.putJacobian("x, y, z", "r, theta, phi");
         }},
        {"held-partials",
         [this] {
             partials.putPartialHeld("S", "T", "p");
             putText(" = ");
             partials.putPartialHeld("u", "x", "y");
             putText(" + ");
             partials.putPartialHeld("W", "theta", "V");
         }},
        {"delimiters",
         [this] {
             // The position is passed in explicitly, and the skips around the contents are chosen
             // here in the sample to leave room for the delimiters.
             delimiters.putBigParenL(curX, curY);
             putSkip(14);
             fractions.putFrac("1", "2");
             putSkip(4);
             delimiters.putBigParenR(curX, curY);
             putSkip(16);
             delimiters.putBigBracketL(curX, curY, 0);
             putSkip(8);
             putVar("a");
             putSkip(4);
             delimiters.putBigBracketR(curX, curY, 0);
             putSkip(16);
             delimiters.putBigBracketL(curX, curY, 4);
             putSkip(8);
             fractions.putFrac("x", "y");
             putSkip(4);
             delimiters.putBigBracketR(curX, curY, 4);
         }},
        {"sums-and-binomials",
         [this] {
             delimiters.putSumLimits("n", "r=0");
             putSkipChars(1);
             delimiters.putBinom("n", "r");
             putSkipChars(1);
             putVar("x");
             putSup("r");
             putText(" = ");
             delimiters.putSumN0Inf();
             putSkip(8);
             delimiters.putBinom("n+1", "r");
         }},
        {"special-functions",
         [this] {
             functions.putLegendreP("n");
             putText(", ");
             functions.putHermiteH("n");
             putText(", ");
             functions.putAssocLegendreP("l'", "m'");
             putText(", ");
             functions.putAssocLegendreDeriv("l", "m");
             putText(", ");
             functions.putM2Frac("m");
             putText(", ");
             functions.putExpMinusX2();
             putText(", ");
             functions.putExpMinusX4();
             putText(", ");
             functions.putXSquared();
         }},
        {"equation-lines",
         [this] {
             functions.putConfluentEq("u");
             // The equation leaves the cursor on its own line, so the second one has to be moved
             // down by hand or it would be drawn over the first.
             curY += 2 * metrics.lineH;
             functions.putLaguerreEq("y");
         }},
        {"fourier",
         [this] {
             fourier.putFuncOf("f", "x");
             putText(" = ");
             fourier.putInv2Pi();
             putSkip(4);
             fourier.putExpIk(-1, "x");
             putText(", ");
             fourier.putInvSqrt2Pi();
             fourier.putExpIk(1, "x");
             putText(", ");
             fourier.putFuncOf("F", "k");
             putText(" = ");
             fourier.put2Pi(curX, curY);
         }},
    };
    auto drawAll = [&](const char* faces) {
        for (const Construct& c : constructs) {
            SCOPED_TRACE(c.name);
            render::Canvas scratch(675, 150);
            // A new canvas for each construct, so size and text colour have to be set on it before
            // anything is drawn.
            scratch.setFontSize(12.75f);
            scratch.setForeColor(draw.colText);
            canvas = &scratch;
            curX = 10;
            curY = 55;
            c.draw();
            // The fixture must point back to its page before the scratch canvas goes out of scope
            // at the end of this pass, or later drawing would use a destroyed object.
            canvas = &page;
            for (const DrawOp& op : scratch.displayList())
                EXPECT_FALSE(render::hasMissingGlyph(op)) << op.text.toStdString();
            if (folder.isEmpty())
                continue;
            // The face set is part of the name, so the two passes do not overwrite each other: the
            // fractions come out as fractions-bookman.png and fractions-times.png.
            const QString file = QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(c.name, faces));
            EXPECT_TRUE(scratch.toImage(3).save(file)) << file.toStdString();
        }
    };
    // Without Bookman in use this pass is left out, since its images would show the Times fallback
    // under the wrong name. The second pass hides Bookman and so runs with Times in either case.
    if (draw.bookmanState == 1)
        drawAll("bookman");
    testsupport::WithoutBookman hidden(draw);
    drawAll("times");
}

}  // namespace
