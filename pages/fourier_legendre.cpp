// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

// Problems 3.2, 3.3, 5.5 and 5.9: Fourier integrals, the Legendre recurrence and spherical harmonics.

#include "formula/delimiters.h"
#include "formula/fourier.h"
#include "formula/fractions.h"
#include "formula/functionsymbols.h"
#include "pages/scripts.h"

#include "render/canvas.h"
#include "render/numeric.h"

namespace pages {

using formula::HandBuilt;
using render::Canvas;

// Shows that the inverse transform undoes the transform. The page first writes the careless
// substitution, then renames the integration variable, swaps the order of the integrals and
// reduces the inner one to a delta function. Throughout, curX and curY are passed to the draw
// calls directly, while the put calls use them implicitly, so both kinds share one line of text.
void Scripts::p3_2()
{
    formula::Fourier fourier(*this);
    formula::Fractions fractions(*this);
    formula::Delimiters delimiters(*this);
    header();

    putNewLine();
    putText(QStringLiteral("　関数 "));
    fourier.putFuncOf(QStringLiteral("f"), QStringLiteral("x"));
    putText(QStringLiteral(" が与えられたとき，"));

    indentDown(1.5);
    fourier.putFuncOf(QStringLiteral("F"), QStringLiteral("k"));
    putText(QStringLiteral("  ＝ "));
    draw.dspIntegralInf(*canvas, curX, curY);
    // The first argument is the sign of the exponent and the second the variable beside k. The
    // transform takes -1 and its inverse +1, with the factor 1/2π on the inverse; the proof below
    // needs exactly this pairing.
    fourier.putExpIk(-1, QStringLiteral("x"));
    putSkip(8);
    fourier.putFuncOf(QStringLiteral("f"), QStringLiteral("x"));
    putSkip(8);
    putDiff(QStringLiteral("x"));

    marginDown(1.5);
    putText(QStringLiteral("を "));
    fourier.putFuncOf(QStringLiteral("f"), QStringLiteral("x"));
    putText(QStringLiteral(" のフーリエ変換 (Fourier Transform) という。"));

    putNewLine();
    putText(QStringLiteral("　このとき，逆変換は"));

    indentDown(1.5);
    fourier.putFuncOf(QStringLiteral("f"), QStringLiteral("x"));
    putText(QStringLiteral("  ＝ "));
    fourier.putInv2Pi();
    putSkip(8);
    draw.dspIntegralInf(*canvas, curX, curY);
    fourier.putExpIk(1, QStringLiteral("x"));
    putSkip(8);
    fourier.putFuncOf(QStringLiteral("F"), QStringLiteral("k"));
    putSkip(8);
    putDiff(QStringLiteral("k"));

    marginDown(1.5);
    putText(QStringLiteral("で与えられることを示せ。"));

    marginDown(1.0);
    putHeading(QStringLiteral("[解 3.2]：　"));
    putText(QStringLiteral("一方の式を他方に代入し，(3.16)，(3.4) を用いる。"));

    putNewLine();
    putText(QStringLiteral("　ただし，何も考えずにそのまま代入すると"));

    indentDown(1.5);
    fourier.putFuncOf(QStringLiteral("f"), QStringLiteral("x"));
    putText(QStringLiteral("  ＝  "));
    fourier.putInv2Pi();
    putSkip(8);
    draw.dspIntegralInf(*canvas, curX, curY);
    fourier.putExpIk(1, QStringLiteral("x"));
    putSkip(4);
    draw.dspIntegralInf(*canvas, curX, curY);
    // This display is the mistake the text warns about, and x serves on purpose both as the free
    // variable and as the integration variable. Keep it as it is: the corrected form follows a few
    // lines below.
    fourier.putExpIk(-1, QStringLiteral("x"));
    putSkip(8);
    fourier.putFuncOf(QStringLiteral("f"), QStringLiteral("x"));
    putSkip(4);
    putDiff(QStringLiteral("x"));
    putSkip(8);
    putDiff(QStringLiteral("k"));

    marginDown(1.5);
    putText(QStringLiteral("となり，行き詰まってしまうことが多い。"));

    putNewLine();
    putText(QStringLiteral("　正しくは，右辺の"));
    // The colour is a state of the canvas, so the blue lasts for the words and the variable up to
    // the matching call that puts the text colour back. Anything inserted between the two calls
    // turns blue as well.
    canvas->setForeColor(draw.colBlue);
    putText(QStringLiteral("積分変数 "));
    putVar(QStringLiteral("x"));
    canvas->setForeColor(draw.colText);
    putText(QStringLiteral(" を別の文字 "));
    putVar(QStringLiteral("y"));
    putSkip(8);
    putText(QStringLiteral("で置き換えて，"));

    indentDown(1.5);
    fourier.putFuncOf(QStringLiteral("f"), QStringLiteral("x"));
    putText(QStringLiteral("  ＝  "));
    fourier.putInv2Pi();
    putSkip(8);
    draw.dspIntegralInf(*canvas, curX, curY);
    fourier.putExpIk(1, QStringLiteral("x"));
    putSkip(4);
    draw.dspIntegralInf(*canvas, curX, curY);
    // The inner integral now runs over y, in the exponent, in f and in the differential alike. The
    // x in the outer exponent and on the left remains free, so the two can no longer be confused.
    fourier.putExpIk(-1, QStringLiteral("y"));
    putSkip(8);
    fourier.putFuncOf(QStringLiteral("f"), QStringLiteral("y"));
    putSkip(4);
    putDiff(QStringLiteral("y"));
    putSkip(8);
    putDiff(QStringLiteral("k"));

    marginDown(1.5);
    putText(QStringLiteral("と書く。積分の順序を交換して "));
    putDiff(QStringLiteral("k"));
    putText(QStringLiteral(" の積分を内側に移すと，"));

    indentDown(1.5);
    putText(QStringLiteral("右辺  "));
    // Saved before the equals sign, not after it, because the two continuation lines below begin
    // with an equals sign of their own. All three signs then stand in one column, whatever the
    // width of the words in front.
    markX1 = curX;
    putText(QStringLiteral("＝  "));
    fourier.putInv2Pi();
    putSkip(8);
    draw.dspIntegralInf(*canvas, curX, curY);
    putSkip(2);
    // The same bracket pieces on first showing as after page 1.12, which sets the gap too.
    delimiters.putBigBracketL(curX, curY, 4);
    putSkip(10);
    draw.dspIntegralInf(*canvas, curX, curY);
    putUpright(QStringLiteral("e"));
    // The exponent ik(x-y) is set in three pieces so that the minus sign can sit 1 unit lower than
    // the letters around it. The pieces must follow each other directly for the exponent to read
    // as one.
    putSup(QStringLiteral("ik(x"));
    draw.dspSuperscript(*canvas, curX, curY + 1, QStringLiteral("-"));
    putSup(QStringLiteral("y)"));
    putSkip(4);
    putDiff(QStringLiteral("k"));
    putSkip(6);
    delimiters.putBigBracketR(curX, curY, 4);
    putSkip(18);
    fourier.putFuncOf(QStringLiteral("f"), QStringLiteral("y"));
    putSkip(8);
    putDiff(QStringLiteral("y"));

    downAt(2.0, markX1);
    putText(QStringLiteral("＝  "));
    fourier.putInv2Pi();
    putSkip(8);
    draw.dspIntegralInf(*canvas, curX, curY);
    putSkip(2);
    // The bracketed integral over k equals 2π times the delta function of x-y. This 2π cancels the
    // 1/2π in front, which is why the last line carries no factor at all.
    fourier.put2Pi(curX, curY);
    putSkip(6);
    putDelta();
    putSkip(4);
    draw.putMathText(*canvas, curX, curY, QStringLiteral("(x-y)"));
    putSkip(12);
    fourier.putFuncOf(QStringLiteral("f"), QStringLiteral("y"));
    putSkip(8);
    putDiff(QStringLiteral("y"));

    downAt(1.5, markX1);
    // The delta function picks out the value of f at y = x, so the integral over y is gone and the
    // right-hand side has come back to the left-hand side.
    putText(QStringLiteral("＝  "));
    fourier.putFuncOf(QStringLiteral("f"), QStringLiteral("x"));
}

// Transforms a shifted delta function. The integral picks the value of the exponential at the
// point where the argument of the delta function vanishes, so no integration has to be shown.
void Scripts::p3_3()
{
    formula::Fourier fourier(*this);
    header();

    putNewLine();
    putText(QStringLiteral("　関数 "));
    draw.dspFOfX(*canvas, curX, curY);
    putSkip(8);
    putText(QStringLiteral("＝"));
    putSkip(8);
    // The delta function is drawn by passing "d" to the symbol call at the cursor. The same call
    // is repeated inside the integral, and both must match for the reader to recognise the
    // function.
    draw.dspSymbolItalic(*canvas, curX, curY, QStringLiteral("d"));
    putSkip(4);
    putText(QStringLiteral("("));
    putSkip(2);
    putVar(QStringLiteral("x"));
    putMinus();
    putVar(QStringLiteral("a"));
    putSkip(2);
    putText(QStringLiteral(")"));
    putText(QStringLiteral(" のフーリエ変換を求めよ。"));

    marginDown(1.5);
    putHeading(QStringLiteral("[解 3.3]："));

    indentDown(1.5);
    putVar(QStringLiteral("F"));
    putSkip(2);
    putText(QStringLiteral("("));
    putVar(QStringLiteral("k"));
    putText(QStringLiteral(")  ＝  "));
    draw.dspIntegralInf(*canvas, curX, curY);
    putSkip(2);
    fourier.putExpIk(-1, QStringLiteral("x"));
    putSkip(8);
    draw.dspSymbolItalic(*canvas, curX, curY, QStringLiteral("d"));
    putSkip(4);
    putText(QStringLiteral("("));
    putSkip(2);
    putVar(QStringLiteral("x"));
    putMinus();
    putVar(QStringLiteral("a"));
    putSkip(2);
    putText(QStringLiteral(")"));
    putSkip(10);
    putDiff(QStringLiteral("x"));
    putText(QStringLiteral("  ＝  "));
    // Same kernel as under the integral, with x replaced by a. For a = 0 it becomes 1, so a delta
    // function at the origin has a constant transform.
    fourier.putExpIk(-1, QStringLiteral("a"));
}

// States the generating function and its derivative by t, then asks for the three-term recurrence.
// The solution is split into three methods that run one after another and carry on from the row
// the previous one left, so they cannot be reordered or called alone. Both fractions here are
// hand-built: the bar comes first, the rest of the row next, and the parts above and below the bar
// last.
void Scripts::p5_5()
{
    formula::FunctionSymbols functions(*this);
    formula::Fractions fractions(*this);
    formula::Delimiters delimiters(*this);
    header();

    putNewLine();
    putText(QStringLiteral("　ルジャンドル多項式 "));
    functions.putLegendreP(QStringLiteral("n"));
    putText(QStringLiteral(" の母関数"));

    putSkipLines(1.5);
    // Two characters further right than the far column, where the display would run into the tag.
    curX = chars(2.0, metrics.indentFar);
    putText(QStringLiteral("(5.38)"));
    // The equation number went out first at the far right, so the cursor returns to the first
    // indent on the same row before the formula begins.
    curX = metrics.indents[0];
    putVar(QStringLiteral("g"));
    putSkip(4);
    putText(QStringLiteral("("));
    putVar(QStringLiteral("t, x"));
    putText(QStringLiteral(")  ≡  "));
    // Left edge of the bar. The numerator, the radicand and the radical sign are placed from it
    // later, when the cursor is already far to the right behind the sum.
    markX1 = curX;
    HandBuilt generating = handFraction();
    generating.bar();
    fractions.putBar(fractions.pieces(8), 6, 16);
    generating.end();
    putText(QStringLiteral("  ＝  "));
    delimiters.putSumN0Inf();
    putSkipChars(1.5);
    functions.putLegendreP(QStringLiteral("n"));
    putSkip(8);
    putVar(QStringLiteral("t"));
    putSkip(2);
    putSup(QStringLiteral("n"));
    // Numerator at a fixed offset from the bar start.
    generating.numerator();
    // A local x keeps curX out of this. The half-line rise is likewise passed as an argument, so
    // curY stays on the row of the bar and the denominator can measure its own step from there.
    float x = chars(4.5, markX1);
    draw.dspBodyText(*canvas, x, lines(-0.5, curY), QStringLiteral("1"));
    generating.denominator();
    HandBuilt root = handRadical();
    root.radicand();
    // The radicand starts 1.2 characters in from the bar's left edge, which leaves room for the
    // radical sign drawn at markX1 afterwards. curY remains 0.7 of a line below the bar, so the
    // sign, its overbar and the next paragraph all count from that lower row.
    downAt(0.7, chars(1.2, markX1));
    putText(QStringLiteral("1"));
    putMinus();
    putText(QStringLiteral("2"));
    putSkip(4);
    putVar(QStringLiteral("t"));
    putSkip(6);
    putVar(QStringLiteral("x"));
    putText(QStringLiteral(" + "));
    putVar(QStringLiteral("t"));
    x = curX + 1;
    draw.dspSuperscript(*canvas, x, curY + 1, QStringLiteral("2"));
    // The radical sign, raised by a short stroke into an overbar longer than its own.
    root.sign();
    draw.dspRadical(*canvas, markX1, curY, 0);
    root.bar();
    // This stroke states its own starting point and goes 3 units up. The next one gives no
    // starting point, so it continues from the end of this one and draws the horizontal overbar;
    // nothing may be drawn between the two.
    canvas->line(Canvas::FirstPointGiven | Canvas::SecondIsOffset | Canvas::ColourGiven, markX1 - 1, curY, 0, -3,
                 draw.colGrey);
    canvas->line(Canvas::SecondIsOffset | Canvas::ColourGiven, 0, 0, chars(10.5), 0,
                 draw.colGrey);
    root.end();
    generating.end();

    marginDown(1.2);
    putText(QStringLiteral("を，パラメータ "));
    putVar(QStringLiteral("t"));
    putText(QStringLiteral(" について偏微分すると"));

    downAt(1.5, chars(2.0, metrics.indentFar));
    putText(QStringLiteral("(5.50)"));
    curX = metrics.indents[0];
    fractions.putPartialFrac(QStringLiteral("g"), QStringLiteral("t"));
    putText(QStringLiteral("  ＝  "));
    // The mark is set again here, since its earlier value belonged to the generating function and
    // that fraction is finished.
    markX1 = curX;
    HandBuilt quotient = handFraction();
    quotient.bar();
    fractions.putBar(fractions.pieces(8) - 9, 4, 21);
    quotient.end();
    // g multiplies the whole fraction, so it is drawn beside the bar while the cursor is still on
    // the main row. The parts above and below follow after the sum is complete.
    putVar(QStringLiteral(" g"));
    putText(QStringLiteral("  ＝  "));
    delimiters.putSumN0Inf();
    putSkipChars(1.5);
    putVar(QStringLiteral("n"));
    putSkip(8);
    functions.putLegendreP(QStringLiteral("n"));
    putSkip(8);
    putVar(QStringLiteral("t"));
    putSkip(2);
    putSup(QStringLiteral("n-1"));
    quotient.numerator();
    // Unlike the numerator of the generating function, this one moves the cursor itself, half a
    // line up. The 1.1 of the denominator is then counted from the raised row, which puts it 1.1 -
    // 0.5 = 0.6 of a line below the bar.
    downAt(-0.5f, chars(3.0, markX1));
    putVar(QStringLiteral("x"));
    putMinus();
    // Differentiating the inverse square root gives (x - t) over the radicand to the power 3/2.
    // One inverse square root is split off as g, so the denominator below carries no radical.
    putVar(QStringLiteral("t"));
    quotient.denominator();
    downAt(1.1, chars(0.5, markX1));
    putText(QStringLiteral("1"));
    putMinus();
    putText(QStringLiteral("2"));
    putSkip(4);
    putVar(QStringLiteral("t"));
    putSkip(6);
    putVar(QStringLiteral("x"));
    putText(QStringLiteral(" + "));
    putVarSquared(QStringLiteral("t"));
    quotient.end();

    marginDown(1.2);
    putText(QStringLiteral("が得られる。これを用いて，3 項間漸化式"));

    downAt(1.2, chars(3.0, metrics.indentFar));
    putText(QStringLiteral("(5.47)"));
    curX = metrics.indents[0];
    putText(QStringLiteral("("));
    // A check at n = 1: the left side is 3x times x, and the right side is 2 P_2 + P_0 = (3x² - 1)
    // + 1, which agrees.
    putText(QStringLiteral("2"));
    putVar(QStringLiteral("n"));
    putText(QStringLiteral("+1)"));
    putSkip(6);
    putVar(QStringLiteral("x"));
    putSkip(6);
    functions.putLegendreP(QStringLiteral("n"));
    putText(QStringLiteral("  =  "));
    putText(QStringLiteral("("));
    putVar(QStringLiteral("n"));
    putText(QStringLiteral("+1)"));
    putSkip(6);
    functions.putLegendreP(QStringLiteral("n+1"));
    putText(QStringLiteral("  +  "));
    putVar(QStringLiteral("n"));
    putSkip(8);
    functions.putLegendreP(QStringLiteral("n-1"));

    marginDown(1.2);
    putText(QStringLiteral("を導け。"));

    p5_5SubstituteTheSeries();
    p5_5ShiftTheIndex();
    p5_5EquateTheCoefficients();
}

// Clears the denominator, puts the series in for g and multiplies out. The first display keeps the
// factors in brackets and the second has one sum for each product, with powers t^n, t^(n+1) and
// t^(n-1) still mixed.
void Scripts::p5_5SubstituteTheSeries()
{
    formula::FunctionSymbols functions(*this);
    formula::Delimiters delimiters(*this);
    marginDown(1.5);
    putHeading(QStringLiteral("[解 5.5]："));
    putText(QStringLiteral("　(5.50) の分母を払い，"));
    putVar(QStringLiteral(" g "));
    putText(QStringLiteral("に (5.38) を代入すると，"));

    indentDown(1.5);
    putText(QStringLiteral("("));
    putSkip(2);
    putVar(QStringLiteral("x"));
    putMinus();
    putVar(QStringLiteral("t"));
    putSkip(4);
    putText(QStringLiteral(")"));
    putSkip(10);
    delimiters.putSumN0Inf();
    putSkipChars(1.5);
    functions.putLegendreP(QStringLiteral("n"));
    putSkip(8);
    putVar(QStringLiteral("t"));
    putSkip(2);
    putSup(QStringLiteral("n"));
    putText(QStringLiteral("  ＝  ("));
    putText(QStringLiteral("1"));
    putMinus();
    putText(QStringLiteral("2"));
    putSkip(4);
    putVar(QStringLiteral("t"));
    putSkip(6);
    putVar(QStringLiteral("x"));
    putText(QStringLiteral(" + "));
    putVarSquared(QStringLiteral("t"));
    putSkip(4);
    putText(QStringLiteral(")  "));
    delimiters.putSumN0Inf();
    putSkipChars(1.5);
    putVar(QStringLiteral("n"));
    putSkip(8);
    functions.putLegendreP(QStringLiteral("n"));
    putSkip(8);
    putVar(QStringLiteral("t"));
    putSkip(2);
    putSup(QStringLiteral("n-1"));

    marginDown(2.2);
    // Five sums have to share one row, so the font is reduced to 0.8 of the base size. The size is
    // a state of the canvas and is set back after the last term; without that the following text
    // would stay small.
    canvas->setFontSize(render::scaled(metrics.baseFontSize, 0.8));
    putVar(QStringLiteral("x"));
    putSkip(3);
    delimiters.putSumN0Inf();
    putSkip(6);
    functions.putLegendreP(QStringLiteral("n"));
    putSkip(3);
    putVar(QStringLiteral("t"));
    putSup(QStringLiteral("n"));
    putMinus();
    delimiters.putSumN0Inf();
    putSkip(6);
    functions.putLegendreP(QStringLiteral("n"));
    putSkip(2);
    putVar(QStringLiteral("t"));
    putSup(QStringLiteral("n+1"));
    // Two sums come from x - t on the left and three from 1 - 2tx + t² on the right. Multiplying
    // t^(n-1) by t or t² gives the t^n and t^(n+1) that appear in the second and third of these.
    putText(QStringLiteral(" ＝ "));
    delimiters.putSumN0Inf();
    putSkip(6);
    putVar(QStringLiteral("n"));
    putSkip(2);
    functions.putLegendreP(QStringLiteral("n"));
    putSkip(2);
    putVar(QStringLiteral("t"));
    putSup(QStringLiteral("n-1"));
    putMinus();
    putText(QStringLiteral("2"));
    putSkip(4);
    putVar(QStringLiteral("x"));
    putSkip(4);
    delimiters.putSumN0Inf();
    putSkip(6);
    putVar(QStringLiteral("n"));
    putSkip(2);
    functions.putLegendreP(QStringLiteral("n"));
    putSkip(2);
    putVar(QStringLiteral("t"));
    putSup(QStringLiteral("n"));
    putText(QStringLiteral(" + "));
    delimiters.putSumN0Inf();
    putSkip(6);
    putVar(QStringLiteral("n"));
    putSkip(2);
    functions.putLegendreP(QStringLiteral("n"));
    putSkip(2);
    putVar(QStringLiteral("t"));
    putSup(QStringLiteral("n+1"));
    canvas->setFontSize(metrics.baseFontSize);
}

// Rewrites the five sums so that each runs over t^n. A term in t^(n+1) has its index lowered by
// one and a term in t^(n-1) has it raised by one, while the terms already in t^n are copied
// unchanged.
void Scripts::p5_5ShiftTheIndex()
{
    formula::FunctionSymbols functions(*this);
    formula::Delimiters delimiters(*this);
    marginDown(1.8);
    putText(QStringLiteral("　ここで "));
    putVar(QStringLiteral("t"));
    putText(QStringLiteral(" のべきがそろうように和の添字をずらすと･･･，"));

    marginDown(1.8);
    // Smaller still than the row before, because the shifted coefficients (n+1) and (n-1) add
    // width. The base size is restored at the end here too.
    canvas->setFontSize(render::scaled(metrics.baseFontSize, 0.76));
    putVar(QStringLiteral("x"));
    putSkip(4);
    delimiters.putSumN0Inf();
    putSkip(6);
    functions.putLegendreP(QStringLiteral("n"));
    putSkip(3);
    putVar(QStringLiteral("t"));
    putSup(QStringLiteral("n"));
    putMinus();
    // The limits are given explicitly because this sum starts at 1: replacing n by n-1 in a sum
    // from 0 moves the lower limit up by one. The upper limit stays infinite, and U+221E is the
    // infinity sign.
    draw.dspSigmaLimits(*canvas, curX, curY, QStringLiteral("n=1"), QString(QChar(0x221E)));
    putSkip(6);
    functions.putLegendreP(QStringLiteral("n-1"));
    putSkip(2);
    putVar(QStringLiteral("t"));
    putSup(QStringLiteral("n"));
    putSkip(4);
    putText(QStringLiteral("="));
    putSkip(4);
    // Raising the index would make this sum start at -1, but the term it would add carries the
    // factor n+1 = 0. It can therefore start at 0 like the unshifted sums.
    delimiters.putSumN0Inf();
    putSkip(6);
    putText(QStringLiteral("("));
    putVar(QStringLiteral("n"));
    putText(QStringLiteral("+1)"));
    putSkip(2);
    functions.putLegendreP(QStringLiteral("n+1"));
    putSkip(2);
    putVar(QStringLiteral("t"));
    putSup(QStringLiteral("n"));
    // Takes back 4 units after the exponent so that the minus sign does not stand too far from it
    // on this crowded row.
    putSkip(-4);
    putMinus();
    putText(QStringLiteral("2"));
    putSkip(2);
    putVar(QStringLiteral("x"));
    putSkip(4);
    delimiters.putSumN0Inf();
    putSkip(6);
    putVar(QStringLiteral("n"));
    putSkip(2);
    functions.putLegendreP(QStringLiteral("n"));
    putSkip(2);
    putVar(QStringLiteral("t"));
    putSup(QStringLiteral("n"));
    putSkip(2);
    putText(QStringLiteral("+"));
    putSkip(2);
    draw.dspSigmaLimits(*canvas, curX, curY, QStringLiteral("n=1"), QString(QChar(0x221E)));
    putSkip(6);
    putText(QStringLiteral("("));
    putVar(QStringLiteral("n"));
    putText(QStringLiteral("-1)"));
    putSkip(2);
    functions.putLegendreP(QStringLiteral("n-1"));
    putSkip(2);
    putVar(QStringLiteral("t"));
    putSup(QStringLiteral("n"));
    canvas->setFontSize(metrics.baseFontSize);
}

// Reads off the coefficient of t^n on both sides and prints the result, which is the recurrence
// before like terms are collected.
void Scripts::p5_5EquateTheCoefficients()
{
    formula::FunctionSymbols functions(*this);
    marginDown(1.7);
    putText(QStringLiteral("　･･･ 両辺の "));
    putVar(QStringLiteral("t"));
    putSup(QStringLiteral("n"));
    putText(QStringLiteral(" の係数を等しいとおくと，(5.47) と同値な次式を得る。"));

    // Moving -2xnP_n to the left and -P_(n-1) to the right gives (2n+1)xP_n = (n+1)P_(n+1) +
    // nP_(n-1). At n = 0 the sums starting at 1 contribute nothing, and the recurrence agrees,
    // since its last term has the factor 0 and leaves xP_0 = P_1.
    downAt(1.3, chars(2.0, marginX));
    putVar(QStringLiteral("x"));
    putSkip(8);
    functions.putLegendreP(QStringLiteral("n"));
    putMinus();
    putSkip(4);
    functions.putLegendreP(QStringLiteral("n-1"));
    putText(QStringLiteral(" ＝ "));
    putSkip(4);
    putText(QStringLiteral("("));
    putVar(QStringLiteral("n"));
    putText(QStringLiteral("+1)"));
    putSkip(2);
    functions.putLegendreP(QStringLiteral("n+1"));
    putMinus();
    putText(QStringLiteral("2"));
    putSkip(4);
    putVar(QStringLiteral("x"));
    putSkip(4);
    putVar(QStringLiteral("n"));
    putSkip(4);
    functions.putLegendreP(QStringLiteral("n"));
    putText(QStringLiteral(" + "));
    putSkip(8);
    putText(QStringLiteral("("));
    putVar(QStringLiteral("n"));
    putText(QStringLiteral("-1)"));
    putSkip(2);
    functions.putLegendreP(QStringLiteral("n-1"));
}

// Lists the three functions for l = 1, each as a factor 1/√(2π), a radical built by hand around a
// fraction, and the angular part. The three blocks repeat the same steps with different numbers,
// so a change to the radical's shape has to be made in all of them.
void Scripts::p5_9()
{
    formula::Fourier fourier(*this);
    formula::Fractions fractions(*this);
    header();

    putNewLine();
    putText(QStringLiteral("　"));
    putVar(QStringLiteral("l ="));
    putSkip(2);
    putText(QStringLiteral("1 のときの球面調和関数 "));
    putVar(QStringLiteral("Y"));
    putSub(QStringLiteral("lm"));
    putText(QStringLiteral("("));
    putTheta();
    putVar(QStringLiteral(", "));
    putPhi();
    putText(QStringLiteral(") の具体形を書き下せ。"));

    marginDown(1.5);
    putHeading(QStringLiteral("[解 5.9]："));

    indentDown(1.5);
    putVar(QStringLiteral("Y"));
    putSub(QStringLiteral("11"));
    putText(QStringLiteral("("));
    putTheta();
    putVar(QStringLiteral(", "));
    putPhi();
    putSkip(2);
    putText(QStringLiteral(") = － "));
    // This factor normalises the part in phi, because its square integrated over a full turn gives
    // 1. The radical after it belongs to theta alone: 3/4 times the integral of sin³θ from 0 to π,
    // which is 4/3, is again 1.
    fourier.putInvSqrt2Pi();
    // A radical tall enough for the fraction: strokes from the end of the sign's own overbar.
    HandBuilt root11 = handRadical();
    root11.sign();
    // The sign is set 14 units below the row to make room for a fraction under the bar.
    draw.dspRadical(*canvas, curX, curY + 14, 0);
    root11.bar();
    canvas->line(Canvas::SecondIsOffset, 0, 0, -1, 0);
    // Climbs 24 units while moving 5 to the right, up to the height of the new overbar, which then
    // runs 2.5 characters across. None of these strokes gives a starting point, so each begins
    // where the last ended; drawing the fraction first would make them start from the wrong place.
    canvas->line(Canvas::SecondIsOffset, 0, 0, 5, -24);
    canvas->line(Canvas::SecondIsOffset, 0, 0, chars(2.5), 0);
    root11.radicand();
    // The fraction is drawn last, with 8 units between it and the slanted stroke. A wider fraction
    // would also need a longer overbar.
    putSkip(8);
    fractions.putFrac(QStringLiteral("3"), QStringLiteral("4"));
    root11.end();
    putSkip(10);
    putSin();
    putSkip(2);
    putTheta();
    putSkipChars(1.0);
    putUpright(QStringLiteral("e"));
    putSup(QStringLiteral("iphi"));

    indentDown(2.0);
    putVar(QStringLiteral("Y"));
    putSub(QStringLiteral("10"));
    putText(QStringLiteral("("));
    putTheta();
    putVar(QStringLiteral(", "));
    putPhi();
    putSkip(2);
    putText(QStringLiteral(") = "));
    fourier.putInvSqrt2Pi();
    HandBuilt root10 = handRadical();
    root10.sign();
    draw.dspRadical(*canvas, curX, curY + 14, 0);
    root10.bar();
    canvas->line(Canvas::SecondIsOffset, 0, 0, -1, 0);
    canvas->line(Canvas::SecondIsOffset, 0, 0, 5, -24);
    canvas->line(Canvas::SecondIsOffset, 0, 0, chars(2.5), 0);
    root10.radicand();
    putSkip(8);
    // The value is 3/2 here, not 3/4, because cos²θ sinθ integrates to 2/3. Combined with 1/√(2π)
    // the prefactor is √(3/(4π)), against √(3/(8π)) for the two functions with sinθ.
    fractions.putFrac(QStringLiteral("3"), QStringLiteral("2"));
    root10.end();
    putSkip(10);
    putCos();
    putSkip(2);
    putTheta();

    indentDown(2.0);
    putVar(QStringLiteral("Y"));
    putSub(QStringLiteral("1，"));
    // The full-width comma takes up more room than its mark, so 8 units are taken back before the
    // second index.
    putSkip(-8);
    // The index -1 is drawn in two steps, with its minus sign raised 2 units above the position
    // used for the digit that follows.
    draw.dspSubscript(*canvas, curX, curY - 2, QStringLiteral("-"));
    putSub(QStringLiteral("1"));
    putText(QStringLiteral("("));
    putTheta();
    putVar(QStringLiteral(", "));
    putPhi();
    putSkip(2);
    // No minus sign here, in contrast to the first function: the two differ in this sign and in
    // the sign of the exponent, and agree in everything else.
    putText(QStringLiteral(") = "));
    fourier.putInvSqrt2Pi();
    HandBuilt root1m1 = handRadical();
    root1m1.sign();
    draw.dspRadical(*canvas, curX, curY + 14, 0);
    root1m1.bar();
    canvas->line(Canvas::SecondIsOffset, 0, 0, 5, -24);
    canvas->line(Canvas::SecondIsOffset, 0, 0, chars(2.5), 0);
    root1m1.radicand();
    putSkip(8);
    fractions.putFrac(QStringLiteral("3"), QStringLiteral("4"));
    root1m1.end();
    putSkip(10);
    putSin();
    putSkip(2);
    putTheta();
    putSkipChars(1.0);
    putUpright(QStringLiteral("e"));
    putSup(QStringLiteral("-iphi"));
}

}  // namespace pages
