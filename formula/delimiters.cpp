// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "formula/typesetter.h"

#include "render/canvas.h"
#include "render/fontscope.h"
#include "render/faces.h"
#include "render/glyph.h"
#include "render/numeric.h"


namespace formula {

using render::FontScope;
using render::scaled;
using render::nearest;
namespace face = render::face;

void Typesetter::putBigDelim(float x, float y, int kind, int gap)
{
    struct Pieces {
        unsigned char upper, lower;
    };
    static const Pieces pieces[4] = {{230, 232}, {246, 248}, {233, 235}, {249, 251}};
    if (kind < 1 || kind > 4)
        return;
    // An opening one starts a group that its closing one ends, over whatever the page writes between.
    const bool opening = kind % 2 == 1;
    static const QString shown[4] = {QStringLiteral("("), QStringLiteral(")"), QStringLiteral("["), QStringLiteral("]")};
    if (opening)
        canvas->model().enterHere(render::NodeKind::Delimited, render::Role::None, shown[kind - 1]);
    {
        const render::Model::LeafKind piece(canvas->model(), opening ? render::NodeKind::Open : render::NodeKind::Close,
                                            opening ? render::Role::Open : render::Role::Close, shown[kind - 1]);
        const FontScope kept(*canvas);
        canvas->setFontBold(true);
        canvas->setFontName(face::symbol);
        const int g = kind <= 2 ? 6 : gap + 1;
        int X = nearest(x);
        int Y1 = nearest(double(y) - g);
        int Y2 = nearest(double(y) + 2 + g);
        gdiGlyphStep(*canvas, X, Y1, pieces[kind - 1].upper, 1);
        X = nearest(x);
        gdiGlyphStep(*canvas, X, Y2, pieces[kind - 1].lower, 1);
        // What follows a closing one on its line starts after it, its own blanks then spacing it.
        if (!opening)
            keepClear(float(render::inkRect(*canvas->model().lastLeaf()->mark()).right()) + 1, float(charW), true);
    }
    if (!opening)
        canvas->model().leave(render::NodeKind::Delimited);
    // The weight is left off, not put back.
    canvas->setFontBold(false);
}

void Typesetter::putBigParenL(float x, float y)
{
    putBigDelim(x, y, 1);
}

void Typesetter::putBigParenR(float x, float y)
{
    putBigDelim(x, y, 2);
}

void Typesetter::putBigBracketL(float x, float y, int gap)
{
    putBigDelim(x, y, 3, gap);
}

void Typesetter::putBigBracketR(float x, float y, int gap)
{
    putBigDelim(x, y, 4, gap);
}

void Typesetter::putSumLimits(const QString& upper, const QString& lower)
{
    float x = curX;
    const float y0 = curY;
    const render::NodeScope op(*canvas, render::NodeKind::LargeOp, render::Role::None, QStringLiteral("∑"));
    dspBigSigma(*canvas, x, y0 - 10);
    const FontScope kept(*canvas);
    canvas->setFontSize(scaled(kept.size(), 0.9));
    float xu = x - 10;
    {
        const render::NodeScope limit(*canvas, render::NodeKind::Row, render::Role::UpperLimit, upper);
        putMathText(*canvas, xu, y0 - 20, upper);
    }
    x = float(double(x) - 6 - 0.5 * double(canvas->textWidth(lower)));
    {
        const render::NodeScope limit(*canvas, render::NodeKind::Row, render::Role::LowerLimit, lower);
        putMathText(*canvas, x, y0 + 26, lower);
    }
    curX = x;
}

void Typesetter::putSumN0Inf()
{
    dspSigmaLimits(*canvas, curX, curY, QStringLiteral("n=0"), QString(QChar(0x221E)));
}

void Typesetter::putBinom(const QString& top, const QString& bottom)
{
    putBigParenL(curX, curY);
    curX += 12;
    const float xs = curX;
    {
        // The two rows of a binomial coefficient: a fraction without a bar.
        const render::NodeScope pair(*canvas, render::NodeKind::Fraction);
        {
            const render::NodeScope part(*canvas, render::NodeKind::Row, render::Role::Numerator, top);
            putMathText(*canvas, curX, curY - 10, top);
        }
        curX = xs;
        const render::NodeScope part(*canvas, render::NodeKind::Row, render::Role::Denominator, bottom);
        putMathText(*canvas, curX, curY + 10, bottom);
    }
    curX += 8;
    putBigParenR(curX, curY);
    curX += 4;
}

}  // namespace formula
