// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "formula/functionsymbols.h"

#include "formula/fractions.h"
#include "formula/writers.h"

#include "render/canvas.h"
#include "render/numeric.h"

#include <optional>


namespace formula {

using render::scaled;

// Typesets special-function symbols, two fractions, two exponentials and two labelled equations at
// the cursor of a pen shared with the caller, so every step depends on the curX, curY and font the
// step before left. The fraction and exponential methods save the starting height, move the cursor
// by hand for the raised or lowered parts and then put curY back. The scopes opened along the way
// file the same marks in the canvas's model as numerator, denominator or superscript, so a mark
// must be drawn while the right scope is open.
void FunctionSymbols::symbolWithIndex(const QString& letter, const QString& n)
{
    Writers& p = pen_;
    p.putVar(letter);
    p.putSub(n);
    p.draw.dspArgX(*p.canvas, p.curX, p.curY);
}

void FunctionSymbols::putLegendreP(const QString& n)
{
    symbolWithIndex(QStringLiteral("P"), n);
}

void FunctionSymbols::putHermiteH(const QString& n)
{
    symbolWithIndex(QStringLiteral("H"), n);
}

// The indices are written one after the other, not stacked: the superscript starts where the
// subscript ended. Only the exact strings "l'" and "m'" get a separately drawn bold prime; another
// primed index goes through as ordinary markup.
void FunctionSymbols::putAssocLegendreP(const QString& l, const QString& m)
{
    Writers& p = pen_;
    p.putVar(QStringLiteral("P"));
    if (l == QLatin1String("l'")) {
        p.putSub(QStringLiteral("l"));
        p.canvas->setFontBold(true);
        p.putSub(QStringLiteral("'"));
        p.canvas->setFontBold(false);
    } else {
        p.putSub(l);
    }
    if (m == QLatin1String("m'")) {
        p.putSup(QStringLiteral("m"));
        p.canvas->setFontBold(true);
        p.putSup(QString(QChar(0x2019)));
        // Takes back the 2 that putSup skips after its mark, so the argument follows the index
        // closely. Both branches do this.
        p.curX -= 2;
        p.canvas->setFontBold(false);
    } else {
        p.putSup(m);
        p.curX -= 2;
    }
    p.draw.dspArgX(*p.canvas, p.curX, p.curY);
}

// The denominator is written first and the numerator, which holds the longer content, last. Both
// start from the saved x0, so neither depends on how far the other moved the cursor.
void FunctionSymbols::putAssocLegendreDeriv(const QString& l, const QString& m)
{
    Writers& p = pen_;
    const float x0 = p.curX;
    const float y0 = p.curY;
    const render::NodeScope fraction(*p.canvas, render::NodeKind::Fraction);
    std::optional<render::NodeScope> part;
    part.emplace(*p.canvas, render::NodeKind::Row, render::Role::Denominator, QStringLiteral("dx"));
    p.curX = x0 + p.metrics.charW;
    p.curY = y0 + 10;
    p.putDiff(QStringLiteral("x"));
    part.reset();
    part.emplace(*p.canvas, render::NodeKind::Row, render::Role::Numerator, QStringLiteral("dP"));
    p.curX = x0;
    p.curY = y0 - 14;
    p.putVar(QStringLiteral("d"));
    p.curX += 2;
    putAssocLegendreP(l, m);
    // Ends the numerator row before the bar is drawn; otherwise the bar would be filed inside the
    // numerator instead of directly under the fraction.
    part.reset();
    p.curY = y0;
    Fractions(p).putBarOver(fraction.node(), y0);
}

void FunctionSymbols::putM2Frac(const QString& m)
{
    Writers& p = pen_;
    const float x0 = p.curX;
    const float y0 = p.curY;
    const render::NodeScope fraction(*p.canvas, render::NodeKind::Fraction);
    std::optional<render::NodeScope> part;
    part.emplace(*p.canvas, render::NodeKind::Row, render::Role::Numerator, m + QStringLiteral("^2"));
    // The numerator is indented by a character width and a half: with charW 8 and x0 100 it starts
    // at 112, while the denominator starts at 104.
    p.curX = float(double(x0) + 1.5 * double(p.metrics.charW));
    p.curY = y0 - 12;
    p.putVar(m);
    p.putSup(QStringLiteral("2"));
    part.reset();
    part.emplace(*p.canvas, render::NodeKind::Row, render::Role::Denominator, QStringLiteral("1-x^2"));
    p.curX = x0 + 4;
    p.curY = y0 + 15;
    p.putText(QStringLiteral("1"));
    p.putMinus();
    p.putVar(QStringLiteral("x"));
    p.putSup(QStringLiteral("2"));
    part.reset();
    p.curY = y0;
    Fractions(p).putBarOver(fraction.node(), y0);
    // Past the room of the bar the listing gives the fraction.
    p.curX = x0 + Fractions(p).pieces(4) - 6;
}

void FunctionSymbols::putExpMinusX2()
{
    Writers& p = pen_;
    const float y0 = p.curY;
    // Both sizes in this method are taken from baseFontSize, not from the current size, so the
    // exponent's 0.92 is not multiplied by the 1.2 of the letter e.
    p.canvas->setFontSize(scaled(p.metrics.baseFontSize, 1.2));
    p.putUpright(QStringLiteral("e"));
    const render::NodeScope script(*p.canvas, render::NodeKind::Script, render::Role::None, {}, true);
    std::optional<render::NodeScope> exponent;
    exponent.emplace(*p.canvas, render::NodeKind::Row, render::Role::Superscript, QStringLiteral("-x^2"));
    p.curY = y0 - 4;
    p.canvas->setFontSize(scaled(p.metrics.baseFontSize, 0.92));
    p.draw.dspBodyText(*p.canvas, p.curX, p.curY, QStringLiteral("-"));
    p.draw.dspVarText(*p.canvas, p.curX, p.curY - 1, QStringLiteral("x"));
    p.putSup(QStringLiteral("2"), 0.1f);
    exponent.reset();
    p.curX += 2;
    p.curY = y0;
    // The font goes back to baseFontSize, not to the size found on entry; a caller working at
    // another size has to set it again.
    p.canvas->setFontSize(p.metrics.baseFontSize);
}

// Unlike the square, the 4 goes straight to dspSuperscript, 2 below the exponent's own line and
// without putSup's skips or its clearance request. The exponent scope stays open until return, so
// nothing outside the exponent may be drawn at the end.
void FunctionSymbols::putExpMinusX4()
{
    Writers& p = pen_;
    const float y0 = p.curY;
    p.canvas->setFontSize(scaled(p.metrics.baseFontSize, 1.2));
    p.putUpright(QStringLiteral("e"));
    const render::NodeScope script(*p.canvas, render::NodeKind::Script, render::Role::None, {}, true);
    const render::NodeScope exponent(*p.canvas, render::NodeKind::Row, render::Role::Superscript, QStringLiteral("-x^4"));
    p.curY = y0 - 4;
    p.canvas->setFontSize(scaled(p.metrics.baseFontSize, 0.9));
    p.draw.dspBodyText(*p.canvas, p.curX, p.curY, QStringLiteral("-"));
    p.curX += 2;
    p.draw.dspVarText(*p.canvas, p.curX, p.curY, QStringLiteral("x"));
    p.curX += 2;
    p.draw.dspSuperscript(*p.canvas, p.curX, p.curY + 2, QStringLiteral("4"));
    p.curY = y0;
    p.canvas->setFontSize(p.metrics.baseFontSize);
}

void FunctionSymbols::putXSquared()
{
    Writers& p = pen_;
    p.putVarSquared(QStringLiteral("x"));
}

// The shared shape of the two labelled equation lines: label at the far column, then
// x f'' + (first - x) f' sign second f = 0 from the first indent.
void FunctionSymbols::equationLine(const QString& label, const QString& f, bool firstIsVar, const QString& first,
                  const QString& sign, const QString& second)
{
    Writers& p = pen_;
    // Both columns are absolute, so the caller's curX is ignored and only curY matters. The label
    // goes first because the cursor then jumps to the equation's own start.
    p.curX = float(p.metrics.indentFar);
    p.putText(label);
    p.curX = float(5.0 * double(p.metrics.charW));
    p.putVar(QStringLiteral("x"));
    p.curX += 8;
    Fractions(p).putDeriv2Frac(f, QStringLiteral("x"));
    p.putText(QStringLiteral("  ＋  ("));
    p.curX += 2;
    // A letter such as c has to be set as a variable, a number such as 1 as plain text.
    if (firstIsVar)
        p.putVar(first);
    else
        p.putText(first);
    p.putMinus();
    p.putVar(QStringLiteral("x"));
    p.curX += 2;
    p.putText(QStringLiteral(") "));
    Fractions(p).putDerivFrac(f, QStringLiteral("x"));
    p.putText(sign);
    p.putVar(second);
    p.curX += 8;
    p.putVar(f);
    p.putText(QStringLiteral("  ＝  0"));
}

// Gives x f'' + (c - x) f' - a f = 0. The sign string brings its own spaces, since equationLine
// adds none around it.
void FunctionSymbols::putConfluentEq(const QString& f)
{
    equationLine(QStringLiteral("(6.6)"), f, true, QStringLiteral("c"), QStringLiteral("  －  "), QStringLiteral("a"));
}

// Gives x f'' + (1 - x) f' + n f = 0, with the 1 passed as text rather than as a variable.
void FunctionSymbols::putLaguerreEq(const QString& f)
{
    equationLine(QStringLiteral("(5.75)  "), f, false, QStringLiteral("1"), QStringLiteral("  ＋  "), QStringLiteral("n"));
}

}  // namespace formula
