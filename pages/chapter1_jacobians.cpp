// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

// Problems 1.8, 1.11, 1.12, 1.13 and 1.14: Jacobians, a series, partial derivatives held constant and thermodynamics.

#include "formula/delimiters.h"
#include "formula/fractions.h"
#include "formula/partials.h"
#include "pages/scripts.h"

#include "render/canvas.h"
#include "render/numeric.h"

namespace pages {

using formula::HandBuilt;

using render::Canvas;

namespace {

// A green cancellation stroke from a point by an offset.
constexpr int greenByOffset = Canvas::FirstPointGiven | Canvas::SecondIsOffset | Canvas::ColourGiven;

}  // namespace

// Works through a heat-capacity identity as one downward pass: each call draws at the shared
// cursor curX/curY and leaves it where the next piece goes on, so the statements have to stay in
// reading order. The exception is the hand-built ratio near the top, whose parts are filled in
// after the text to their right. markX1, markX2 and markY0 are members used as scratch here and
// set again for each display, so a saved value holds just until the next assignment.
void Scripts::p1_8()
{
    // The helpers are built on the page itself, so calls that pass no coordinates, such as
    // putPartialHeld, join the same line as putText. Their argument order is function, variable,
    // then the quantity held constant: "u", "x", "y" is the derivative of u by x at fixed y.
    formula::Partials partials(*this);
    formula::Fractions fractions(*this);
    header();
    curX = marginX;
    curY = lines(1.5);
    putHeading(QStringLiteral("(1)"));
    putText(QStringLiteral("　ヤコビアンを用いて，"));
    partials.putPartialHeld(QStringLiteral("u"), QStringLiteral("x"), QStringLiteral("y"));
    putSkip(6);
    partials.putPartialHeld(QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("x"));
    putText(QStringLiteral(" ＝ "));
    partials.putPartialHeld(QStringLiteral("u"), QStringLiteral("x"), QStringLiteral("z"));
    putSkip(6);
    partials.putPartialHeld(QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("u"));
    putText(QStringLiteral("を示せ。"));

    marginDown(2);
    putHeading(QStringLiteral("(2)"));
    putText(QStringLiteral("　定圧比熱"));
    putVar(QStringLiteral("C"));
    putSub(QStringLiteral("p"));
    putText(QStringLiteral(" = "));
    putVar(QStringLiteral("T "));
    partials.putPartialHeld(QStringLiteral("S"), QStringLiteral("T"), QStringLiteral("p"));
    putText(QStringLiteral("と定積比熱"));
    putVar(QStringLiteral("C"));
    putSub(QStringLiteral("V"));
    putText(QStringLiteral(" = "));
    putVar(QStringLiteral("T "));
    partials.putPartialHeld(QStringLiteral("S"), QStringLiteral("T"), QStringLiteral("V"));
    putText(QStringLiteral("の比は，"));

    // The first argument counts lines down from the current row and the second is an absolute x,
    // here three characters in from the margin. This longer line therefore starts left of where
    // indentDown would be used for a display.
    downAt(2, chars(3.0, marginX));
    putText(QStringLiteral("等温圧縮率"));
    putKappa();
    putSub(QStringLiteral("T"));
    putText(QStringLiteral(" = "));
    putText(QStringLiteral("－"));
    putSkip(4);
    fractions.putFrac(QStringLiteral("1"), QStringLiteral("V"));
    putSkip(5);
    partials.putPartialHeld(QStringLiteral("V"), QStringLiteral("p"), QStringLiteral("T"));
    putText(QStringLiteral("と断熱圧縮率"));
    putKappa();
    putSub(QStringLiteral("S"));
    putText(QStringLiteral(" = "));
    putMinus();
    putSkip(4);
    fractions.putFrac(QStringLiteral("1"), QStringLiteral("V"));
    putSkip(5);
    partials.putPartialHeld(QStringLiteral("V"), QStringLiteral("p"), QStringLiteral("S"));
    putText(QStringLiteral("を用いて"));

    indentDown(2);
    // Row and left edge are saved before the first bar is drawn, because both numerators and both
    // denominators are placed from them once the cursor has moved on to the end of the sentence.
    markY0 = curY;
    markX1 = curX;
    // The second piece of the first bar and the sign after it are one run.
    HandBuilt heats = handFraction();
    heats.bar();
    putText(QStringLiteral("─"));
    // The negative skip pulls the second dash back 5 units so that it joins the first and the two
    // read as a single fraction bar.
    putSkip(-5);
    putText(QStringLiteral("─  =  "));
    heats.end();
    // Taken after the equals sign, so it is the left edge of the second bar. If the text in the
    // run above changes length, the second fraction follows it without any other edit.
    markX2 = curX;
    HandBuilt compressibilities = handFraction();
    compressibilities.bar();
    // Two bar pieces shortened by 8 units, since a kappa with one subscript needs less than the
    // full two pieces.
    fractions.putBar(fractions.pieces(2) - 8, 2);
    compressibilities.end();
    putText(QStringLiteral("  と表されることを示せ。"));
    // Both bars and the closing text are finished by now, so the cursor can jump back for the
    // upper and lower parts without disturbing anything that follows on the main row. The next
    // display starts from the margin again.
    heats.numerator();
    curX = markX1 + 2;
    // Y grows downwards: 17 units above the saved row for the numerator, and 12 below it for the
    // denominator further down. The second numerator sets just its x and takes this row over, so
    // the first one has to be drawn before it.
    curY = markY0 - 17;
    putVar(QStringLiteral("C"));
    putSub(QStringLiteral("p"));
    compressibilities.numerator();
    curX = markX2 + 2;
    putKappa();
    putSub(QStringLiteral("T"));
    heats.denominator();
    curX = markX1 + 2;
    curY = markY0 + 12;
    putVar(QStringLiteral("C"));
    putSub(QStringLiteral("V"));
    heats.end();
    compressibilities.denominator();
    // A relative step: it raises the kappa 2 units from the row set for the first denominator. It
    // depends on that denominator being drawn immediately before and would land elsewhere if the
    // two were swapped.
    curY -= 2;
    curX = markX2 + 2;
    putKappa();
    putSub(QStringLiteral("S"));
    compressibilities.end();

    // The step is counted from the denominator row where the cursor was left, not from the bar, so
    // moving the denominators also moves everything below.
    marginDown(2);
    putHeading(QStringLiteral("[解 1.8]：　"));
    putHeading(QStringLiteral("(1)"));
    putText(QStringLiteral("　左辺をヤコビアンの性質 (1.43) を用いて書き直すと，"));

    downAt(1.5, chars(4.0, marginX));
    putText(QStringLiteral("左辺 = "));
    partials.putJacobian(QStringLiteral("u, y"), QStringLiteral("x, y"));
    putSkipChars(1);
    partials.putJacobian(QStringLiteral("y, x"), QStringLiteral("z, x"));
    putText(QStringLiteral("  =  "));
    markX1 = curX;
    partials.putJacobian(QStringLiteral("u, y"), QStringLiteral("x, y"));
    putSkipChars(1);
    markX2 = curX;
    // The second factor reappears with both of its pairs reversed, (y, x) over (z, x) becoming (x,
    // y) over (x, z). Each reversal changes the sign of a Jacobian, and two of them cancel, so no
    // minus sign is written.
    partials.putJacobian(QStringLiteral("x, y"), QStringLiteral("x, z"));
    putText(QStringLiteral("  =  "));
    partials.putJacobian(QStringLiteral("u, y"), QStringLiteral("x, z"));
    // The strokes cross out the shared pair (x, y): the lower one, starting 34 units below the
    // row, runs through the denominator of the first factor, and the next, starting 8 below,
    // through the numerator of the second. They come after the formula because they need both
    // marks, and curY must still be the row of this display.
    canvas->line(greenByOffset, markX1, curY + 34, chars(5.0), -14, draw.colGreen);
    canvas->line(greenByOffset, markX2, curY + 8, chars(5.0), -15, draw.colGreen);

    marginDown(1.5);
    putText(QStringLiteral("右辺も同様に変形すると，"));

    downAt(1.5, chars(4.0, marginX));
    putText(QStringLiteral("右辺 = "));
    partials.putJacobian(QStringLiteral("u, z"), QStringLiteral("x, z"));
    putSkipChars(1);
    partials.putJacobian(QStringLiteral("y, u"), QStringLiteral("z, u"));
    putText(QStringLiteral("  =  "));
    markX1 = curX;
    partials.putJacobian(QStringLiteral("u, z"), QStringLiteral("x, z"));
    putSkipChars(1);
    markX2 = curX;
    // As on the left-hand side, both pairs are reversed together, (y, u) over (z, u) becoming (u,
    // y) over (u, z), which brings out the common pair (u, z) with the sign unchanged.
    partials.putJacobian(QStringLiteral("u, y"), QStringLiteral("u, z"));
    putText(QStringLiteral("  =  "));
    partials.putJacobian(QStringLiteral("u, y"), QStringLiteral("x, z"));
    // The marks trade places compared with the left-hand side. Here the common pair is the
    // numerator of the first factor and the denominator of the second, so the deep stroke belongs
    // to markX2 and the shallow one to markX1.
    canvas->line(greenByOffset, markX2, curY + 34, chars(5.0), -14, draw.colGreen);
    canvas->line(greenByOffset, markX1, curY + 8, chars(5.0), -15, draw.colGreen);

    marginDown(1.5);
    putText(QStringLiteral("となり，両辺は等しい。"));

    downAt(1.5, chars(2.0, marginX));
    putHeading(QStringLiteral("(2)"));
    putText(QStringLiteral("　(1) の変数を"));
    putVar(QStringLiteral("u, x, y, z"));
    putText(QStringLiteral("  ⇒  "));
    // The two lists are matched by position: u becomes S, x becomes T, y becomes V and z becomes
    // p. The identity displayed next is the one from part (1) with just these replacements, so the
    // order has to agree in both lists.
    putVar(QStringLiteral("S, T, V, p"));
    putText(QStringLiteral("と置き換えると，"));

    downAt(1.5, metrics.indents[1]);
    partials.putPartialHeld(QStringLiteral("S"), QStringLiteral("T"), QStringLiteral("V"));
    putSkip(5);
    partials.putPartialHeld(QStringLiteral("V"), QStringLiteral("p"), QStringLiteral("T"));
    putText(QStringLiteral(" ＝ "));
    partials.putPartialHeld(QStringLiteral("S"), QStringLiteral("T"), QStringLiteral("p"));
    putSkip(5);
    partials.putPartialHeld(QStringLiteral("V"), QStringLiteral("p"), QStringLiteral("S"));

    marginDown(1.5);
    putText(QStringLiteral("が得られる。したがって，"));
    // Multiplying the identity by T and by -1/V turns its left side into C_V times kappa_T and its
    // right side into C_p times kappa_S. Dividing gives the ratio printed here, the same one the
    // question asks for.
    putVar(QStringLiteral("C"));
    putSub(QStringLiteral("p"));
    putText(QStringLiteral(" / "));
    putVar(QStringLiteral("C"));
    putSub(QStringLiteral("V"));
    putText(QStringLiteral(" = "));
    putKappa();
    putSub(QStringLiteral("T"));
    putText(QStringLiteral(" / "));
    putKappa();
    putSub(QStringLiteral("S"));
    putText(QStringLiteral("が成り立つ。"));

    putNewPara();
    putHeading(QStringLiteral("[付記]"));
    putText(QStringLiteral("　磁性体や誘電体についても，同様の関係が得られる。"));

    // E plays the part of p and D that of V, so C_E / C_D answers to C_p / C_V.
    putNewLine();
    putText(QStringLiteral("例えば誘電体では，"));
    putVar(QStringLiteral("C"));
    putSub(QStringLiteral("E"));
    putText(QStringLiteral(" / "));
    putVar(QStringLiteral("C"));
    putSub(QStringLiteral("D"));
    putText(QStringLiteral(" = "));
    putEpsilon();
    putSub(QStringLiteral("T"));
    putText(QStringLiteral(" / "));
    putEpsilon();
    putSub(QStringLiteral("S"));
    putText(QStringLiteral("が成り立つ。"));

    putNewLine();
    putText(QStringLiteral("　ここで，"));
    putVar(QStringLiteral("C"));
    putSub(QStringLiteral("D"));
    putText(QStringLiteral("と"));
    putVar(QStringLiteral("C"));
    putSub(QStringLiteral("E"));
    putText(QStringLiteral("はそれぞれ"));
    // The sentence pairs the lists with "respectively", so D comes first here because C_D was
    // named first above.
    putVar(QStringLiteral("D, E"));
    putText(QStringLiteral("を一定に保ったときの比熱で，"));

    putNewLine();
    putEpsilon();
    putSub(QStringLiteral("T"));
    putText(QStringLiteral("は等温誘電率であり，"));
    putEpsilon();
    putSub(QStringLiteral("S"));
    putText(QStringLiteral("は断熱誘電率である。"));
}

// Sums the series by differentiation instead of term by term: the binomial theorem is
// differentiated by y, which brings down the factor r, and then multiplied by y to restore the
// power. The result is n y (x+y)^(n-1). For n = 2 the series is 0 + 2xy + 2y², which equals
// 2y(x+y).
void Scripts::p1_11()
{
    formula::Delimiters delimiters(*this);
    header();
    curX = marginX;
    curY = lines(1.5);
    putText(QStringLiteral("(1.57) を用いて，級数"));
    // The upper limit is the first argument and the lower limit the second. The gap before the
    // summand is not part of the sum sign, so a skip is added by hand here and after the binomial.
    delimiters.putSumLimits(QStringLiteral("n"), QStringLiteral("r=0"));
    putSkipChars(1);
    putVar(QStringLiteral("r "));
    delimiters.putBinom(QStringLiteral("n"), QStringLiteral("r"));
    putSkipChars(1);
    putVar(QStringLiteral("x"));
    putSup(QStringLiteral("n-r"));
    putSkip(6);
    putVar(QStringLiteral("y"));
    putSkip(2);
    putSup(QStringLiteral("r"));
    putText(QStringLiteral("を求めよ。"));

    marginDown(2);
    putHeading(QStringLiteral("[解 1.11]："));
    putText(QStringLiteral("　(1.57) の両辺を"));
    putVar(QStringLiteral("y"));
    putText(QStringLiteral("で微分すると，"));

    indentDown(1.8);
    putVar(QStringLiteral("n "));
    putText(QStringLiteral("("));
    putSkip(4);
    putVar(QStringLiteral("x"));
    putSkip(4);
    putText(QStringLiteral("＋"));
    putSkip(4);
    putVar(QStringLiteral("y"));
    putSkip(4);
    putText(QStringLiteral(")"));
    putSup(QStringLiteral("n-1"));
    putText(QStringLiteral("  ＝  "));
    delimiters.putSumLimits(QStringLiteral("n"), QStringLiteral("r=0"));
    putSkipChars(1);
    delimiters.putBinom(QStringLiteral("n"), QStringLiteral("r"));
    putSkipChars(1);
    putVar(QStringLiteral("x"));
    putSup(QStringLiteral("n-r"));
    putSkip(8);
    // Differentiating y^r gives r y^(r-1). The term with r = 0 vanishes, which is why the sum
    // above can keep its lower limit of 0.
    putVar(QStringLiteral("r  y"));
    putSkip(2);
    putSup(QStringLiteral("r-1"));

    marginDown(1.8);
    putText(QStringLiteral("となるので，両辺に"));
    putVar(QStringLiteral("y"));
    putText(QStringLiteral("を掛けると，"));

    indentDown(1.8);
    // The extra y on the left is the factor the text has just multiplied by; on the right it
    // raises y^(r-1) back to y^r, so the right-hand side becomes exactly the series asked for.
    putVar(QStringLiteral("n"));
    putSkip(8);
    putVar(QStringLiteral("y "));
    putText(QStringLiteral("("));
    putSkip(4);
    putVar(QStringLiteral("x"));
    putSkip(4);
    putText(QStringLiteral("＋"));
    putSkip(4);
    putVar(QStringLiteral("y"));
    putSkip(4);
    putText(QStringLiteral(")"));
    putSup(QStringLiteral("n-1"));
    putText(QStringLiteral("  ＝  "));
    delimiters.putSumLimits(QStringLiteral("n"), QStringLiteral("r=0"));
    putSkipChars(1);
    putVar(QStringLiteral("r  "));
    delimiters.putBinom(QStringLiteral("n"), QStringLiteral("r"));
    putSkipChars(1);
    putVar(QStringLiteral("x"));
    putSup(QStringLiteral("n-r"));
    putVar(QStringLiteral(" y"));
    putSkip(2);
    putSup(QStringLiteral("r"));

    putNewPara();
    putText(QStringLiteral("が得られる。"));
}

// Proves that a solution of x f_x + y f_y = 0 depends on y/x alone by changing the variables to x
// and t with y = t x, then showing that the coefficient of dx in the total differential is zero. A
// quick check is f = y/x itself: x(-y/x²) + y(1/x) = 0.
void Scripts::p1_12()
{
    formula::Partials partials(*this);
    formula::Fractions fractions(*this);
    formula::Delimiters delimiters(*this);
    header();
    putNewLine();
    putText(QStringLiteral("　2変数の関数"));
    putVar(QStringLiteral("f"));
    putSkip(4);
    putText(QStringLiteral("("));
    putVar(QStringLiteral("x,y"));
    putText(QStringLiteral(")が"));
    putVar(QStringLiteral("x "));
    // putPartialFrac names no held variable, unlike putPartialHeld. The solution switches to the
    // held form because, once t replaces y, it matters which variable is kept fixed.
    fractions.putPartialFrac(QStringLiteral("f"), QStringLiteral("x"));
    putText(QStringLiteral(" + "));
    putVar(QStringLiteral("y "));
    fractions.putPartialFrac(QStringLiteral("f"), QStringLiteral("y"));
    putText(QStringLiteral("  ＝  0  を満たすならば，"));

    putNewPara();
    putText(QStringLiteral("この関数"));
    putVar(QStringLiteral("f"));
    putText(QStringLiteral("は"));
    fractions.putFrac(QStringLiteral("y"), QStringLiteral("x"));
    putText(QStringLiteral("を通してのみ"));
    putVar(QStringLiteral("x"));
    putText(QStringLiteral("と"));
    putVar(QStringLiteral("y"));
    putText(QStringLiteral("に依存することを示せ。"));

    marginDown(1.5);
    putHeading(QStringLiteral("[解 1.12]："));
    putVar(QStringLiteral("  y"));
    putText(QStringLiteral(" = "));
    putVar(QStringLiteral("t"));
    putSkip(6);
    putVar(QStringLiteral("x"));
    putText(QStringLiteral("とおいて，独立変数を("));
    putSkip(2);
    putVar(QStringLiteral("x,y"));
    putSkip(2);
    putText(QStringLiteral(")から("));
    putSkip(2);
    putVar(QStringLiteral("x,t"));
    putSkip(2);
    putText(QStringLiteral(")に変える。"));

    putNewLine();
    putSkip(2);
    putVar(QStringLiteral("y"));
    putText(QStringLiteral("の微分"));
    // The product rule on y = t x. Both terms are needed later: t dx feeds the bracket in front of
    // dx, and x dt becomes the separate last term.
    putDiff(QStringLiteral("y"));
    putText(QStringLiteral(" = "));
    putVar(QStringLiteral("t"));
    putSkip(8);
    putDiff(QStringLiteral("x"));
    putText(QStringLiteral(" + "));
    putVar(QStringLiteral("x"));
    putSkip(8);
    putDiff(QStringLiteral("t"));
    putText(QStringLiteral("を，全微分の式"));

    indentDown(1.5);
    putDiff(QStringLiteral("f"));
    putText(QStringLiteral("  =  "));
    partials.putPartialHeld(QStringLiteral("f"), QStringLiteral("x"), QStringLiteral("y"));
    putSkip(8);
    putDiff(QStringLiteral("x"));
    putText(QStringLiteral("  +  "));
    partials.putPartialHeld(QStringLiteral("f"), QStringLiteral("y"), QStringLiteral("x"));
    putSkip(8);
    putDiff(QStringLiteral("y"));
    // Jumps to the far column so that the equation number does not depend on how wide the formula
    // came out. The formula has to end before this column.
    curX = metrics.indentFar;
    putText(QStringLiteral("(1.11)"));

    marginDown(1.5);
    putText(QStringLiteral("の右辺に代入すると，"));

    indentDown(1.5);
    // The brackets reach beyond the tall parentheses inside them.
    putDiff(QStringLiteral("f"));
    putText(QStringLiteral("  =  "));
    // The bracket takes its position as arguments, and the gaps on either side are set by hand.
    // Its partner on the right passes the same 7, which keeps the pair matched; change both
    // together.
    delimiters.putBigBracketL(curX, curY, 7);
    putSkip(10);
    partials.putPartialHeld(QStringLiteral("f"), QStringLiteral("x"), QStringLiteral("y"));
    putText(QStringLiteral(" + "));
    putVar(QStringLiteral("t"));
    putSkip(8);
    partials.putPartialHeld(QStringLiteral("f"), QStringLiteral("y"), QStringLiteral("x"));
    putSkip(4);
    delimiters.putBigBracketR(curX, curY, 7);
    putSkip(12);
    putDiff(QStringLiteral("x"));
    // What remains is x times the derivative by y, multiplied by dt. The bracket before it,
    // multiplied by x, is x f_x + t x f_y, and since t x = y this is the left side of the given
    // condition, hence zero wherever x is not zero.
    putText(QStringLiteral("  +  "));
    putVar(QStringLiteral("x"));
    putSkip(8);
    partials.putPartialHeld(QStringLiteral("f"), QStringLiteral("y"), QStringLiteral("x"));
    putSkip(8);
    putDiff(QStringLiteral("t"));

    marginDown(1.5);
    putText(QStringLiteral("が得られる。与えられた条件から，右辺第1項は0となる。"));

    putNewLine();
    putText(QStringLiteral("したがって，"));
    putVar(QStringLiteral("f"));
    putText(QStringLiteral("は"));
    putVar(QStringLiteral("t"));
    putText(QStringLiteral("だけに依存する。"));
}

// Applies the result of the previous problem to a gas. Pressure is unchanged when N and V grow by
// the same factor a, and differentiating that statement by a at a = 1 gives an equation of the
// same form, with N and V in place of x and y.
void Scripts::p1_13()
{
    formula::Fractions fractions(*this);
    header();
    putNewLine();
    putText(QStringLiteral("　前問の方程式の例として，気体の圧力 "));
    putVar(QStringLiteral("p"));
    putText(QStringLiteral(" を"));

    putNewLine();
    putText(QStringLiteral("分子数 "));
    putVar(QStringLiteral("N"));
    putText(QStringLiteral("，体積 "));
    putVar(QStringLiteral("V"));
    putText(QStringLiteral("，温度 "));
    putVar(QStringLiteral("T"));
    putText(QStringLiteral(" の関数とみなし，"));
    putText(QStringLiteral("(1.49) のような関係式を"));

    putNewLine();
    putText(QStringLiteral("考えよ。"));

    putNewPara();
    putHeading(QStringLiteral("[解 1.13]："));
    putText(QStringLiteral("　系を"));
    putVar(QStringLiteral("a"));
    putText(QStringLiteral("倍に拡大しても圧力は変わらないから，"));

    indentDown(1);
    putVar(QStringLiteral("p"));
    putText(QStringLiteral(" = "));
    putVar(QStringLiteral("f"));
    putSkip(4);
    putText(QStringLiteral("("));
    putSkip(2);
    putVar(QStringLiteral("N, V, T"));
    putSkip(4);
    putText(QStringLiteral(")　 ⇒ 　"));
    putVar(QStringLiteral("p"));
    putText(QStringLiteral(" = "));
    putVar(QStringLiteral("f"));
    putSkip(4);
    putText(QStringLiteral("("));
    // The factor a goes on N and V but not on T, because enlarging a system leaves its temperature
    // as it was.
    putVar(QStringLiteral("aN, aV, T"));
    putSkip(4);
    putText(QStringLiteral(")"));
    putText(QStringLiteral(" = "));
    putVar(QStringLiteral("f"));
    putSkip(4);
    putText(QStringLiteral("("));
    putSkip(2);
    putVar(QStringLiteral("N, V, T"));
    putSkip(4);
    putText(QStringLiteral(")"));

    putNewLine();
    putText(QStringLiteral("が成り立つ。したがって，(1.50) に対応して"));

    indentDown(1.5);
    putVar(QStringLiteral("N"));
    putSkip(8);
    // T is held fixed in both derivatives, although the notation does not show it. A pressure
    // proportional to N T / V satisfies the equation: the first term gives N T / V and the second
    // gives -N T / V.
    fractions.putPartialFrac(QStringLiteral("p"), QStringLiteral("N"));
    putSkipChars(1.2);
    putText(QStringLiteral("+  "));
    putVar(QStringLiteral("V"));
    putSkip(8);
    fractions.putPartialFrac(QStringLiteral("p"), QStringLiteral("V"));
    putText(QStringLiteral("   =  0"));

    marginDown(1.5);
    putText(QStringLiteral("が得られる。前問の結果により，圧力"));
    putVar(QStringLiteral("p"));
    putText(QStringLiteral("は密度"));
    // The previous problem yields dependence on the ratio V/N. Its reciprocal N/V carries the same
    // information, so the answer can be stated through the density n.
    putVar(QStringLiteral("n"));
    putText(QStringLiteral(" = "));
    putVar(QStringLiteral("N"));
    putSkip(4);
    putText(QStringLiteral("/"));
    putSkip(4);
    putVar(QStringLiteral("V"));
    putText(QStringLiteral("の関数であり，"));

    putNewLine();
    putText(QStringLiteral("これを通してのみ"));
    putVar(QStringLiteral(" N "));
    putText(QStringLiteral("と"));
    putVar(QStringLiteral(" V "));
    putText(QStringLiteral("に依存する。"));
}

// Reads a derivative straight off a differential: the thermodynamic identity is solved for dV, and
// with S constant the dS term drops out, leaving the coefficient of dU as the answer.
void Scripts::p1_14()
{
    formula::Partials partials(*this);
    formula::Fractions fractions(*this);
    header();
    putNewLine();
    putText(QStringLiteral("　エントロピー"));
    putVar(QStringLiteral("S"));
    putText(QStringLiteral("を一定に保ったときの，体積"));
    putVar(QStringLiteral("V"));
    putText(QStringLiteral("の内部エネルギー"));
    putVar(QStringLiteral("U"));
    putText(QStringLiteral("による"));

    putNewLine();
    putText(QStringLiteral("偏微分係数を記号で書け。"));

    putNewLine();
    putText(QStringLiteral("　さらに，(1.14) を用いて，"));
    putText(QStringLiteral("その偏微分係数を求めよ。"));

    marginDown(1.5);
    putHeading(QStringLiteral("[解 1.14]：　"));
    putText(QStringLiteral("いま "));
    putVar(QStringLiteral("V"));
    putText(QStringLiteral(" を "));
    putVar(QStringLiteral("S"));
    putText(QStringLiteral(" と "));
    putVar(QStringLiteral("U"));
    putText(QStringLiteral(" の関数とみなし，熱力学の"));

    putNewLine();
    putText(QStringLiteral("恒等式 (1.14) を，"));
    putDiff(QStringLiteral("V"));
    putText(QStringLiteral("が左辺にくるように書き直すと，"));

    indentDown(1.5);
    // Starting from dU = T dS - p dV, moving p dV across and dividing by p gives this line. It
    // needs p to be nonzero, and it fixes the signs: minus on dU, plus on dS.
    putDiff(QStringLiteral("V"));
    putText(QStringLiteral("  =  "));
    putMinus();
    putSkip(6);
    fractions.putFrac(QStringLiteral("1"), QStringLiteral("p"));
    putSkip(4);
    putDiff(QStringLiteral("U"));
    putText(QStringLiteral("  +  "));
    fractions.putFrac(QStringLiteral("T"), QStringLiteral("p"));
    putSkip(4);
    putDiff(QStringLiteral("S"));

    marginDown(1.5);
    putText(QStringLiteral("となる。この式の形から，"));

    indentDown(1.5);
    // V is the function, U the variable and S the held quantity, so this is the coefficient of dU
    // in the display above, minus sign included.
    partials.putPartialHeld(QStringLiteral("V"), QStringLiteral("U"), QStringLiteral("S"));
    // The minus sign is part of this string, so no putMinus call follows; adding one would print
    // the sign twice.
    putText(QStringLiteral("  =  －"));
    putSkip(6);
    fractions.putFrac(QStringLiteral("1"), QStringLiteral("p"));

    marginDown(1.5);
    putText(QStringLiteral("が得られる。"));
}

}  // namespace pages
