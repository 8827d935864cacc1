// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

// Problems 1.15 and 1.16: the largest rectangle in a triangle, with its figure, and the Jacobian of spherical coordinates.

#include "formula/fractions.h"
#include "formula/partials.h"
#include "pages/scripts.h"

#include "render/canvas.h"
#include "render/numeric.h"

namespace pages {

using formula::HandBuilt;

using render::Canvas;

namespace {

// The first pair of numbers is the starting point and the second is a distance from it: (xc - 48,
// yb, 96, 0) runs from xc - 48 to xc + 48.
constexpr int fromBy = Canvas::FirstPointGiven | Canvas::SecondIsOffset;

}  // namespace

void Scripts::p1_15()
{
    formula::Fractions fractions(*this);
    header();
    putNewLine();
    putText(QStringLiteral("　底辺"));
    putVar(QStringLiteral("a,"));
    putText(QStringLiteral("高さ"));
    putVar(QStringLiteral("h"));
    putText(QStringLiteral("の二等辺三角形に内接する長方形の面積"));
    putVar(QStringLiteral("S"));
    putText(QStringLiteral("の最大値を，"));

    putNewLine();
    putText(QStringLiteral("ラグランジュの未定乗数法によって求めよ。"));

    putNewLine();
    putHeading(QStringLiteral("[解 1.15]："));
    // Keeps the row of the solution's heading, because curY moves on with the text and the figure
    // at the end is hung from this row.
    const int ys = render::nearest(curY);

    putNewLine();
    putText(QStringLiteral("　長方形の右上の頂点を("));
    putSkip(2);
    putVar(QStringLiteral("x, y"));
    putSkip(2);
    putText(QStringLiteral(")とすると，"));

    putNewLine();
    putText(QStringLiteral("長方形の面積"));
    putVar(QStringLiteral("S"));
    putText(QStringLiteral("は"));
    putVar(QStringLiteral("S"));
    putText(QStringLiteral(" = "));
    // The rectangle reaches from -x to x about the centre line, so its width is 2x and its area
    // 2xy.
    putText(QStringLiteral("2"));
    putSkip(4);
    putVar(QStringLiteral("x"));
    putSkip(4);
    putVar(QStringLiteral("y"));
    putSkipChars(1);
    putText(QStringLiteral("である。"));

    putNewLine();
    putText(QStringLiteral("　内接の条件から，点("));
    putSkip(2);
    putVar(QStringLiteral("x, y"));
    putSkip(2);
    putText(QStringLiteral(")は三角形の右側の辺の上にあるので，"));

    indentDown(1.5);
    // The equation of the triangle's right side: at x = 0 it gives y = h, the apex, and at y = 0
    // it gives x = a/2, the corner of the base.
    fractions.putFrac(QStringLiteral("2x"), QStringLiteral("a"));
    putText(QStringLiteral("  +  "));
    fractions.putFrac(QStringLiteral("y"), QStringLiteral("h"));
    putSkipChars(1);
    putText(QStringLiteral("= 1"));
    putSkipChars(5);
    putText(QStringLiteral("(内接条件)"));

    marginDown(1.5);
    putText(QStringLiteral("が成り立つ。そこで，"));

    indentDown(1.2);
    // The condition is used multiplied by ah, which turns 2x/a + y/h = 1 into 2hx + ay = ah. The
    // constant ah is left out, as it vanishes in both derivatives below.
    putVarTilde(QStringLiteral("S"));
    putText(QStringLiteral("  ≡  "));
    putText(QStringLiteral("2"));
    putSkip(4);
    putVar(QStringLiteral("x"));
    putSkip(4);
    putVar(QStringLiteral("y"));
    putText(QStringLiteral("  －  "));
    putLambda();
    putSkip(8);
    putText(QStringLiteral("("));
    putSkip(4);
    putText(QStringLiteral("2"));
    putSkip(4);
    putVar(QStringLiteral("h"));
    putSkip(4);
    putVar(QStringLiteral("x"));
    putText(QStringLiteral(" + "));
    putVar(QStringLiteral("a"));
    putSkip(4);
    putVar(QStringLiteral("y"));
    putSkip(4);
    putText(QStringLiteral(")"));

    putNewLine();
    putText(QStringLiteral("とおくと，"));

    indentDown(1.8);
    fractions.putPartialFrac(QStringLiteral("tildeS"), QStringLiteral("x"));
    putText(QStringLiteral("  =  "));
    putText(QStringLiteral("2"));
    putSkip(4);
    putVar(QStringLiteral("y"));
    putMinus();
    putText(QStringLiteral("2"));
    putSkip(4);
    putLambda();
    putSkip(4);
    putVar(QStringLiteral("h"));
    putText(QStringLiteral("  =  0，"));

    indentDown(2);
    fractions.putPartialFrac(QStringLiteral("tildeS"), QStringLiteral("y"));
    putText(QStringLiteral("  =  "));
    putText(QStringLiteral("2"));
    putSkip(4);
    putVar(QStringLiteral("x"));
    putMinus();
    putLambda();
    putSkip(4);
    putVar(QStringLiteral("a"));
    putText(QStringLiteral("  =  0"));

    marginDown(1.5);
    // The two equations give y = λh and x = λa/2. Put into the condition they make 2λ = 1, so x =
    // a/4, y = h/2 and S = 2 · a/4 · h/2 = ah/4, against ah/2 for the triangle.
    putText(QStringLiteral("これらを内接条件と連立させて解くと，最大面積は"));
    putVar(QStringLiteral("S"));
    putSub(QStringLiteral("max"));
    putText(QStringLiteral(" = "));
    draw.dspOneOver(*canvas, curX, curY, QStringLiteral("4"));
    putSkip(4);
    putVar(QStringLiteral("a"));
    putSkip(4);
    putVar(QStringLiteral("h"));
    putText(QStringLiteral("となる。"));

    putNewLine();
    putText(QStringLiteral("これは三角形の面積の半分である。"));

    // The figure, in canvas pixels: centre line xc, base line yb; the cursor holds the
    // rectangle's corner (x, y) above the base, on the side y = 90 (1 - x / 40).
    const int xc = render::nearest(40.0 * metrics.charW + marginX);
    // The base line lies eight line heights below the heading, which leaves room above it for the
    // 90 pixels of the triangle.
    const int yb = render::nearest(ys + 8.0 * metrics.lineH);
    // Half the base, a/2, is 40 pixels and h is 90. At x = 30 the height is 90 · (1 - 0.75) =
    // 22.5. The largest rectangle would have x = 20 and y = 45, so the figure shows a general one
    // and does not give the answer away.
    curX = 30;
    curY = 90.0 * (1.0 - curX / 40.0);
    // The canvas counts y downwards, so the height is negated to draw the box upwards from the
    // base: 60 wide and 22.5 high, starting at xc - 30.
    canvas->line(fromBy | Canvas::ColourGiven | Canvas::BoxOutline, xc - curX, yb, 2 * curX, -curY,
                 draw.colGreen);
    canvas->circle(Canvas::ColourGiven, xc + curX, yb - curY, 2, draw.colBlue);
    // Both grey axes stick out beyond the triangle: the base line by 8 pixels at either end, the
    // centre line by 8 above the apex and 10 below the base.
    canvas->line(fromBy | Canvas::ColourGiven, xc - 48, yb, 96, 0, draw.colGrey);
    canvas->line(fromBy | Canvas::ColourGiven, xc, yb + 10, 0, -108, draw.colGrey);
    // The triangle is one closed path. This side ends at the apex, and the next two lines give no
    // first point and go on from where the last one ended, so the three must stay together and in
    // this order.
    canvas->line(Canvas::FirstPointGiven, xc - 40, yb, xc, yb - 90);
    canvas->line(0, 0, 0, xc + 40, yb);
    // An offset of -80 leads from xc + 40 back to xc - 40, where the path began.
    canvas->line(Canvas::SecondIsOffset, 0, 0, -80, 0);
    canvas->setFontSize(render::scaled(metrics.baseFontSize, 0.8));
    // Until here curX and curY were the corner's distances from the centre and the base. These two
    // lines turn them into a canvas position up and to the right of the corner, for its label, so
    // code that needs the distances must come earlier.
    curY = yb - curY - 12;
    curX = xc + curX + 8;
    putText(QStringLiteral("("));
    putVar(QStringLiteral("x, y"));
    putText(QStringLiteral(")"));
    float xh = xc + 8;
    draw.dspVarText(*canvas, xh, yb - 98, QStringLiteral("h"));
    // The label a/2 stands under the right end of the base, 40 pixels from the centre line.
    curX = xc + 40;
    curY = yb + 4;
    putVar(QStringLiteral("a"));
    putSkip(3);
    putText(QStringLiteral("/"));
    putSkip(2);
    putText(QStringLiteral("2"));
    // Undoes the smaller size set for the labels, so that it does not carry over to later text.
    canvas->setFontSize(metrics.baseFontSize);
}

void Scripts::p1_16()
{
    formula::Partials partials(*this);
    header();
    putNewLine();
    putText(QStringLiteral("直交座標"));
    putVar(QStringLiteral("x, y, z"));
    putText(QStringLiteral("から球座標（3次元極座標）"));
    putVar(QStringLiteral("r, "));
    putTheta();
    putVar(QStringLiteral(", "));
    putPhi();
    putText(QStringLiteral("への変数変換は"));

    indentDown(1.2);
    putVar(QStringLiteral("x"));
    putText(QStringLiteral(" = "));
    putVar(QStringLiteral("r"));
    putSkip(6);
    putSin();
    putTheta();
    putSkipChars(1);
    putCos();
    putPhi();
    putText(QStringLiteral("，  "));
    putVar(QStringLiteral("y"));
    putText(QStringLiteral(" = "));
    putVar(QStringLiteral("r"));
    putSkip(6);
    putSin();
    putTheta();
    putSkipChars(1);
    putSin();
    putPhi();
    putText(QStringLiteral("，  "));
    putVar(QStringLiteral("z"));
    putText(QStringLiteral(" = "));
    putVar(QStringLiteral("r"));
    putSkip(6);
    putCos();
    putTheta();

    marginDown(1.5);
    putText(QStringLiteral("で与えられる。この変数変換のヤコビアン"));
    partials.putJacobian(QStringLiteral("x, y, z"), QStringLiteral("r, theta, phi"));
    putText(QStringLiteral("を計算し，"));

    putNewLine();
    putText(QStringLiteral("それが"));
    putVar(QStringLiteral("r"));
    putSkip(3);
    draw.dspSuperscript(*canvas, curX, curY + 2, QStringLiteral("2"));
    putSkip(4);
    putSin();
    putSkip(4);
    putTheta();
    putText(QStringLiteral("に等しいことを示せ。"));

    // The order matters: p1_16Simplify() starts from the curY that p1_16TheDeterminant() leaves
    // behind and reuses its markX1 to markX3 for the first determinant.
    p1_16TheDeterminant();
    p1_16Simplify();
}

// Draws the Jacobian twice, first as a determinant of partial derivatives and then with the
// derivatives worked out. The mark fields hold the grid of rows and columns and are set anew for
// the second.
void Scripts::p1_16TheDeterminant()
{
    formula::Partials partials(*this);
    formula::Fractions fractions(*this);
    putNewLine();
    putHeading(QStringLiteral("[解 1.16]："));

    putNewLine();
    putText(QStringLiteral("　ヤコビアンの定義 (1.37) により，"));

    // Columns are counted in metrics.charW but the entries' faces do not scale with it, so the
    // columns and bars leave room for a body face with a narrow "A".
    markY1 = lines(1.5, curY);
    // Each row is measured from the one above, so changing one distance moves all the rows below
    // it. The middle row, markY2, also carries the Jacobian's symbol and the equals sign.
    markY2 = lines(1.8, markY1);
    markY3 = lines(1.8, markY2);
    markX1 = chars(14.0);
    markX2 = chars(18.0);
    markX3 = chars(22.0);
    curX = metrics.charW;
    curY = markY2;
    partials.putJacobian(QStringLiteral("x, y, z"), QStringLiteral("r, theta, phi"));
    putText(QStringLiteral("　＝　"));
    // The entries are drawn after body(), the left bar after opening(), the right bar after
    // closing(), and end() comes last. The other determinants on this page keep the same sequence.
    HandBuilt jacobian = handDelimited();
    jacobian.body();
    curY = markY1;
    curX = markX1;
    fractions.putPartialFrac(QStringLiteral("x"), QStringLiteral("r"));
    curX = markX2;
    fractions.putPartialFrac(QStringLiteral("x"), QStringLiteral("theta"));
    curX = markX3;
    fractions.putPartialFrac(QStringLiteral("x"), QStringLiteral("phi"));
    curY = markY2;
    curX = markX1;
    fractions.putPartialFrac(QStringLiteral("y"), QStringLiteral("r"));
    curX = markX2;
    fractions.putPartialFrac(QStringLiteral("y"), QStringLiteral("theta"));
    curX = markX3;
    fractions.putPartialFrac(QStringLiteral("y"), QStringLiteral("phi"));
    curY = markY3;
    curX = markX1;
    fractions.putPartialFrac(QStringLiteral("z"), QStringLiteral("r"));
    curX = markX2;
    fractions.putPartialFrac(QStringLiteral("z"), QStringLiteral("theta"));
    curX = markX3;
    fractions.putPartialFrac(QStringLiteral("z"), QStringLiteral("phi"));
    jacobian.opening();
    // The rows span 3.6 lines and the bar is 5 long, starting 11 pixels above the first row, so it
    // extends past the fractions at both ends.
    canvas->line(fromBy, markX1 - 12, markY1 - 11, 0, lines(5.0));
    jacobian.closing();
    // Entries start at their column's mark, so the right bar has to clear the width of the last
    // one: 34 pixels here against 12 on the left.
    canvas->line(fromBy, markX3 + 34, markY1 - 11, 0, lines(5.0));
    jacobian.end();

    canvas->setFontSize(11);
    // Just the first row is marked here; the other two are reached with downAt(), one line at a
    // time.
    markY1 = lines(2.0, markY3);
    // Columns wider apart than the gaps inside an entry, so that each row reads as three entries.
    markX1 = chars(8.0);
    markX2 = chars(20.0);
    markX3 = chars(32.0);
    HandBuilt entries = handDelimited();
    entries.body();
    curY = markY1;
    curX = markX1;
    // First row, the derivatives of x = r sinθ cosφ by r, θ and φ. The second and third rows do
    // the same for y and z.
    putSin();
    putTheta();
    putSkip(10);
    putCos();
    putPhi();
    curX = markX2;
    putVar(QStringLiteral("r"));
    putSkip(8);
    putCos();
    putTheta();
    putSkip(10);
    putCos();
    putPhi();
    curX = markX3;
    putMinus();
    putVar(QStringLiteral("r"));
    putSkip(8);
    putSin();
    putTheta();
    putSkip(10);
    putSin();
    putPhi();
    // Goes down to the second row but starts left of the determinant, so that the equals sign
    // stands level with its middle. The row's first entry then needs its column set again.
    downAt(1, chars(4.0));
    putText(QStringLiteral("＝"));
    curX = markX1;
    putSin();
    putTheta();
    putSkip(10);
    putSin();
    putPhi();
    curX = markX2;
    putVar(QStringLiteral("r"));
    putSkip(8);
    putCos();
    putTheta();
    putSkip(10);
    putSin();
    putPhi();
    curX = markX3;
    // A full-width blank takes the place of the minus sign in the row above, which keeps the two
    // entries roughly in line.
    putText(QStringLiteral("　"));
    putVar(QStringLiteral("r"));
    putSkip(8);
    putSin();
    putTheta();
    putSkip(10);
    putCos();
    putPhi();
    downAt(1, markX1);
    putCos();
    putTheta();
    curX = markX2;
    putMinus();
    putVar(QStringLiteral("r"));
    putSkip(8);
    putSin();
    putTheta();
    curX = markX3;
    // z = r cosθ does not contain φ, so its derivative is 0; the blanks move the figure towards
    // the middle of the wide column.
    putText(QStringLiteral("　　0"));
    entries.opening();
    canvas->line(fromBy, markX1 - 13, markY1 - 4, 0, lines(3.0));
    entries.closing();
    // The last entry is several symbols wide, so the bar is set 14 character widths past its
    // column.
    canvas->line(fromBy, chars(14.0, markX3), markY1 - 4, 0, lines(3.0));
    entries.end();
    canvas->setFontSize(metrics.baseFontSize);
}

// Reduces the determinant in two steps: a row operation makes a second zero in the third column,
// and expanding along that column leaves a 2 by 2 determinant with one factor.
void Scripts::p1_16Simplify()
{
    marginDown(1.5);
    putText(QStringLiteral("　行列式の性質を用いて，これを簡単にする。"));

    putNewLine();
    putText(QStringLiteral("そこで，"));
    // In the first column this gives sinθ cos²φ / sinφ + sinθ sinφ = sinθ / sinφ. In the third, -r
    // sinθ cosφ + r sinθ cosφ = 0.
    putText(QStringLiteral("[第１行] × "));
    putCos();
    putPhi();
    putText(QStringLiteral(" / "));
    putSin();
    putPhi();
    putText(QStringLiteral("を[第２行]に加えると，"));

    markY1 = lines(1.5, curY);
    markY2 = lines(1.2, markY1);
    markY3 = lines(1.2, markY2);
    float xe = chars(4.0);
    // Drawn before the font size drops to 11, so the equals sign keeps the size of the body text,
    // and placed on the middle row.
    draw.dspBodyText(*canvas, xe, markY2, QStringLiteral("＝"));
    canvas->setFontSize(11);
    HandBuilt added = handDelimited();
    added.body();
    curY = markY1;
    curX = markX1;
    putSin();
    putTheta();
    putSkip(10);
    putCos();
    putPhi();
    curX = markX2;
    putVar(QStringLiteral("r"));
    putSkip(10);
    putCos();
    putTheta();
    putSkip(10);
    putCos();
    putPhi();
    curX = markX3;
    putMinus();
    putVar(QStringLiteral("r"));
    putSkip(8);
    putSin();
    putTheta();
    putSkip(10);
    putSin();
    putPhi();
    // The changed row: the sums of the first two columns each shrink to a single quotient by sinφ,
    // because cos²φ + sin²φ = 1.
    curY = markY2;
    curX = markX1;
    putSin();
    putTheta();
    putSkip(8);
    putText(QStringLiteral("/"));
    putSkip(4);
    putSin();
    putPhi();
    curX = markX2;
    putVar(QStringLiteral("r"));
    putSkip(8);
    putCos();
    putTheta();
    putSkip(8);
    putText(QStringLiteral("/"));
    putSkip(4);
    putSin();
    putPhi();
    curX = markX3;
    putText(QStringLiteral("　　0"));
    // The third row takes no part in the operation and is the same as before.
    curY = markY3;
    curX = markX1;
    putSkipChars(1);
    putCos();
    putTheta();
    curX = markX2;
    putMinus();
    putVar(QStringLiteral("r"));
    putSkip(10);
    putSin();
    putTheta();
    curX = markX3;
    putText(QStringLiteral("　　0"));
    added.opening();
    canvas->line(fromBy, markX1 - 12, markY1 - 2, 0, lines(3.2));
    added.closing();
    canvas->line(fromBy, chars(14.0, markX3), markY1 - 2, 0, lines(3.2));
    added.end();

    markY1 = lines(1.6, markY3);
    // The two rows of entries use markY1 and markY3, 1.2 lines apart; markY2 lies halfway between
    // them for the factor and the result.
    markY2 = lines(0.6, markY1);
    markY3 = lines(0.6, markY2);
    // The columns move to the right to leave room for the equals sign and the factor, which are
    // drawn later from character 4.
    markX1 = chars(21.0);
    markX2 = chars(33.0);
    HandBuilt minor = handDelimited();
    minor.body();
    curY = markY1;
    curX = markX1;
    // These are the second and third rows without their zero column. The first row survives just
    // as the factor in front, its last entry, whose place in row 1, column 3 has a positive sign.
    putSin();
    putTheta();
    putSkip(8);
    putText(QStringLiteral("/"));
    putSkip(4);
    putSin();
    putPhi();
    curX = markX2;
    putVar(QStringLiteral("r"));
    putSkip(8);
    putCos();
    putTheta();
    putSkip(8);
    putText(QStringLiteral("/"));
    putSkip(4);
    putSin();
    putPhi();
    curY = markY3;
    curX = markX1;
    putSkipChars(1);
    putCos();
    putTheta();
    curX = markX2;
    putMinus();
    putVar(QStringLiteral("r"));
    putSkip(10);
    putSin();
    putTheta();
    minor.opening();
    canvas->line(fromBy, markX1 - 14, markY1, 0, lines(2.0));
    minor.closing();
    canvas->line(fromBy, chars(13.0, markX2), markY1, 0, lines(2.0));
    minor.end();
    canvas->setFontSize(metrics.baseFontSize);
    // Returns to the left of the finished determinant for the factor -r sinθ sinφ. The equals sign
    // is in the body size, the factor in 11 like the entries.
    curX = chars(4.0);
    curY = markY2;
    putText(QStringLiteral("＝ "));
    canvas->setFontSize(11);
    putMinus();
    putVar(QStringLiteral("r"));
    putSkip(10);
    putSin();
    putTheta();
    putSkip(10);
    putSin();
    putPhi();
    // The right bar stands 13 characters past the column at 33, so 47 is one character beyond it.
    curX = chars(47.0);
    putText(QStringLiteral("=  "));
    // Multiplied out: -r sinθ sinφ · (-r sin²θ - r cos²θ) / sinφ = r² sinθ, which is what the
    // problem asks to show.
    putVar(QStringLiteral("r"));
    putSkip(2);
    draw.dspSuperscript(*canvas, curX, curY + 3, QStringLiteral("2"));
    putSkip(4);
    putSin();
    putTheta();
    // Leaves the page in the body size, as p1_16TheDeterminant() does, so text drawn afterwards is
    // not small.
    canvas->setFontSize(metrics.baseFontSize);
}

}  // namespace pages
