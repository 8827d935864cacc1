// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "formula/fourier.h"

#include "formula/fractions.h"
#include "formula/writers.h"

#include "render/canvas.h"
#include "render/numeric.h"


using render::Canvas;

namespace formula {

using render::scaled;

// Writes f(v) piece by piece at the cursor, adding small gaps by hand around the variable. The
// gaps depend on the whole string v, so a longer name gets the default ones.
void Fourier::putFuncOf(const QString& f, const QString& v)
{
    Writers& p = pen_;
    p.draw.dspVarText(*p.canvas, p.curX, p.curY, f);
    p.curX += 4;
    p.draw.dspBodyText(*p.canvas, p.curX, p.curY, QStringLiteral("("));
    // With another bookmanState, j gets 5 px after the parenthesis, y gets 4 and other variables
    // 2; with state 1 no gap is added.
    if (p.draw.bookmanState != 1)
        p.curX += v == QLatin1String("j") ? 5 : v == QLatin1String("y") ? 4 : 2;
    p.draw.dspVarText(*p.canvas, p.curX, p.curY, v);
    p.curX += (v == QLatin1String("j") || v == QLatin1String("t")) ? 2 : v == QLatin1String("l") ? 3 : 1;
    p.draw.dspBodyText(*p.canvas, p.curX, p.curY, QStringLiteral(")"));
}

// Writes e and a raised exponent, with a minus sign when sign is below zero and no sign otherwise.
void Fourier::putExpIk(int sign, const QString& text)
{
    Writers& p = pen_;
    // Read before the base is written, so the exponent's size comes from the style on entry.
    const render::Style entry = render::styleOf(*p.canvas);
    const float y0 = p.curY;
    p.putUpright(QStringLiteral("e"));
    p.curX += 4;
    const render::NodeScope script(*p.canvas, render::NodeKind::Script, render::Role::None, {}, true);
    const render::NodeScope exponent(*p.canvas, render::NodeKind::Row, render::Role::Superscript, text);
    const render::Style small = entry.withSize(scaled(entry.size, 0.9));
    // supRaise is a fraction of a line: 0.4 with lineH 20 lifts the exponent 8 px. The line's y is
    // put back at the end.
    p.curY = float(double(p.curY) - double(p.metrics.lineH) * double(p.draw.supRaise));
    if (sign < 0) {
        p.draw.dspBodyText(*p.canvas, small, p.curX, p.curY, QStringLiteral("-"));
        p.curX += 1;
    }
    p.draw.dspIkText(*p.canvas, small, p.curX, p.curY, text);
    p.curY = y0;
}

void Fourier::putInv2Pi()
{
    Writers& p = pen_;
    const float x0 = p.curX;
    const render::NodeScope fraction(*p.canvas, render::NodeKind::Fraction);
    {
        const render::Model::LeafKind bar(p.canvas->model(), render::NodeKind::Rule, render::Role::Bar);
        p.putText(QStringLiteral("─"));
        // Steps back 10 px so the second piece overlaps the first and the two read as one bar.
        p.curX -= 10;
        p.putText(QStringLiteral("─"));
    }
    // The numerator has its own x, so writing it leaves the cursor alone.
    float xn = x0 + 6;
    {
        const render::NodeScope part(*p.canvas, render::NodeKind::Row, render::Role::Numerator, QStringLiteral("1"));
        p.draw.dspBodyText(*p.canvas, xn, p.curY - 10, QStringLiteral("1"));
    }
    const render::NodeScope part(*p.canvas, render::NodeKind::Row, render::Role::Denominator, QStringLiteral("2pi"));
    // Back to the bar's left end; the cursor then finishes after the denominator, not at the end
    // of the bar.
    p.curX = x0;
    put2Pi(p.curX, p.curY + 10);
}

void Fourier::putInvSqrt2Pi()
{
    Writers& p = pen_;
    const float x0 = p.curX;
    const render::NodeScope fraction(*p.canvas, render::NodeKind::Fraction);
    float xn = x0 + 14;
    {
        const render::NodeScope part(*p.canvas, render::NodeKind::Row, render::Role::Numerator, QStringLiteral("1"));
        p.draw.dspBodyText(*p.canvas, xn, p.curY - 10, QStringLiteral("1"));
    }
    {
        const render::NodeScope part(*p.canvas, render::NodeKind::Row, render::Role::Denominator, QStringLiteral("sqrt(2pi)"));
        const render::NodeScope radical(*p.canvas, render::NodeKind::Radical);
        p.curX = x0 + 13;
        {
            const render::NodeScope radicand(*p.canvas, render::NodeKind::Row, render::Role::Radicand, QStringLiteral("2pi"));
            // The radicand is written first, and the radical sign is then drawn from x0, to its
            // left.
            put2Pi(p.curX, p.curY + 14);
        }
        p.curX = x0;
        p.draw.dspRadical(*p.canvas, p.curX, p.curY + 14, 0);
        // The vinculum continues from the end of the radical's zero-width overbar.
        const render::Model::LeafKind bar(p.canvas->model(), render::NodeKind::Rule, render::Role::Bar);
        // No first point is given, so the line starts at the surface's current position. It must
        // directly follow the radical, with no drawing in between.
        p.canvas->line(Canvas::SecondIsOffset, 0, 0, float(2.5 * double(p.metrics.charW)), 0);
    }
    // Comes after both parts because the bar is sized from the ink the fraction already holds.
    Fractions(p).putBarOver(fraction.node(), p.curY);
    // The advance is fixed at four character widths, whatever was drawn: from 50 with charW 9 the
    // cursor ends at 86.
    p.curX = float(double(x0) + 4.0 * double(p.metrics.charW));
}

// Moves the caller's x past both signs; callers here pass the cursor's own curX, so the cursor
// moves with it. The 2 is drawn at 0.92 of the entry size, while pi is given no style.
void Fourier::put2Pi(float& x, float y)
{
    Writers& p = pen_;
    const render::Style entry = render::styleOf(*p.canvas);
    p.draw.dspBodyText(*p.canvas, entry.withSize(scaled(entry.size, 0.92)), x, y, QStringLiteral("2"));
    x += 2;
    p.draw.dspPi(*p.canvas, x, y);
}

}  // namespace formula
