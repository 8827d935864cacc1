// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/primitives.h"

#include "render/canvas.h"

namespace render {

// Draws a line of math by taking one token or character at a time off the front of a copy of the
// text, with x carried by reference from mark to mark. The style stays the same throughout, and
// the spelled-out names are tried before single characters, so a name is found wherever the scan
// reaches it, even inside a longer word.
void Primitives::putMathText(Canvas& canvas, const Style& style, float& x, float y, const QString& text)
{
    QString rest = text;
    while (!rest.isEmpty()) {
        // Must come before the single characters, or the minus would be taken alone and the pi
        // after it would lose its 3 pixel lift.
        if (rest.startsWith(QLatin1String("-pi"))) {
            x += 2;
            dspCourierText(canvas, style, x, y, QStringLiteral("-"));
            dspPi(canvas, style, x, y - 3);
            x += 2;
            rest.remove(0, 3);
        } else if (rest.startsWith(QLatin1String("alpha"))) {
            x += 2;
            dspSymbolItalic(canvas, style, x, y, QStringLiteral("a"));
            x += 2;
            rest.remove(0, 5);
        } else if (rest.startsWith(QLatin1String("beta"))) {
            x += 2;
            dspSymbolItalic(canvas, style, x, y, QStringLiteral("b"));
            x += 2;
            rest.remove(0, 4);
        } else if (rest.startsWith(QLatin1String("omega"))) {
            x += 2;
            dspOmega(canvas, style, x, y);
            x += 2;
            rest.remove(0, 5);
        } else if (rest.startsWith(QLatin1String("pi"))) {
            x += 2;
            dspPi(canvas, style, x, y);
            x += 2;
            rest.remove(0, 2);
        } else if (rest.startsWith(QLatin1String("epsln"))) {
            x += 2;
            dspBodyText(canvas, style, x, y, QString(QChar(0x03B5)));
            x += 2;
            rest.remove(0, 5);
        } else {
            const QChar c = rest.at(0);
            const QString one(c);
            rest.remove(0, 1);
            // Tested ahead of the letters, which include j, to give it 4 pixels of room in front.
            if (c == u'j') {
                x += 4;
                dspVarText(canvas, style, x, y, one);
            } else if (c == u',' || c == u' ' || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) {
                dspVarText(canvas, style, x, y, one);
            } else if (c == u'-') {
                // The callback draws the same mark on whatever canvas and pen it is handed; the
                // real drawing follows, from the x this call leaves.
                clearOfItalic(canvas, x, [&](Canvas& on, float& at) { dspCourierText(on, style, at, y, one); });
                dspCourierText(canvas, style, x, y, one);
            } else {
                clearOfItalic(canvas, x, [&](Canvas& on, float& at) { dspBodyText(on, style, at, y, one); });
                dspBodyText(canvas, style, x, y, one);
            }
        }
    }
}

}  // namespace render
