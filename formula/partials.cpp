// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "formula/partials.h"

#include "formula/delimiters.h"
#include "formula/writers.h"

#include "render/canvas.h"

#include <algorithm>

using render::Canvas;

namespace formula {

namespace {

// Writes partial-derivative signs, comma-separated variable lists, Jacobians and a derivative in
// tall parentheses with its held variable. putVarList is the shared core: it turns a plain string
// into italic letters and Greek glyphs and advances the x it is given. A Jacobian passes it the
// pen's own curX, while putPartialHeld works on a local x and stores it in curX only at the end.
const QString partialSign = QString(QChar(182));

}  // namespace

void Partials::putPartialSign()
{
    Writers& p = pen_;
    // The code is meant for the Symbol face; as Unicode, 182 is a pilcrow, so this string must not
    // go to the body-text writer.
    p.draw.dspSymbolText(*p.canvas, p.curX, p.curY, partialSign);
}

// Scans left to right, taking the longest piece it knows. In "r, theta, phi" it takes "r," (0 to
// 2), a space, "theta" (3 to 8), a comma, a space and "phi" (10 to 13). An empty list draws
// nothing and leaves x as it was.
void Partials::putVarList(Canvas& canvas, float& x, float y, const QString& list)
{
    Writers& p = pen_;
    float wx = x;
    qsizetype i = 0;
    const qsizetype n = list.size();
    while (i < n) {
        const QChar c = list.at(i);
        // The last character is handled first because the tests below read the one at i + 1, which
        // would be past the end here.
        if (i == n - 1) {
            p.draw.dspVarText(canvas, wx, y, QString(c));
            break;
        }
        if (c == u',' || c == u' ') {
            p.draw.dspVarText(canvas, wx, y, QString(c));
            i += 1;
        } else if (list.at(i + 1) == u',') {
            p.draw.dspVarText(canvas, wx, y, list.mid(i, 2));
            i += 2;
        } else if (list.mid(i).startsWith(QLatin1String("theta"))) {
            p.draw.dspSymbolItalic(canvas, wx, y, QStringLiteral("q"));
            i += 5;
        } else if (list.mid(i).startsWith(QLatin1String("phi"))) {
            const render::Style entry = render::styleOf(canvas);
            p.draw.dspBodyText(canvas, entry.withItalic(true), wx, y, QString(QChar(0x03C6)));
            // It leaves the pen upright.
            render::setFont(canvas, entry.withItalic(false));
            i += 3;
        } else if (list.mid(i).startsWith(QLatin1String("fi"))) {
            p.draw.dspSymbolItalic(canvas, wx, y, QStringLiteral("j"));
            i += 2;
        } else {
            // Outside the grammar (two letters in a row): print it and move on, so the printer ends.
            p.draw.dspVarText(canvas, wx, y, QString(c));
            i += 1;
        }
    }
    x = wx;
}

void Partials::jacobianLevel(const QString& list)
{
    Writers& p = pen_;
    putPartialSign();
    p.putSkip(2);
    p.putText(QStringLiteral("("));
    p.putSkip(2);
    putVarList(*p.canvas, p.curX, p.curY, list);
    p.putSkip(4);
    p.putText(QStringLiteral(")"));
}

void Partials::putJacobian(const QString& numerator, const QString& denominator)
{
    Writers& p = pen_;
    const float x0 = p.curX;
    const float y0 = p.curY;
    const render::NodeScope fraction(*p.canvas, render::NodeKind::Fraction);
    p.curY = y0 - 13;
    {
        const render::NodeScope part(*p.canvas, render::NodeKind::Row, render::Role::Numerator, numerator);
        jacobianLevel(numerator);
    }
    // The lower row starts again at x0, and its end is what curX holds when the bar is drawn.
    p.curX = x0;
    p.curY = y0 + 13;
    {
        const render::NodeScope part(*p.canvas, render::NodeKind::Row, render::Role::Denominator, denominator);
        jacobianLevel(denominator);
    }
    const render::Model::LeafKind bar(p.canvas->model(), render::NodeKind::Rule, render::Role::Bar);
    // The second point is an offset: if x0 is 100 and the denominator ended at 160, the bar is 60
    // long. At y0 + 12 it lies just above the top of the lower row.
    p.canvas->line(Canvas::FirstPointGiven | Canvas::SecondIsOffset, x0, y0 + 12, p.curX - x0, 0);
    p.curY = y0;
}

void Partials::putPartialHeld(const QString& numerator, const QString& denominator, const QString& held)
{
    Writers& p = pen_;
    const float x0 = p.curX;
    const float y0 = p.curY;
    const float xs = x0 + 12;
    Delimiters(p).putBigParenL(x0, y0);
    const float barY = y0 + 12;
    float x = xs;
    {
        const render::NodeScope fraction(*p.canvas, render::NodeKind::Fraction);
        {
            const render::Model::LeafKind bar(p.canvas->model(), render::NodeKind::Rule, render::Role::Bar);
            p.canvas->line(Canvas::FirstPointGiven | Canvas::SecondIsOffset, x0 + 10, barY, 28, 0);
        }
        // Raised where a descender would reach the row above the bar.
        const float yN = std::min(y0 - 10, barY - 1.5f - p.varInkDepth(numerator));
        {
            const render::NodeScope part(*p.canvas, render::NodeKind::Row, render::Role::Numerator, numerator);
            p.draw.dspSymbolText(*p.canvas, x, yN, partialSign);
            x += 2;
            putVarList(*p.canvas, x, yN, numerator);
        }
        x = xs;
        const render::NodeScope part(*p.canvas, render::NodeKind::Row, render::Role::Denominator, denominator);
        p.draw.dspSymbolText(*p.canvas, x, y0 + 12, partialSign);
        x += 2;
        putVarList(*p.canvas, x, y0 + 12, denominator);
    }
    // The fraction's scope has ended, so the closing parenthesis and the held variable stand
    // outside it. Their position follows the denominator's width, as x was reset before that row.
    x += 5;
    Delimiters(p).putBigParenR(x, y0);
    x += 8;
    p.draw.dspSubscript(*p.canvas, x, y0 + 10, held);
    p.curX = x;
}

}  // namespace formula
