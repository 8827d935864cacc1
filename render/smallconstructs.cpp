// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/primitives.h"

#include "render/canvas.h"
#include "render/fontscope.h"

#include <QRectF>

#include <algorithm>

namespace render {

void Primitives::dspSquared(Canvas& canvas, float& x, float y)
{
    clearOfItalic(canvas, x, [&](Canvas& on, float& at) { dspSquared(on, at, y); });
    const NodeScope script(canvas, NodeKind::Script, Role::None, {}, true);
    const NodeScope sup(canvas, NodeKind::Row, Role::Superscript, QStringLiteral("2"));
    const FontScope kept(canvas);
    canvas.setFontSize(scaled(kept.size(), supRatio));
    const float h2 = canvas.textHeight(QStringLiteral("2"));
    dspBodyText(canvas, x, y - scaled(h2, 0.1), QStringLiteral("2"));
}

// The bar of an inline fraction and its small numerator "1"; returns the line top a
// of the bar. x ends at the bar's right end.
float Primitives::inlineBarAndOne(Canvas& canvas, float& x, float y, float w, float h)
{
    const float a = y + scaled(h, 0.05);
    {
        const Model::LeafKind bar(canvas.model(), NodeKind::Rule, Role::Bar);
        dspBodyText(canvas, x, a, QString(QChar(0x2015)));
    }
    canvas.setFontSize(scaled(canvas.fontSize(), 0.9));
    float xn = x - scaled(w, 1.2);
    const NodeScope numerator(canvas, NodeKind::Row, Role::Numerator, QStringLiteral("1"));
    dspBodyText(canvas, xn, a - scaled(h, 0.35), QStringLiteral("1"));
    return a;
}

void Primitives::dspHalf(Canvas& canvas, float& x, float& y)
{
    const float w = canvas.textWidth(QStringLiteral("A"));
    const float h = canvas.textHeight(QStringLiteral("A"));
    const FontScope kept(canvas);
    const NodeScope fraction(canvas, NodeKind::Fraction);
    const float a = inlineBarAndOne(canvas, x, y, w, h);
    const NodeScope denominator(canvas, NodeKind::Row, Role::Denominator, QStringLiteral("2"));
    float xd = x - scaled(w, 1.2);
    dspBodyText(canvas, xd, a + scaled(h, 0.4), QStringLiteral("2"));
}

void Primitives::dspOneOver(Canvas& canvas, float& x, float& y, const QString& denominator)
{
    const float w = canvas.textWidth(QStringLiteral("A"));
    const float h = canvas.textHeight(QStringLiteral("A"));
    const FontScope kept(canvas);
    const NodeScope fraction(canvas, NodeKind::Fraction);
    const float a = inlineBarAndOne(canvas, x, y, w, h);
    const NodeScope part(canvas, NodeKind::Row, Role::Denominator, denominator);
    const bool letter = (denominator >= QLatin1String("a") && denominator <= QLatin1String("z"))
                        || (denominator >= QLatin1String("A") && denominator <= QLatin1String("Z"));
    if (letter) {
        float xd = x - scaled(w, 1.4);
        dspVarText(canvas, xd, a + scaled(h, 0.4), denominator);
    } else {
        float xd = x - scaled(w, 1.2);
        dspBodyText(canvas, xd, a + scaled(h, 0.4), denominator);
    }
}

void Primitives::dspArgX(Canvas& canvas, float& x, float y)
{
    dspBodyText(canvas, x, y, QStringLiteral("("));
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
    // stand-in face ends it: the sign rises to the bar and the bar starts at the tip.
    float tip = 0;
    {
        const FontScope kept(canvas);
        canvas.setFontBold(false);
        const QString sign(QChar(214));
        const Model::LeafKind leaf(canvas.model(), NodeKind::Ordinary, Role::Sign, QStringLiteral("√"));
        const QRectF ink = canvas.measure([&] {
                                     canvas.setFontItalic(false);
                                     float px = x;
                                     dspSymbolText(canvas, px, y, sign);
                                 })->box().ink;
        const float lift = std::max(0.0f, float(ink.top()) - (y + 1));
        tip = float(ink.right()) - 0.5f;
        dspSymbolText(canvas, x, y - lift, sign);
    }
    const float xs = x;
    const float start = std::min(xs, tip);
    const Model::LeafKind bar(canvas.model(), NodeKind::Rule, Role::Bar);
    canvas.line(Canvas::FirstPointGiven | Canvas::SecondIsOffset | Canvas::ColourGiven, start, y + 1, xs + width - start, 0, colGrey);
    x = xs + width;
}

void Primitives::dspSqrtPi(Canvas& canvas, float& x, float y)
{
    const float w = canvas.textWidth(QStringLiteral("A"));
    const float h = canvas.textHeight(QStringLiteral("A"));
    float xr = x;
    const NodeScope radical(canvas, NodeKind::Radical);
    dspRadical(canvas, xr, y + scaled(h, 0.1), scaled(w, 1.5));
    xr = xr - scaled(w, 1.1);
    const NodeScope radicand(canvas, NodeKind::Row, Role::Radicand, QStringLiteral("pi"));
    dspPi(canvas, xr, y);
    x = xr;
}

void Primitives::dspIkText(Canvas& canvas, float& x, float y, const QString& text)
{
    const float wx = canvas.textWidth(QStringLiteral("x"));
    dspVarText(canvas, x, y, QStringLiteral("i"));
    x = x + scaled(wx, 0.2);
    dspVarText(canvas, x, y, QStringLiteral("k"));
    x = x + scaled(wx, 0.2);
    putMathText(canvas, x, y, text);
}

}  // namespace render
