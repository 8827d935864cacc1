// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "formula/delimiters.h"

#include "formula/cursor.h"

#include "render/canvas.h"
#include "render/formulamodel.h"
#include "render/faces.h"
#include "render/glyph.h"
#include "render/numeric.h"


namespace formula {

using render::scaled;
using render::nearest;
namespace face = render::face;

// Kinds 1 to 4 are ( ) [ ], odd ones opening and even ones closing; another kind draws nothing. An
// opening call leaves its Delimited group open across calls, so a closing call must follow once
// the content is written. The cursor is not moved.
void Delimiters::putBigDelim(float x, float y, int kind, int gap)
{
    Cursor& p = pen_;
    struct Pieces {
        unsigned char upper, lower;
    };
    static const Pieces pieces[4] = {{230, 232}, {246, 248}, {233, 235}, {249, 251}};
    if (kind < 1 || kind > 4)
        return;
    // An opening one starts a group that its closing one ends, over whatever the page writes between.
    const bool opening = kind % 2 == 1;
    static const QString shown[4] = {QStringLiteral("("), QStringLiteral(")"), QStringLiteral("["), QStringLiteral("]")};
    // What it leaves: the style it was entered with, its weight off.
    const render::Style entry = render::styleOf(*p.canvas);
    // Taken from the style on entry, so the pieces' symbol face and bold weight do not reach the
    // text that follows.
    const render::Style leaves = entry.withBold(false);
    if (opening)
        p.canvas->model().enterHere(render::NodeKind::Delimited, render::Role::None, shown[kind - 1]);
    {
        const render::Model::LeafKind piece(p.canvas->model(), opening ? render::NodeKind::Open : render::NodeKind::Close,
                                            opening ? render::Role::Open : render::Role::Close, shown[kind - 1]);
        const render::Style pieceStyle = entry.withFace(face::symbol).withBold(true);
        // Parentheses ignore gap. With y = 100, a parenthesis puts its pieces at 94 and 108, and a
        // bracket with gap 4 has g = 5 and puts them at 95 and 107.
        const int g = kind <= 2 ? 6 : gap + 1;
        int X = nearest(x);
        int Y1 = nearest(double(y) - g);
        int Y2 = nearest(double(y) + 2 + g);
        gdiGlyphStep(*p.canvas, pieceStyle, X, Y1, pieces[kind - 1].upper, 1);
        // Set again from x, so both pieces start in the same column whatever the first step did to
        // X.
        X = nearest(x);
        gdiGlyphStep(*p.canvas, pieceStyle, X, Y2, pieces[kind - 1].lower, 1);
        // What follows a closing one on its line starts after it, its own blanks then spacing it.
        if (!opening)
            p.keepClear(float(render::inkRect(*p.canvas->model().lastLeaf()->mark()).right()) + 1, float(p.metrics.charW), true);
    }
    // Left after the piece's own scope has ended, so the closing piece still belongs to the group.
    if (!opening)
        p.canvas->model().leave(render::NodeKind::Delimited);
    render::setFont(*p.canvas, leaves);
}

void Delimiters::putBigParenL(float x, float y)
{
    putBigDelim(x, y, 1);
}

void Delimiters::putBigParenR(float x, float y)
{
    putBigDelim(x, y, 2);
}

void Delimiters::putBigBracketL(float x, float y, int gap)
{
    putBigDelim(x, y, 3, gap);
}

void Delimiters::putBigBracketR(float x, float y, int gap)
{
    putBigDelim(x, y, 4, gap);
}

// Draws the sign at the cursor, then both limits at nine tenths of the entry size. The upper limit
// runs on its own xu, so its width has no effect on where the cursor ends.
void Delimiters::putSumLimits(const QString& upper, const QString& lower)
{
    Cursor& p = pen_;
    float x = p.curX;
    const float y0 = p.curY;
    const render::NodeScope op(*p.canvas, render::NodeKind::LargeOp, render::Role::None, QStringLiteral("∑"));
    p.draw.dspBigSigma(*p.canvas, x, y0 - 10);
    const render::Style entry = render::styleOf(*p.canvas);
    const render::Style limits = entry.withSize(scaled(entry.size, 0.9));
    float xu = x - 10;
    {
        const render::NodeScope limit(*p.canvas, render::NodeKind::Row, render::Role::UpperLimit, upper);
        p.draw.putMathText(*p.canvas, limits, xu, y0 - 20, upper);
    }
    // Centres the lower limit on the point 6 px left of x: with x = 100 and a limit 20 wide it
    // starts at 84.
    x = float(double(x) - 6 - 0.5 * double(render::advance(limits, lower)));
    {
        const render::NodeScope limit(*p.canvas, render::NodeKind::Row, render::Role::LowerLimit, lower);
        p.draw.putMathText(*p.canvas, limits, x, y0 + 26, lower);
    }
    // The cursor goes on from the lower limit's x.
    p.curX = x;
}

void Delimiters::putSumN0Inf()
{
    Cursor& p = pen_;
    // Takes the cursor's own coordinates, with the lower limit passed before the infinity sign.
    p.draw.dspSigmaLimits(*p.canvas, p.curX, p.curY, QStringLiteral("n=0"), QString(QChar(0x221E)));
}

void Delimiters::putBinom(const QString& top, const QString& bottom)
{
    Cursor& p = pen_;
    putBigParenL(p.curX, p.curY);
    // The parenthesis did not move the cursor, so its room is added here: from 50 the rows start
    // at 62.
    p.curX += 12;
    const float xs = p.curX;
    {
        // The two rows of a binomial coefficient: a fraction without a bar.
        const render::NodeScope pair(*p.canvas, render::NodeKind::Fraction);
        {
            const render::NodeScope part(*p.canvas, render::NodeKind::Row, render::Role::Numerator, top);
            p.draw.putMathText(*p.canvas, p.curX, p.curY - 10, top);
        }
        // Both rows start at the same x, so they are aligned on the left rather than centred.
        p.curX = xs;
        const render::NodeScope part(*p.canvas, render::NodeKind::Row, render::Role::Denominator, bottom);
        p.draw.putMathText(*p.canvas, p.curX, p.curY + 10, bottom);
    }
    p.curX += 8;
    putBigParenR(p.curX, p.curY);
    p.curX += 4;
}

}  // namespace formula
