// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "formula/typesetter.h"

#include "render/canvas.h"

#include <algorithm>

using render::Canvas;

namespace formula {

namespace {

const QString partialSign = QString(QChar(182));

}  // namespace

void Typesetter::putPartialSign()
{
    dspSymbolText(*canvas, curX, curY, partialSign);
}

void Typesetter::putVarList(Canvas& canvas, float& x, float y, const QString& list)
{
    float wx = x;
    qsizetype i = 0;
    const qsizetype n = list.size();
    while (i < n) {
        const QChar c = list.at(i);
        if (i == n - 1) {
            dspVarText(canvas, wx, y, QString(c));
            break;
        }
        if (c == u',' || c == u' ') {
            dspVarText(canvas, wx, y, QString(c));
            i += 1;
        } else if (list.at(i + 1) == u',') {
            dspVarText(canvas, wx, y, list.mid(i, 2));
            i += 2;
        } else if (list.mid(i).startsWith(QLatin1String("theta"))) {
            dspSymbolItalic(canvas, wx, y, QStringLiteral("q"));
            i += 5;
        } else if (list.mid(i).startsWith(QLatin1String("phi"))) {
            canvas.setFontItalic(true);
            dspBodyText(canvas, wx, y, QString(QChar(0x03C6)));
            canvas.setFontItalic(false);
            i += 3;
        } else if (list.mid(i).startsWith(QLatin1String("fi"))) {
            dspSymbolItalic(canvas, wx, y, QStringLiteral("j"));
            i += 2;
        } else {
            // Outside the grammar (two letters in a row): print it and move on, so the printer ends.
            dspVarText(canvas, wx, y, QString(c));
            i += 1;
        }
    }
    x = wx;
}

// ∂ ( list ) at the cursor, as each level of a Jacobian is written.
void Typesetter::jacobianLevel(const QString& list)
{
    putPartialSign();
    putSkip(2);
    putText(QStringLiteral("("));
    putSkip(2);
    putVarList(*canvas, curX, curY, list);
    putSkip(4);
    putText(QStringLiteral(")"));
}

void Typesetter::putJacobian(const QString& numerator, const QString& denominator)
{
    const float x0 = curX;
    const float y0 = curY;
    const render::NodeScope fraction(*canvas, render::NodeKind::Fraction);
    curY = y0 - 13;
    {
        const render::NodeScope part(*canvas, render::NodeKind::Row, render::Role::Numerator, numerator);
        jacobianLevel(numerator);
    }
    curX = x0;
    curY = y0 + 13;
    {
        const render::NodeScope part(*canvas, render::NodeKind::Row, render::Role::Denominator, denominator);
        jacobianLevel(denominator);
    }
    const render::Model::LeafKind bar(canvas->model(), render::NodeKind::Rule, render::Role::Bar);
    canvas->line(Canvas::FirstPointGiven | Canvas::SecondIsOffset, x0, y0 + 12, curX - x0, 0);
    curY = y0;
}

void Typesetter::putPartialHeld(const QString& numerator, const QString& denominator, const QString& held)
{
    const float x0 = curX;
    const float y0 = curY;
    const float xs = x0 + 12;
    putBigParenL(x0, y0);
    const float barY = y0 + 12;
    float x = xs;
    {
        const render::NodeScope fraction(*canvas, render::NodeKind::Fraction);
        {
            const render::Model::LeafKind bar(canvas->model(), render::NodeKind::Rule, render::Role::Bar);
            canvas->line(Canvas::FirstPointGiven | Canvas::SecondIsOffset, x0 + 10, barY, 28, 0);
        }
        // Raised where a descender would reach the row above the bar.
        const float yN = std::min(y0 - 10, barY - 1.5f - varInkDepth(numerator));
        {
            const render::NodeScope part(*canvas, render::NodeKind::Row, render::Role::Numerator, numerator);
            dspSymbolText(*canvas, x, yN, partialSign);
            x += 2;
            putVarList(*canvas, x, yN, numerator);
        }
        x = xs;
        const render::NodeScope part(*canvas, render::NodeKind::Row, render::Role::Denominator, denominator);
        dspSymbolText(*canvas, x, y0 + 12, partialSign);
        x += 2;
        putVarList(*canvas, x, y0 + 12, denominator);
    }
    x += 5;
    putBigParenR(x, y0);
    x += 8;
    dspSubscript(*canvas, x, y0 + 10, held);
    curX = x;
}

}  // namespace formula
