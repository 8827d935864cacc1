// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

// Problems 6.1, 6.4, 7.9, 7.10, 7.11, 7.12 and 7.13: confluent hypergeometric and Laguerre equations, integrals by Beta and Gamma functions.

#include "formula/delimiters.h"
#include "formula/fourier.h"
#include "formula/fractions.h"
#include "formula/functionsymbols.h"
#include "pages/scripts.h"

#include "render/canvas.h"
#include "render/numeric.h"

namespace pages {

using formula::HandBuilt;

// Lays out the page from top to bottom as one sequence of drawing calls. Each call draws at the
// cursor curX, curY, so the order of statements is the order on the page. The mark fields used
// below are not locals: they hold saved cursor positions, and each must be set before the code
// that returns to it.
void Scripts::p6_1()
{
    // The helpers are built on this Scripts object and their put calls take no coordinates, so
    // they share its cursor. That is why their calls can be mixed freely with putText and putVar
    // in one line of output.
    formula::FunctionSymbols functions(*this);
    formula::Fourier fourier(*this);
    formula::Fractions fractions(*this);
    formula::Delimiters delimiters(*this);
    header();
    putText(QStringLiteral("　合流型超幾何微分方程式"));

    putSkipLines(1.5);
    functions.putConfluentEq(QStringLiteral("f"));

    marginDown(1.5);
    putText(QStringLiteral("に対して，変数変換"));

    downAt(1.2, metrics.indentFar);
    putText(QStringLiteral("(6.9)"));
    curX = metrics.indents[0];
    fourier.putFuncOf(QStringLiteral("f"), QStringLiteral("x"));
    putText(QStringLiteral("  =  "));
    putVar(QStringLiteral("x"));
    putSup(QStringLiteral("1-c"));
    putSkip(6);
    fourier.putFuncOf(QStringLiteral("u"), QStringLiteral("x"));

    marginDown(1.2);
    putText(QStringLiteral("を行うと，関数 "));
    fourier.putFuncOf(QStringLiteral("u"), QStringLiteral("x"));
    putText(QStringLiteral(" もまた同じ形の微分方程式"));

    indentDown(1.5);
    // The new equation has the confluent form again, with c replaced by 2-c and a by a+1-c. With a
    // = 1 and c = 1/2 both become 3/2, so the coefficients are (3/2 - x) on the first derivative
    // and -3/2 on u.
    putVar(QStringLiteral("x"));
    putSkip(8);
    fractions.putDeriv2Frac(QStringLiteral("u"), QStringLiteral("x"));
    putText(QStringLiteral("  ＋  ("));
    putSkip(3);
    putText(QStringLiteral("2"));
    putMinus();
    putVar(QStringLiteral("c"));
    putMinus();
    putVar(QStringLiteral("x"));
    putSkip(3);
    putText(QStringLiteral(") "));
    fractions.putDerivFrac(QStringLiteral("u"), QStringLiteral("x"));
    putText(QStringLiteral("  －  ("));
    putSkip(3);
    putVar(QStringLiteral("a"));
    putSkip(2);
    putText(QStringLiteral("+"));
    putSkip(2);
    putText(QStringLiteral("1"));
    putMinus();
    putVar(QStringLiteral("c"));
    putSkip(3);
    putText(QStringLiteral(") "));
    putSkip(4);
    putVar(QStringLiteral("u"));
    putText(QStringLiteral("  ＝  0"));

    marginDown(1.5);
    putText(QStringLiteral("に従うことを示せ。"));

    marginDown(1.5);
    putHeading(QStringLiteral("[解 6.1]："));
    putText(QStringLiteral("　(6.9) を "));
    putVar(QStringLiteral("x"));
    putText(QStringLiteral(" で微分すると，"));

    indentDown(1.5);
    // Saves the baseline of this row. Numerator and denominator are placed relative to it, and the
    // next row is measured from it, so it has to be taken before curY moves.
    markY0 = curY;
    fractions.putDerivFrac(QStringLiteral("f"), QStringLiteral("x"));
    putSkipChars(1.4);
    putText(QStringLiteral("＝"));
    putSkipChars(1);
    fractions.putFrac(QStringLiteral("d"), QStringLiteral("dx"));
    putSkip(3);
    putText(QStringLiteral("("));
    putSkip(4);
    putVar(QStringLiteral("x"));
    putSup(QStringLiteral("1-c"));
    putSkip(4);
    putVar(QStringLiteral("u"));
    putSkip(3);
    putText(QStringLiteral(")"));
    putText(QStringLiteral("  =  "));
    putVar(QStringLiteral("x"));
    putSup(QStringLiteral("1-c"));
    putSkip(6);
    delimiters.putBigParenL(curX, curY);
    putSkipChars(1);
    fractions.putDerivFrac(QStringLiteral("u"), QStringLiteral("x"));
    putSkipChars(1);
    putText(QStringLiteral("＋"));
    putSkipChars(0.8);
    // Saves the left end of the fraction (1-c)/x. By the time its numerator and denominator are
    // drawn, the cursor has passed the closing parenthesis.
    markX0 = curX;
    // The fraction is drawn in two passes: the bar goes in with the running line, and the parts
    // above and below it follow once the rest of the row is finished. The HandBuilt calls say
    // which part comes next but take no coordinates, so the cursor must still be set by hand after
    // each of them.
    HandBuilt oneMinusC = handFraction();
    oneMinusC.bar();
    fractions.putBar(fractions.pieces(3) - 4, 0, 3);
    // Closes the bar pass before u and the parenthesis are drawn, because these belong to the row
    // and not to the fraction. The object is taken up again below with numerator().
    oneMinusC.end();
    putSkip(6);
    putVar(QStringLiteral("u"));
    putSkip(4);
    delimiters.putBigParenR(curX, curY);
    oneMinusC.numerator();
    // Both coordinates are set from the marks, not from the current cursor. The same is done for
    // the denominator, whose larger x offset, 19 against 2, puts the single x under the middle of
    // the wider 1-c.
    curX = markX0 + 2;
    curY = markY0 - 11;
    putText(QStringLiteral("1"));
    putMinus();
    putVar(QStringLiteral("c"));
    oneMinusC.denominator();
    curX = markX0 + 19;
    curY = markY0 + 10;
    putVar(QStringLiteral("x"));
    oneMinusC.end();

    // The cursor is still at the denominator, so it is put back to the indent and the old baseline
    // before moving down. Without this the 2.2 lines would be counted from 10 units too low.
    curX = metrics.indents[0];
    curY = markY0;
    putSkipLines(2.2);
    markY0 = curY;
    fractions.putDeriv2Frac(QStringLiteral("f"), QStringLiteral("x"));
    putText(QStringLiteral("  ＝  "));
    putVar(QStringLiteral("x"));
    putSup(QStringLiteral("1-c"));
    putSkip(4);
    delimiters.putBigParenL(curX, curY);
    putSkipChars(1);
    fractions.putDeriv2Frac(QStringLiteral("u"), QStringLiteral("x"));
    putText(QStringLiteral("  ＋  "));
    // Two fractions share this row, so each left end gets its own mark. The first, 2(1-c)/x,
    // collects the two equal cross terms of the product rule; the second, (1-c)(-c)/x², comes from
    // differentiating x^(1-c) twice.
    markX1 = curX;
    HandBuilt first = handFraction();
    first.bar();
    fractions.putBar(fractions.pieces(5) - chars(0.5), 0, 9);
    first.end();
    putSkip(8);
    fractions.putDerivFrac(QStringLiteral("u"), QStringLiteral("x"));
    putText(QStringLiteral("  ＋  "));
    markX2 = curX;
    HandBuilt second = handFraction();
    second.bar();
    fractions.putBar(fractions.pieces(6), 0, 10);
    second.end();
    putSkip(4);
    putVar(QStringLiteral("u"));
    putSkip(4);
    delimiters.putBigParenR(curX, curY);
    // Both numerators are drawn first and then both denominators, so the output runs along the
    // upper level and then along the lower one. The part calls on first and second keep the
    // interleaved pieces assigned to the right fraction.
    first.numerator();
    curX = markX1 + 2;
    curY = markY0 - 12;
    putText(QStringLiteral("2"));
    putSkip(4);
    putText(QStringLiteral("("));
    putSkip(2);
    putText(QStringLiteral("1"));
    putMinus();
    putVar(QStringLiteral("c"));
    putSkip(2);
    putText(QStringLiteral(")"));
    second.numerator();
    // Only x is set here: the second numerator takes over the height chosen for the first, markY0
    // - 12. Moving or reordering the first numerator therefore moves this one too.
    curX = markX2;
    putText(QStringLiteral("("));
    putSkip(2);
    putText(QStringLiteral("1"));
    putMinus();
    putVar(QStringLiteral("c"));
    putSkip(2);
    putText(QStringLiteral(")"));
    putSkip(2);
    putText(QStringLiteral("("));
    putUpright(QStringLiteral("-"));
    putVar(QStringLiteral("c"));
    putText(QStringLiteral(")"));
    first.denominator();
    curX = chars(3.0, markX1);
    curY = markY0 + 11;
    putVar(QStringLiteral("x"));
    first.end();
    second.denominator();
    curX = chars(4.0, markX2);
    // This denominator sits at 15 below the baseline, not at the 11 used for the plain x, so its
    // height is set separately and not carried over.
    curY = markY0 + 15;
    functions.putXSquared();
    second.end();

    // Returns to the margin and the row's baseline, since the last denominator left the cursor
    // below the line.
    curX = marginX;
    curY = markY0;
    putSkipLines(1.8);
    // On substitution the terms in u/x cancel: x f'' gives -c(1-c)/x and (c-x) f' gives +c(1-c)/x.
    // What remains is the coefficient (2-c-x) of the first derivative and -(a+1-c) of u, as stated
    // above.
    putText(QStringLiteral("これらを (6.6) に代入すればよい。"));
}

// The answer comes from matching coefficients: the Laguerre equation is the confluent one with c =
// 1 and a = -n. As F equals 1 at x = 0, the condition L_n(0) = n! fixes the constant factor. This
// page has no hand-built fractions and needs no marks.
void Scripts::p6_4()
{
    formula::FunctionSymbols functions(*this);
    header();
    putText(QStringLiteral("　ラゲールの微分方程式"));

    putSkipLines(1.5);
    functions.putLaguerreEq(QStringLiteral("f"));

    marginDown(1.5);
    putText(QStringLiteral("は，合流型超幾何微分方程式"));

    putSkipLines(1.5);
    functions.putConfluentEq(QStringLiteral("f"));

    marginDown(1.5);
    putText(QStringLiteral("の特別な場合である。このことを用いて，ラゲール多項式 "));
    putVar(QStringLiteral("L"));
    putSub(QStringLiteral("n"));
    draw.dspArgX(*canvas, curX, curY);
    putText(QStringLiteral(" を"));

    putNewLine();
    putText(QStringLiteral("クンマー関数 "));
    putVar(QStringLiteral("F"));
    putSkip(2);
    putText(QStringLiteral("("));
    putSkip(2);
    putVar(QStringLiteral("a, c ; x"));
    putSkip(2);
    putText(QStringLiteral(") で表せ。"));
    putText(QStringLiteral("ただし，定数因子は"));

    indentDown(1.2);
    putVar(QStringLiteral("L"));
    putSub(QStringLiteral("n"));
    putText(QStringLiteral("(0)  =  "));
    putVar(QStringLiteral("n"));
    putFactorial();

    marginDown(1.2);
    putText(QStringLiteral("となることに注意して定めよ。"));

    marginDown(1.5);
    putHeading(QStringLiteral("[解 6.4]："));
    putText(QStringLiteral("　"));

    indentDown(1.5);
    // With a = -n the series ends after the power n, so the result is a polynomial. For n = 2 it
    // is 2!(1 - 2x + x²/2) = 2 - 4x + x², which is 2 at x = 0 as the condition asks.
    putVar(QStringLiteral("L"));
    putSub(QStringLiteral("n"));
    draw.dspArgX(*canvas, curX, curY);
    putText(QStringLiteral("  =  "));
    putVar(QStringLiteral("n"));
    putFactorial();
    putSkip(6);
    putVar(QStringLiteral("F"));
    putSkip(1);
    putText(QStringLiteral("("));
    putSkip(2);
    // The argument list is split because the sign and the digit go through putText while the
    // letters go through putVar. Joining the pieces into one string would draw all of them in the
    // same style.
    putText(QStringLiteral("-"));
    putVar(QStringLiteral("n, "));
    putText(QStringLiteral("1"));
    putSkip(2);
    putVar(QStringLiteral("; x"));
    putSkip(2);
    putText(QStringLiteral(")"));
}

// Reduces the integral to a Gamma function by substituting u = x⁴, then shows the steps as rows
// aligned on their equals signs.
void Scripts::p7_9()
{
    formula::FunctionSymbols functions(*this);
    formula::Fractions fractions(*this);
    header();

    indentDown(1.5);
    putText(QStringLiteral("定積分 "));
    putVar(QStringLiteral("I"));
    putSub(QStringLiteral("1"));
    putText(QStringLiteral("  ＝  "));
    draw.dspIntegralInf(*canvas, curX, curY);
    putSkip(4);
    functions.putExpMinusX4();
    putSkip(4);
    putDiff(QStringLiteral("x"));
    putSkip(4);
    putText(QStringLiteral("を求めよ。"));

    marginDown(1.5);
    putHeading(QStringLiteral("[解 7.9]："));
    putSkipChars(1);
    putVar(QStringLiteral("x"));
    putSup(QStringLiteral("4"));
    putText(QStringLiteral(" = "));
    putVar(QStringLiteral("u"));
    putText(QStringLiteral(" とおくと，"));
    putVar(QStringLiteral("x"));
    putText(QStringLiteral(" = "));
    putVar(QStringLiteral("u"));
    putSup(QStringLiteral("1/4"));
    putText(QStringLiteral("，"));
    putDiff(QStringLiteral("x"));
    putSkip(8);
    putText(QStringLiteral("="));
    putSkip(8);
    // Differentiating x = u^(1/4) gives the factor 1/4 and the exponent 1/4 - 1 = -3/4.
    draw.dspOneOver(*canvas, curX, curY, QStringLiteral("4"));
    putSkip(4);
    putVar(QStringLiteral("u"));
    putSup(QStringLiteral("-3/4"));
    putSkip(4);
    putDiff(QStringLiteral("u"));
    putText(QStringLiteral(" であるから，"));

    indentDown(1.5);
    putVar(QStringLiteral("I"));
    putSub(QStringLiteral("1"));
    // Remembers the column just before the first equals sign. The rows below pass it to downAt and
    // start with the same sign, so the signs line up.
    markX0 = curX;
    // The integrand is even, so the integral over the whole line is twice the one from 0. This has
    // to come before the substitution, because x = u^(1/4) covers only x ≥ 0.
    putText(QStringLiteral("  ＝  2  "));
    draw.dspIntegralLimits(*canvas, curX, curY, QStringLiteral("∞"), QStringLiteral("0"));
    putSkip(6);
    functions.putExpMinusX4();
    putSkip(4);
    putDiff(QStringLiteral("x"));

    downAt(1.8, markX0);
    putText(QStringLiteral("  ＝  2 × "));
    draw.dspOneOver(*canvas, curX, curY, QStringLiteral("4"));
    putSkip(8);
    draw.dspIntegralLimits(*canvas, curX, curY, QStringLiteral("∞"), QStringLiteral("0"));
    putSkip(8);
    putUpright(QStringLiteral("e"));
    putSup(QStringLiteral("-u"));
    putSkip(6);
    putVar(QStringLiteral("u"));
    putSup(QStringLiteral("-3/4"));
    putSkip(4);
    putDiff(QStringLiteral("u"));

    downAt(1.8, markX0);
    // The exponent -3/4 is 1/4 - 1, so the integral is Gamma(1/4), and 2 × 1/4 leaves the factor
    // 1/2. Since Gamma(5/4) = Gamma(1/4)/4, the same value is 2 Gamma(5/4).
    putText(QStringLiteral("  ＝  "));
    draw.dspHalf(*canvas, curX, curY);
    putSkip(4);
    Gamma();
    putText(QStringLiteral("("));
    putSkip(2);
    fractions.putFracSmall(QStringLiteral("1"), QStringLiteral("4"));
    putSkip(2);
    putText(QStringLiteral(")  =  2 "));
    Gamma();
    putText(QStringLiteral("("));
    putSkip(2);
    fractions.putFracSmall(QStringLiteral("5"), QStringLiteral("4"));
    putSkip(2);
    // The number is fixed text and is not computed: Gamma(1/4) is about 3.62561, and half of it is
    // 1.81280. It must be changed by hand if the integral above changes.
    putText(QStringLiteral(")  =  1.81280"));
}

// Turns the integral into a Beta function with u = sin²θ, evaluates that by Gamma functions, and
// then names two other ways to the same value, 3π/8. The last row of the main calculation holds
// two hand-built fractions that are filled in after the whole row is laid out.
void Scripts::p7_10()
{
    formula::Fractions fractions(*this);
    header();

    indentDown(1.5);
    putText(QStringLiteral("定積分 "));
    putVar(QStringLiteral("I"));
    putSub(QStringLiteral("2"));
    putText(QStringLiteral("  ＝  "));
    draw.dspIntegralLimits(*canvas, curX, curY, QStringLiteral("pi"), QStringLiteral("0"));
    putSkip(8);
    putSin();
    putSup(QStringLiteral("4"));
    putTheta();
    putSkipChars(1);
    putVar(QStringLiteral("d"));
    putSkip(2);
    putTheta();
    putText(QStringLiteral(" を，"));
    beta();
    putText(QStringLiteral("関数，"));
    Gamma();
    putText(QStringLiteral("関数を用いて求めよ。"));

    marginDown(2);
    putHeading(QStringLiteral("[解 7.10]："));
    putSkipChars(1);
    putVar(QStringLiteral("u"));
    putText(QStringLiteral(" = "));
    putSin();
    putSup(QStringLiteral("2"));
    putTheta();
    putText(QStringLiteral(" とおくと，"));

    indentDown(1.5);
    putDiff(QStringLiteral("u"));
    putText(QStringLiteral("  =  2 "));
    putSin();
    putSkip(2);
    putTheta();
    putSkipChars(1);
    putCos();
    putSkip(2);
    putTheta();
    putSkipChars(1);
    putVar(QStringLiteral("d"));
    putSkip(2);
    putTheta();
    // Here sin θ is replaced by u^(1/2) and cos θ by (1-u)^(1/2). The second replacement needs cos
    // θ ≥ 0, which holds on 0 to π/2 but not on all of 0 to π.
    putText(QStringLiteral("  =  2"));
    putSkip(8);
    putVar(QStringLiteral("u"));
    putSup(QStringLiteral("1/2"));
    putSkip(4);
    putText(QStringLiteral("(1"));
    putMinus();
    putVar(QStringLiteral("u"));
    putSkip(2);
    putText(QStringLiteral(")"));
    putSup(QStringLiteral("1/2"));
    putSkip(4);
    putVar(QStringLiteral("d"));
    putSkip(2);
    putTheta();
    putText(QStringLiteral(" ，"));

    indentDown(1.5);
    putVar(QStringLiteral("I"));
    putSub(QStringLiteral("2"));
    markX0 = curX;
    // The integrand is symmetric about π/2, so the range is halved and the result doubled. On the
    // halved range u rises from 0 to 1 once, which gives the limits of the next row.
    putText(QStringLiteral("  ＝  2 "));
    draw.dspIntegralLimits(*canvas, curX, curY, QStringLiteral("pi/2"), QStringLiteral("0"));
    putSkipChars(1.5);
    putSin();
    putSup(QStringLiteral("4"));
    putTheta();
    putSkipChars(1);
    putVar(QStringLiteral("d"));
    putSkip(2);
    putTheta();

    downAt(2, markX0);
    putText(QStringLiteral("  ＝  "));
    // The 2 in front cancels the 2 in du. The powers are kept apart to show their origin: u² is
    // sin⁴θ, and the two factors with exponent -1/2 come from dθ.
    draw.dspIntegralLimits(*canvas, curX, curY, QStringLiteral("1"), QStringLiteral("0"));
    putSkip(8);
    putVar(QStringLiteral("u"));
    putSup(QStringLiteral("2"));
    putSkip(4);
    putText(QStringLiteral("･ "));
    putVar(QStringLiteral("u"));
    putSup(QStringLiteral("-1/2"));
    putSkip(4);
    putText(QStringLiteral("(1"));
    putMinus();
    putVar(QStringLiteral("u"));
    putSkip(2);
    putText(QStringLiteral(")"));
    putSup(QStringLiteral("-1/2"));
    putSkip(4);
    putDiff(QStringLiteral("u"));

    downAt(1.8, markX0);
    // Saves the baseline for the fractions in this row, before anything on it is drawn.
    markY0 = curY;
    putText(QStringLiteral("  ＝  "));
    beta();
    putText(QStringLiteral("("));
    putSkip(2);
    // The Beta arguments are the exponents plus one: u² · u^(-1/2) = u^(3/2) gives 5/2, and
    // (1-u)^(-1/2) gives 1/2.
    fractions.putFracSmall(QStringLiteral("5"), QStringLiteral("2"));
    putVar(QStringLiteral(", "));
    fractions.putFracSmall(QStringLiteral("1"), QStringLiteral("2"));
    putSkip(2);
    putText(QStringLiteral(")  ＝  "));
    // From here on markX0 is the start of the first bar.
    markX0 = curX;
    // Both bars, the signs between them and the final 3π/8 are drawn before either fraction gets
    // its contents. Each bar pass is therefore closed with end() before the row goes on.
    HandBuilt gammas = handFraction();
    gammas.bar();
    fractions.putBar(fractions.pieces(7) - 8, 0, 13);
    gammas.end();
    putText(QStringLiteral("  ＝  "));
    markX1 = curX;
    HandBuilt roots = handFraction();
    roots.bar();
    fractions.putBar(fractions.pieces(5), 4, 9);
    roots.end();
    putText(QStringLiteral("  ＝  "));
    fractions.putFracMid(QStringLiteral("3"), QStringLiteral("8"));
    putSkip(4);
    draw.dspPi(*canvas, curX, curY);
    gammas.numerator();
    curX = markX0 + 2;
    curY = markY0 - 16;
    Gamma();
    putText(QStringLiteral("("));
    fractions.putFracSmall(QStringLiteral("5"), QStringLiteral("2"));
    putText(QStringLiteral(")"));
    putSkip(6);
    Gamma();
    putText(QStringLiteral("("));
    fractions.putFracSmall(QStringLiteral("1"), QStringLiteral("2"));
    putText(QStringLiteral(")"));
    gammas.denominator();
    curX = chars(3.0, markX0);
    curY = markY0 + 11;
    Gamma();
    putText(QStringLiteral("(3)"));
    gammas.end();
    // This numerator uses Gamma(5/2) = (3/4)√π and Gamma(1/2) = √π, and the denominator uses
    // Gamma(3) = 2. The quotient is (3/4)π/2 = 3π/8, about 1.178.
    roots.numerator();
    curX = markX1 + 2;
    curY = markY0 - 16;
    fractions.putFracSmall(QStringLiteral("3"), QStringLiteral("4"));
    putSkip(4);
    draw.dspSqrtPi(*canvas, curX, curY);
    putSkip(2);
    draw.dspSqrtPi(*canvas, curX, curY);
    roots.denominator();
    curX = chars(3.0, markX1);
    // The cursor is not put back to markY0 after this fraction, so the paragraph that follows
    // starts from the denominator's height.
    curY = markY0 + 12;
    putText(QStringLiteral("2"));
    roots.end();

    marginDown(1.5);
    putText(QStringLiteral("　この積分は，"));

    indentDown(1.2);
    putSin();
    putSup(QStringLiteral("4"));
    putTheta();
    putText(QStringLiteral("  ＝  "));
    // A check of the identity at θ = π/2: (1 + 4 + 3)/8 = 1. Over 0 to π both cosine terms
    // integrate to zero, which leaves 3π/8.
    draw.dspOneOver(*canvas, curX, curY, QStringLiteral("8"));
    putSkip(4);
    putText(QStringLiteral("("));
    putSkip(4);
    putCos();
    putSkip(2);
    putText(QStringLiteral("4"));
    putSkip(2);
    putTheta();
    putSkip(4);
    putMinus();
    putText(QStringLiteral("4"));
    putSkip(4);
    putCos();
    putText(QStringLiteral("2"));
    putTheta();
    putSkip(6);
    putText(QStringLiteral("+"));
    putSkip(6);
    putText(QStringLiteral("3"));
    putSkip(4);
    putText(QStringLiteral(")"));

    marginDown(1.2);
    putText(QStringLiteral("を用いても求められる。"));

    marginDown(1.2);
    putText(QStringLiteral("　あるいは，"));
    // A closed circuit of the unit circle needs θ to run over 2π. As sin⁴θ has period π, the
    // wanted integral is half of the one over the full turn.
    putVar(QStringLiteral("z"));
    putText(QStringLiteral(" = "));
    putUpright(QStringLiteral("e"));
    putSup(QStringLiteral("itheta"));
    putText(QStringLiteral(" と置換して，複素平面上の周回積分で求めることもできる。"));
}

// Maps the interval from a to b onto 0 to 1, which leaves a power of b-a times a Beta function.
// That function is then written out as a quotient of Gamma functions.
void Scripts::p7_11()
{
    formula::Fractions fractions(*this);
    header();

    indentDown(1.5);
    putText(QStringLiteral("定積分 "));
    putVar(QStringLiteral("I"));
    putSub(QStringLiteral("3"));
    putText(QStringLiteral("  ＝  "));
    draw.dspIntegralLimits(*canvas, curX, curY, QStringLiteral("b"), QStringLiteral("a"));
    putSkip(8);
    putText(QStringLiteral("("));
    putSkip(2);
    putVar(QStringLiteral("b"));
    putMinus();
    putVar(QStringLiteral("x"));
    putSkip(2);
    putText(QStringLiteral(")"));
    putSkip(2);
    putSup(QStringLiteral("p"));
    putSkip(4);
    putText(QStringLiteral("("));
    putSkip(2);
    putVar(QStringLiteral("x"));
    putMinus();
    putVar(QStringLiteral("a"));
    putSkip(2);
    putText(QStringLiteral(")"));
    putSup(QStringLiteral("q"));
    putSkip(8);
    putDiff(QStringLiteral("x"));
    putText(QStringLiteral(" を求めよ。"));

    marginDown(1.5);
    putHeading(QStringLiteral("[解 7.11]："));
    putText(QStringLiteral("　変数変換 "));
    putVar(QStringLiteral("x"));
    putText(QStringLiteral("  =  "));
    putVar(QStringLiteral("a"));
    putText(QStringLiteral(" + ("));
    putSkip(2);
    putVar(QStringLiteral("b"));
    putMinus();
    putVar(QStringLiteral("a"));
    putSkip(2);
    putText(QStringLiteral(")"));
    putSkip(4);
    putVar(QStringLiteral("u"));
    putText(QStringLiteral(" により，"));

    indentDown(1.5);
    putVar(QStringLiteral("I"));
    putSub(QStringLiteral("3"));
    markX0 = curX;
    putText(QStringLiteral("  ＝  "));
    putText(QStringLiteral("("));
    putSkip(2);
    putVar(QStringLiteral("b"));
    putMinus();
    putVar(QStringLiteral("a"));
    putSkip(2);
    putText(QStringLiteral(")"));
    // The exponent collects three contributions: b-x = (b-a)(1-u) gives p, x-a = (b-a)u gives q,
    // and dx = (b-a)du gives 1.
    putSup(QStringLiteral("p+q+1"));
    putSkip(8);
    draw.dspIntegralLimits(*canvas, curX, curY, QStringLiteral("1"), QStringLiteral("0"));
    putSkip(8);
    putText(QStringLiteral("("));
    putSkip(2);
    putText(QStringLiteral("1"));
    putMinus();
    putVar(QStringLiteral("u"));
    putSkip(2);
    putText(QStringLiteral(")"));
    putSkip(2);
    putSup(QStringLiteral("p"));
    putSkip(6);
    putVar(QStringLiteral("u"));
    putSup(QStringLiteral("q"));
    putSkip(6);
    putDiff(QStringLiteral("u"));

    downAt(1.5, markX0);
    putText(QStringLiteral("  ＝  ("));
    putSkip(2);
    putVar(QStringLiteral("b"));
    putMinus();
    putVar(QStringLiteral("a"));
    putSkip(2);
    putText(QStringLiteral(")"));
    putSup(QStringLiteral("p+q+1"));
    putSkip(6);
    beta();
    putText(QStringLiteral("("));
    putSkip(5);
    putVar(QStringLiteral("p"));
    putText(QStringLiteral("+1"));
    putVar(QStringLiteral(", q"));
    putText(QStringLiteral("+1)"));

    downAt(1.5, markX0);
    putText(QStringLiteral("  ＝  ("));
    putSkip(2);
    putVar(QStringLiteral("b"));
    putMinus();
    putVar(QStringLiteral("a"));
    putSkip(2);
    putText(QStringLiteral(")"));
    putSup(QStringLiteral("p+q+1"));
    putSkip(8);
    // From here markX0 is the left end of the fraction bar and no longer the column of the equals
    // signs. It can be reused because the last downAt that needs the column is above.
    markX0 = curX;
    markY0 = curY;
    HandBuilt gammas = handFraction();
    gammas.bar();
    fractions.putBar(fractions.pieces(9) - 4, 2, 16);
    // No end() is needed between bar and numerator, because nothing follows the fraction on its
    // row.
    gammas.numerator();
    curX = markX0 + 4;
    curY = markY0 - 14;
    Gamma();
    putText(QStringLiteral("("));
    putSkip(5);
    putVar(QStringLiteral("p"));
    putText(QStringLiteral("+1)"));
    putSkip(5);
    Gamma();
    putText(QStringLiteral("("));
    putVar(QStringLiteral("q"));
    putText(QStringLiteral("+1)"));
    gammas.denominator();
    curX = chars(2.0, markX0);
    curY = markY0 + 12;
    // As a check, p = q = 1 with a = 0 and b = 2 gives 2³ · Gamma(2)Gamma(2)/Gamma(4) = 8/6 = 4/3,
    // the same as integrating (2-x)x directly.
    Gamma();
    putText(QStringLiteral("("));
    putSkip(5);
    putVar(QStringLiteral("p"));
    putText(QStringLiteral("+"));
    putVar(QStringLiteral("q"));
    putText(QStringLiteral("+2)"));
    gammas.end();
}

// Evaluates the integral as a Beta function and reduces it to 1/(a(a+1)), then sketches a
// substitution that gives the same result without Gamma functions. The condition a > 0 makes the
// integral converge at x = 1, where the exponent a-1 may be negative.
void Scripts::p7_12()
{
    formula::Fractions fractions(*this);
    header();
    putSkipChars(1);
    putVar(QStringLiteral("a"));
    putSkip(3);
    putText(QStringLiteral(">"));
    putSkip(2);
    putText(QStringLiteral("0 として，定積分"));

    indentDown(1.5);
    putVar(QStringLiteral("I"));
    putSub(QStringLiteral("4"));
    putText(QStringLiteral("  ＝  "));
    draw.dspIntegralLimits(*canvas, curX, curY, QStringLiteral("1"), QStringLiteral("0"));
    putSkip(8);
    putVar(QStringLiteral("x"));
    putSkip(4);
    putText(QStringLiteral("("));
    putSkip(2);
    putText(QStringLiteral("1"));
    putMinus();
    putVar(QStringLiteral("x"));
    putSkip(2);
    putText(QStringLiteral(")"));
    putSup(QStringLiteral("a-1"));
    putSkip(8);
    putDiff(QStringLiteral("x"));

    marginDown(1.5);
    putText(QStringLiteral("を最も簡単な形で表せ。"));

    marginDown(1.5);
    putHeading(QStringLiteral("[解 7.12]："));

    indentDown(1.5);
    // Taken before the row is drawn, as the heights of both fractions are measured from it.
    markY0 = curY;
    putVar(QStringLiteral("I"));
    putSub(QStringLiteral("4"));
    putText(QStringLiteral("  ＝  "));
    beta();
    putText(QStringLiteral("(2"));
    putVar(QStringLiteral(", a"));
    putText(QStringLiteral(")  ＝  "));
    markX1 = curX;
    // The first bar's pieces and the sign after them are one run.
    HandBuilt gammas = handFraction();
    gammas.bar();
    putText(QStringLiteral("─────  ＝  "));
    gammas.end();
    markX2 = curX;
    HandBuilt simplified = handFraction();
    simplified.bar();
    fractions.putBar(fractions.pieces(5) - 4, 0, 9);
    gammas.numerator();
    curX = markX1 + 2;
    curY = markY0 - 13;
    Gamma();
    putText(QStringLiteral("(2)"));
    putSkip(2);
    Gamma();
    putText(QStringLiteral("("));
    putVar(QStringLiteral("a"));
    putText(QStringLiteral(")"));
    simplified.numerator();
    // Sets x only, so the 1 stands at the height of the Gamma numerator, markY0 - 13. The
    // denominator of this fraction borrows its height from gammas in the same way, which makes the
    // order of these blocks matter.
    curX = chars(2.5, markX2);
    putText(QStringLiteral("1"));
    gammas.denominator();
    curX = markX1 + 8;
    curY = markY0 + 12;
    Gamma();
    putText(QStringLiteral("("));
    putVar(QStringLiteral("a"));
    putText(QStringLiteral("+2)"));
    gammas.end();
    // The simplification uses Gamma(2) = 1 and Gamma(a+2) = (a+1) a Gamma(a), so Gamma(a) cancels.
    // For a = 2 the result is 1/(2·3) = 1/6.
    simplified.denominator();
    curX = markX2 + 2;
    putVar(QStringLiteral("a"));
    putSkip(4);
    putText(QStringLiteral("("));
    putSkip(2);
    putVar(QStringLiteral("a"));
    putSkip(4);
    putText(QStringLiteral("+"));
    putSkip(2);
    putText(QStringLiteral("1"));
    putSkip(2);
    putText(QStringLiteral(")"));
    simplified.end();

    marginDown(1.5);
    putText(QStringLiteral("　あるいは，"));
    putVar(QStringLiteral("u"));
    putText(QStringLiteral("  =  ("));
    putSkip(2);
    putText(QStringLiteral("1"));
    putMinus();
    putVar(QStringLiteral("x"));
    putSkip(2);
    putText(QStringLiteral(")"));
    putSup(QStringLiteral("a"));
    putText(QStringLiteral(" と積分変数を置き換えてもよい。"));

    putNewLine();
    putText(QStringLiteral("このとき，"));

    indentDown(1.5);
    putVar(QStringLiteral("I"));
    putSub(QStringLiteral("4"));
    putText(QStringLiteral("  ＝  "));
    // From u = (1-x)^a follows du = -a(1-x)^(a-1) dx, which absorbs the power and leaves 1/a. The
    // minus sign is used up by swapping the limits, and x becomes 1 - u^(1/a). For a = 2 this
    // gives (1/2)(1 - 2/3) = 1/6 again.
    draw.dspOneOver(*canvas, curX, curY, QStringLiteral("a"));
    putSkip(4);
    draw.dspIntegralLimits(*canvas, curX, curY, QStringLiteral("1"), QStringLiteral("0"));
    putSkip(8);
    putText(QStringLiteral("("));
    putSkip(2);
    putText(QStringLiteral("1"));
    putMinus();
    putVar(QStringLiteral("u"));
    putSup(QStringLiteral("1/a"));
    putSkip(2);
    putText(QStringLiteral(")"));
    putSkip(6);
    putDiff(QStringLiteral("u"));

    marginDown(1.5);
    putText(QStringLiteral("を計算すればよい。"));
}

// Reads the integral as a Beta function whose arguments add up to 1, so the reflection formula
// gives the value in closed form. The fraction is filled in after its row is complete, and a small
// reference label is then added under the equals sign where that formula is applied.
void Scripts::p7_13()
{
    formula::Fractions fractions(*this);
    header();

    indentDown(1.5);
    putText(QStringLiteral("定積分 "));
    putVar(QStringLiteral("I"));
    putSub(QStringLiteral("5"));
    putText(QStringLiteral("  ＝  "));
    draw.dspIntegralLimits(*canvas, curX, curY, QStringLiteral("1"), QStringLiteral("0"));
    putSkip(8);
    putVar(QStringLiteral("x"));
    putSup(QStringLiteral("-1/4"));
    putSkip(4);
    putText(QStringLiteral("("));
    putText(QStringLiteral("1"));
    putMinus();
    putVar(QStringLiteral("x"));
    putSkip(2);
    putText(QStringLiteral(")"));
    putSkip(2);
    putSup(QStringLiteral("-3/4"));
    putSkip(8);
    putDiff(QStringLiteral("x"));
    putText(QStringLiteral(" を求めよ。"));

    marginDown(1.5);
    putHeading(QStringLiteral("[解 7.13]："));

    indentDown(1.5);
    // The line's y and the x of its second "＝", which the arrow annotates.
    const float lineY = curY;
    putVar(QStringLiteral("I"));
    putSub(QStringLiteral("5"));
    putText(QStringLiteral("  ＝  "));
    // The exponents -1/4 and -3/4 plus one give the arguments 3/4 and 1/4. Their sum is 1 and
    // Gamma(1) = 1, so Beta equals Gamma(3/4)Gamma(1/4) = π/sin(π/4) = √2 π, about 4.443.
    beta();
    putText(QStringLiteral("("));
    putSkip(2);
    fractions.putFracSmall(QStringLiteral("3"), QStringLiteral("4"));
    putText(QStringLiteral("，"));
    // The negative skip pulls the second fraction back towards the full-width comma, which carries
    // blank space on its right.
    putSkip(-6);
    fractions.putFracSmall(QStringLiteral("1"), QStringLiteral("4"));
    putSkip(2);
    putText(QStringLiteral(")  "));
    const float arrowX = curX;
    putText(QStringLiteral("＝  "));
    markX0 = curX;
    HandBuilt quotient = handFraction();
    quotient.bar();
    fractions.putBar(fractions.pieces(6) - 8, 2, 6);
    quotient.end();
    putText(QStringLiteral("  ＝  "));
    draw.dspPi(*canvas, curX, curY);
    putSkip(6);
    HandBuilt root2 = handRadical();
    root2.sign();
    draw.dspRadical(*canvas, curX, curY, render::scaled(metrics.charW, 1.5));
    root2.radicand();
    // Steps back one character after the radical sign so that the 2 stands under it and not behind
    // it.
    putSkipChars(-1);
    putText(QStringLiteral("2"));
    root2.end();
    quotient.numerator();
    // The numerator is drawn through this local x, so curX is not involved; it is set anew for the
    // denominator. The same variable later positions the arrow and the label.
    float x = markX0 + 35;
    draw.dspPi(*canvas, x, lineY - 11);
    quotient.denominator();
    curX = markX0 + 2;
    curY = lineY + 11;
    putSin();
    putText(QStringLiteral("("));
    putSkip(2);
    draw.dspPi(*canvas, curX, curY);
    putSkip(3);
    putText(QStringLiteral("/"));
    putSkip(2);
    putText(QStringLiteral("4"));
    putSkip(2);
    putText(QStringLiteral(")"));
    quotient.end();

    const float y = lineY + 11;
    // Colour, weight and size are settings of the canvas and stay in force until changed. The
    // arrow is drawn in bold blue; the label then returns to the normal colour and weight but uses
    // 0.8 of the base size.
    canvas->setForeColor(draw.colBlue);
    canvas->setFontBold(true);
    x = arrowX;
    draw.dspBodyText(*canvas, x, y + 4, QStringLiteral("↑"));
    canvas->setForeColor(draw.colText);
    canvas->setFontBold(false);
    canvas->setFontSize(render::scaled(metrics.baseFontSize, 0.8));
    // The label starts three characters left of the arrow and 1.2 lines below y, so that it
    // extends to both sides of the arrow above it.
    x = chars(-3.0, arrowX);
    draw.dspBodyText(*canvas, x, lines(1.2, y), QStringLiteral("(7.22)"));
    // Puts the base size back so that later drawing on this canvas does not inherit the label's
    // small type.
    canvas->setFontSize(metrics.baseFontSize);
}

}  // namespace pages
