// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/primitives.h"

#include "render/canvas.h"

namespace render {

void Primitives::putMathText(Canvas& canvas, float& x, float y, const QString& text)
{
    QString rest = text;
    while (!rest.isEmpty()) {
        if (rest.startsWith(QLatin1String("-pi"))) {
            x += 2;
            dspCourierText(canvas, x, y, QStringLiteral("-"));
            dspPi(canvas, x, y - 3);
            x += 2;
            rest.remove(0, 3);
        } else if (rest.startsWith(QLatin1String("alpha"))) {
            x += 2;
            dspSymbolItalic(canvas, x, y, QStringLiteral("a"));
            x += 2;
            rest.remove(0, 5);
        } else if (rest.startsWith(QLatin1String("beta"))) {
            x += 2;
            dspSymbolItalic(canvas, x, y, QStringLiteral("b"));
            x += 2;
            rest.remove(0, 4);
        } else if (rest.startsWith(QLatin1String("omega"))) {
            x += 2;
            dspOmega(canvas, x, y);
            x += 2;
            rest.remove(0, 5);
        } else if (rest.startsWith(QLatin1String("pi"))) {
            x += 2;
            dspPi(canvas, x, y);
            x += 2;
            rest.remove(0, 2);
        } else if (rest.startsWith(QLatin1String("epsln"))) {
            x += 2;
            dspBodyText(canvas, x, y, QString(QChar(0x03B5)));
            x += 2;
            rest.remove(0, 5);
        } else {
            const QChar c = rest.at(0);
            const QString one(c);
            rest.remove(0, 1);
            if (c == u'j') {
                x += 4;
                dspVarText(canvas, x, y, one);
            } else if (c == u',' || c == u' ' || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) {
                dspVarText(canvas, x, y, one);
            } else if (c == u'-') {
                clearOfItalic(canvas, x, [&](Canvas& on, float& at) { dspCourierText(on, at, y, one); });
                dspCourierText(canvas, x, y, one);
            } else {
                clearOfItalic(canvas, x, [&](Canvas& on, float& at) { dspBodyText(on, at, y, one); });
                dspBodyText(canvas, x, y, one);
            }
        }
    }
}

}  // namespace render
