// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/primitives.h"

#include "render/canvas.h"

#include <QRectF>

#include <algorithm>

namespace render {

void Primitives::dspSquared(Canvas& canvas, float& x, float y)
{
    // The callback enters this method again on the canvas it is given, and that call reaches
    // clearOfItalic once more, so the recursion has to end there.
    clearOfItalic(canvas, x, [&](Canvas& on, float& at) { dspSquared(on, at, y); });
    const NodeScope script(canvas, NodeKind::Script, Role::None, {}, true);
    const NodeScope sup(canvas, NodeKind::Row, Role::Superscript, QStringLiteral("2"));
    const Style entry = styleOf(canvas);
    const Style two = entry.withSize(scaled(entry.size, supRatio));
    // The raise is a tenth of the small 2's own cell, not of the surrounding text's: with a cell
    // 20 high it starts 2 above y.
    dspBodyText(canvas, two, x, y - scaled(cellHeight(two), 0.1), QStringLiteral("2"));
}

// The bar of an inline fraction in the style and its numerator "1" in the parts' style; returns
// the line top a of the bar. x ends at the bar's right end.
float Primitives::inlineBarAndOne(Canvas& canvas, const Style& style, const Style& parts, float& x, float y, float w, float h)
{
    // With h = 20 the bar's cell top is y + 1 and the numerator's is 7 above that, at y - 6; the
    // callers put the denominator 8 below the bar's, at y + 9.
    const float a = y + scaled(h, 0.05);
    {
        const Model::LeafKind bar(canvas.model(), NodeKind::Rule, Role::Bar);
        dspBodyText(canvas, style, x, a, QString(QChar(0x2015)));
    }
    // Printing the bar has moved x to its right end, so the 1 is placed back from there, through a
    // copy that leaves x alone.
    float xn = x - scaled(w, 1.2);
    const NodeScope numerator(canvas, NodeKind::Row, Role::Numerator, QStringLiteral("1"));
    dspBodyText(canvas, parts, xn, a - scaled(h, 0.35), QStringLiteral("1"));
    return a;
}

// An inline fraction's parts are drawn at 0.9 of its bar's size.
void Primitives::dspHalf(Canvas& canvas, float& x, float& y)
{
    const Style entry = styleOf(canvas);
    const Style parts = entry.withSize(scaled(entry.size, 0.9));
    const float w = advance(entry, QStringLiteral("A"));
    const float h = cellHeight(entry);
    const NodeScope fraction(canvas, NodeKind::Fraction);
    const float a = inlineBarAndOne(canvas, entry, parts, x, y, w, h);
    const NodeScope denominator(canvas, NodeKind::Row, Role::Denominator, QStringLiteral("2"));
    float xd = x - scaled(w, 1.2);
    dspBodyText(canvas, parts, xd, a + scaled(h, 0.4), QStringLiteral("2"));
}

void Primitives::dspOneOver(Canvas& canvas, float& x, float& y, const QString& denominator)
{
    const Style entry = styleOf(canvas);
    const Style parts = entry.withSize(scaled(entry.size, 0.9));
    const float w = advance(entry, QStringLiteral("A"));
    const float h = cellHeight(entry);
    const NodeScope fraction(canvas, NodeKind::Fraction);
    const float a = inlineBarAndOne(canvas, entry, parts, x, y, w, h);
    const NodeScope part(canvas, NodeKind::Row, Role::Denominator, denominator);
    // The strings compare code unit by code unit, so this takes more than single letters: "k" and
    // "ab" both sort between "a" and "z", while "2", "2k" and an empty text sort before "A" and
    // are set as body text.
    const bool letter = (denominator >= QLatin1String("a") && denominator <= QLatin1String("z"))
                        || (denominator >= QLatin1String("A") && denominator <= QLatin1String("Z"));
    if (letter) {
        float xd = x - scaled(w, 1.4);
        dspVarText(canvas, parts, xd, a + scaled(h, 0.4), denominator);
    } else {
        float xd = x - scaled(w, 1.2);
        dspBodyText(canvas, parts, xd, a + scaled(h, 0.4), denominator);
    }
}

void Primitives::dspArgX(Canvas& canvas, float& x, float y)
{
    dspBodyText(canvas, x, y, QStringLiteral("("));
    // Any state but 1 adds the gap: 0, the face not looked up yet, counts here like -1, the face
    // missing.
    if (bookmanState != 1)
        x = x + 2;
    dspVarText(canvas, x, y, QStringLiteral("x"));
    x = x + 2;
    dspBodyText(canvas, x, y, QStringLiteral(")"));
}

void Primitives::dspFOfX(Canvas& canvas, float& x, float y)
{
    dspVarText(canvas, x, y, QStringLiteral("f"));
    x = x + 5;
    dspArgX(canvas, x, y);
}

void Primitives::dspRadical(Canvas& canvas, float& x, float y, float width)
{
    // The sign's tip meets the overbar, however far below its cell top and short of its advance a
    // stand-in face ends it: the sign rises to the bar and the bar starts at the tip. Its upright
    // ink is what is measured.
    float tip = 0;
    {
        const Style sign = styleOf(canvas).withBold(false);
        const QString code(QChar(214));
        const Model::LeafKind leaf(canvas.model(), NodeKind::Ordinary, Role::Sign, QStringLiteral("√"));
        const QRectF ink = canvas.measure([&] {
                                     float px = x;
                                     dspSymbolText(canvas, sign.withItalic(false), px, y, code);
                                 })->box().ink;
        // Ink that starts at y + 4 gives a lift of 3 and meets the bar at y + 1; ink already at or
        // above the bar gives 0, so the sign is never pushed down.
        const float lift = std::max(0.0f, float(ink.top()) - (y + 1));
        tip = float(ink.right()) - 0.5f;
        dspSymbolText(canvas, sign, x, y - lift, code);
    }
    const float xs = x;
    // Starting at the tip must not move the right end: with the pen at 30, the tip at 27.5 and a
    // width of 20, the bar is 22.5 long and still ends at 50, where x is left.
    const float start = std::min(xs, tip);
    const Model::LeafKind bar(canvas.model(), NodeKind::Rule, Role::Bar);
    canvas.line(Canvas::FirstPointGiven | Canvas::SecondIsOffset | Canvas::ColourGiven, start, y + 1, xs + width - start, 0, colGrey);
    x = xs + width;
}

void Primitives::dspSqrtPi(Canvas& canvas, float& x, float y)
{
    const Style entry = styleOf(canvas);
    const float w = advance(entry, QStringLiteral("A"));
    const float h = cellHeight(entry);
    float xr = x;
    const NodeScope radical(canvas, NodeKind::Radical);
    dspRadical(canvas, xr, y + scaled(h, 0.1), scaled(w, 1.5));
    // dspRadical leaves xr at the bar's end, 1.5 w past the sign's advance; stepping back 1.1 w
    // starts pi 0.4 w after the sign. x then ends after pi, not at the bar's end.
    xr = xr - scaled(w, 1.1);
    const NodeScope radicand(canvas, NodeKind::Row, Role::Radicand, QStringLiteral("pi"));
    dspPi(canvas, xr, y);
    x = xr;
}

void Primitives::dspIkText(Canvas& canvas, const Style& style, float& x, float y, const QString& text)
{
    // Both gaps are a fifth of an x in the given style, although dspVarText draws the letters
    // larger and italic.
    const float wx = advance(style, QStringLiteral("x"));
    dspVarText(canvas, style, x, y, QStringLiteral("i"));
    x = x + scaled(wx, 0.2);
    dspVarText(canvas, style, x, y, QStringLiteral("k"));
    x = x + scaled(wx, 0.2);
    putMathText(canvas, style, x, y, text);
}

}  // namespace render
