// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "formula/typesetter.h"

#include "render/canvas.h"
#include "render/numeric.h"

#include <optional>


namespace formula {

using render::scaled;

void Typesetter::symbolWithIndex(const QString& letter, const QString& n)
{
    putVar(letter);
    putSub(n);
    dspArgX(*canvas, curX, curY);
}

void Typesetter::putLegendreP(const QString& n)
{
    symbolWithIndex(QStringLiteral("P"), n);
}

void Typesetter::putHermiteH(const QString& n)
{
    symbolWithIndex(QStringLiteral("H"), n);
}

void Typesetter::putAssocLegendreP(const QString& l, const QString& m)
{
    putVar(QStringLiteral("P"));
    if (l == QLatin1String("l'")) {
        putSub(QStringLiteral("l"));
        canvas->setFontBold(true);
        putSub(QStringLiteral("'"));
        canvas->setFontBold(false);
    } else {
        putSub(l);
    }
    if (m == QLatin1String("m'")) {
        putSup(QStringLiteral("m"));
        canvas->setFontBold(true);
        putSup(QString(QChar(0x2019)));
        curX -= 2;
        canvas->setFontBold(false);
    } else {
        putSup(m);
        curX -= 2;
    }
    dspArgX(*canvas, curX, curY);
}

void Typesetter::putAssocLegendreDeriv(const QString& l, const QString& m)
{
    const float x0 = curX;
    const float y0 = curY;
    const render::NodeScope fraction(*canvas, render::NodeKind::Fraction);
    std::optional<render::NodeScope> part;
    part.emplace(*canvas, render::NodeKind::Row, render::Role::Denominator, QStringLiteral("dx"));
    curX = x0 + charW;
    curY = y0 + 10;
    putDiff(QStringLiteral("x"));
    part.reset();
    part.emplace(*canvas, render::NodeKind::Row, render::Role::Numerator, QStringLiteral("dP"));
    curX = x0;
    curY = y0 - 14;
    putVar(QStringLiteral("d"));
    curX += 2;
    putAssocLegendreP(l, m);
    part.reset();
    curY = y0;
    putBarOver(fraction.node(), y0);
}

void Typesetter::putM2Frac(const QString& m)
{
    const float x0 = curX;
    const float y0 = curY;
    const render::NodeScope fraction(*canvas, render::NodeKind::Fraction);
    std::optional<render::NodeScope> part;
    part.emplace(*canvas, render::NodeKind::Row, render::Role::Numerator, m + QStringLiteral("^2"));
    curX = float(double(x0) + 1.5 * double(charW));
    curY = y0 - 12;
    putVar(m);
    putSup(QStringLiteral("2"));
    part.reset();
    part.emplace(*canvas, render::NodeKind::Row, render::Role::Denominator, QStringLiteral("1-x^2"));
    curX = x0 + 4;
    curY = y0 + 15;
    putText(QStringLiteral("1"));
    putMinus();
    putVar(QStringLiteral("x"));
    putSup(QStringLiteral("2"));
    part.reset();
    curY = y0;
    putBarOver(fraction.node(), y0);
    // Past the room of the bar the listing gives the fraction.
    curX = x0 + pieces(4) - 6;
}

void Typesetter::putExpMinusX2()
{
    const float y0 = curY;
    canvas->setFontSize(scaled(baseFontSize, 1.2));
    putUpright(QStringLiteral("e"));
    const render::NodeScope script(*canvas, render::NodeKind::Script, render::Role::None, {}, true);
    std::optional<render::NodeScope> exponent;
    exponent.emplace(*canvas, render::NodeKind::Row, render::Role::Superscript, QStringLiteral("-x^2"));
    curY = y0 - 4;
    canvas->setFontSize(scaled(baseFontSize, 0.92));
    dspBodyText(*canvas, curX, curY, QStringLiteral("-"));
    dspVarText(*canvas, curX, curY - 1, QStringLiteral("x"));
    putSup(QStringLiteral("2"), 0.1f);
    exponent.reset();
    curX += 2;
    curY = y0;
    canvas->setFontSize(baseFontSize);
}

void Typesetter::putExpMinusX4()
{
    const float y0 = curY;
    canvas->setFontSize(scaled(baseFontSize, 1.2));
    putUpright(QStringLiteral("e"));
    const render::NodeScope script(*canvas, render::NodeKind::Script, render::Role::None, {}, true);
    const render::NodeScope exponent(*canvas, render::NodeKind::Row, render::Role::Superscript, QStringLiteral("-x^4"));
    curY = y0 - 4;
    canvas->setFontSize(scaled(baseFontSize, 0.9));
    dspBodyText(*canvas, curX, curY, QStringLiteral("-"));
    curX += 2;
    dspVarText(*canvas, curX, curY, QStringLiteral("x"));
    curX += 2;
    dspSuperscript(*canvas, curX, curY + 2, QStringLiteral("4"));
    curY = y0;
    canvas->setFontSize(baseFontSize);
}

void Typesetter::putXSquared()
{
    putVarSquared(QStringLiteral("x"));
}

// The shared shape of the two labelled equation lines: label at the far column, then
// x f'' + (first - x) f' sign second f = 0 from the first indent.
void Typesetter::equationLine(const QString& label, const QString& f, bool firstIsVar, const QString& first,
                  const QString& sign, const QString& second)
{
    curX = float(indentFar);
    putText(label);
    curX = float(5.0 * double(charW));
    putVar(QStringLiteral("x"));
    curX += 8;
    putDeriv2Frac(f, QStringLiteral("x"));
    putText(QStringLiteral("  ＋  ("));
    curX += 2;
    if (firstIsVar)
        putVar(first);
    else
        putText(first);
    putMinus();
    putVar(QStringLiteral("x"));
    curX += 2;
    putText(QStringLiteral(") "));
    putDerivFrac(f, QStringLiteral("x"));
    putText(sign);
    putVar(second);
    curX += 8;
    putVar(f);
    putText(QStringLiteral("  ＝  0"));
}

void Typesetter::putConfluentEq(const QString& f)
{
    equationLine(QStringLiteral("(6.6)"), f, true, QStringLiteral("c"), QStringLiteral("  －  "), QStringLiteral("a"));
}

void Typesetter::putLaguerreEq(const QString& f)
{
    equationLine(QStringLiteral("(5.75)  "), f, false, QStringLiteral("1"), QStringLiteral("  ＋  "), QStringLiteral("n"));
}

}  // namespace formula
