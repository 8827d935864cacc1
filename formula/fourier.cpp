// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "formula/typesetter.h"

#include "render/canvas.h"
#include "render/fontscope.h"
#include "render/numeric.h"


using render::Canvas;

namespace formula {

using render::FontScope;
using render::scaled;

void Typesetter::putFuncOf(const QString& f, const QString& v)
{
    dspVarText(*canvas, curX, curY, f);
    curX += 4;
    dspBodyText(*canvas, curX, curY, QStringLiteral("("));
    if (bookmanState != 1)
        curX += v == QLatin1String("j") ? 5 : v == QLatin1String("y") ? 4 : 2;
    dspVarText(*canvas, curX, curY, v);
    curX += (v == QLatin1String("j") || v == QLatin1String("t")) ? 2 : v == QLatin1String("l") ? 3 : 1;
    dspBodyText(*canvas, curX, curY, QStringLiteral(")"));
}

void Typesetter::putExpIk(int sign, const QString& text)
{
    const FontScope kept(*canvas);
    const float y0 = curY;
    putUpright(QStringLiteral("e"));
    curX += 4;
    const render::NodeScope script(*canvas, render::NodeKind::Script, render::Role::None, {}, true);
    const render::NodeScope exponent(*canvas, render::NodeKind::Row, render::Role::Superscript, text);
    canvas->setFontSize(scaled(kept.size(), 0.9));
    curY = float(double(curY) - double(lineH) * double(supRaise));
    if (sign < 0) {
        putText(QStringLiteral("-"));
        curX += 1;
    }
    dspIkText(*canvas, curX, curY, text);
    curY = y0;
}

void Typesetter::putInv2Pi()
{
    const float x0 = curX;
    const render::NodeScope fraction(*canvas, render::NodeKind::Fraction);
    {
        const render::Model::LeafKind bar(canvas->model(), render::NodeKind::Rule, render::Role::Bar);
        putText(QStringLiteral("─"));
        curX -= 10;
        putText(QStringLiteral("─"));
    }
    float xn = x0 + 6;
    {
        const render::NodeScope part(*canvas, render::NodeKind::Row, render::Role::Numerator, QStringLiteral("1"));
        dspBodyText(*canvas, xn, curY - 10, QStringLiteral("1"));
    }
    const render::NodeScope part(*canvas, render::NodeKind::Row, render::Role::Denominator, QStringLiteral("2pi"));
    curX = x0;
    put2Pi(curX, curY + 10);
}

void Typesetter::putInvSqrt2Pi()
{
    const float x0 = curX;
    const render::NodeScope fraction(*canvas, render::NodeKind::Fraction);
    float xn = x0 + 14;
    {
        const render::NodeScope part(*canvas, render::NodeKind::Row, render::Role::Numerator, QStringLiteral("1"));
        dspBodyText(*canvas, xn, curY - 10, QStringLiteral("1"));
    }
    {
        const render::NodeScope part(*canvas, render::NodeKind::Row, render::Role::Denominator, QStringLiteral("sqrt(2pi)"));
        const render::NodeScope radical(*canvas, render::NodeKind::Radical);
        curX = x0 + 13;
        {
            const render::NodeScope radicand(*canvas, render::NodeKind::Row, render::Role::Radicand, QStringLiteral("2pi"));
            put2Pi(curX, curY + 14);
        }
        curX = x0;
        dspRadical(*canvas, curX, curY + 14, 0);
        // The vinculum continues from the end of the radical's zero-width overbar.
        const render::Model::LeafKind bar(canvas->model(), render::NodeKind::Rule, render::Role::Bar);
        canvas->line(Canvas::SecondIsOffset, 0, 0, float(2.5 * double(charW)), 0);
    }
    putBarOver(fraction.node(), curY);
    curX = float(double(x0) + 4.0 * double(charW));
}

void Typesetter::put2Pi(float& x, float y)
{
    {
        const FontScope kept(*canvas);
        canvas->setFontSize(scaled(kept.size(), 0.92));
        dspBodyText(*canvas, x, y, QStringLiteral("2"));
    }
    x += 2;
    dspPi(*canvas, x, y);
}

}  // namespace formula
