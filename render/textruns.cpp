// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/primitives.h"

#include "render/canvas.h"
#include "render/faces.h"
#include "render/fontscope.h"

#include <algorithm>
#include <optional>

namespace render {

namespace {

// The advance of a Courier sign at 1.2 times the size, which the minus sign stands in.
float courierAdvance(Canvas& canvas, const QString& text)
{
    const FontScope kept(canvas);
    canvas.setFontSize(scaled(kept.size(), 1.2));
    canvas.setFontName(face::courier);
    return canvas.textWidth(text);
}

}  // namespace

void Primitives::dspPlainText(Canvas& canvas, float& x, float y, const QString& text)
{
    canvas.setCurrentX(x);
    canvas.setCurrentY(y);
    canvas.print(text);
    x = canvas.currentX();
}

void Primitives::dspFontText(Canvas& canvas, const QString& face, float& x, float y, const QString& text)
{
    const FontScope kept(canvas);
    canvas.setFontName(face);
    dspPlainText(canvas, x, y, text);
}

void Primitives::dspSymbolText(Canvas& canvas, float& x, float y, const QString& text)
{
    dspFontText(canvas, face::symbol, x, y, text);
}

void Primitives::dspSymbolItalic(Canvas& canvas, float& x, float y, const QString& text)
{
    const FontScope kept(canvas);
    canvas.setFontItalic(true);
    dspFontText(canvas, face::symbol, x, y, text);
}

void Primitives::dspGothicText(Canvas& canvas, float& x, float y, const QString& text)
{
    dspFontText(canvas, face::gothic, x, y, text);
}

void Primitives::dspCourierText(Canvas& canvas, float& x, float y, const QString& text)
{
    if (text == QLatin1String("-")) {
        dspMinus(canvas, x, y, courierAdvance(canvas, text));
        return;
    }
    const FontScope kept(canvas);
    // A name is a function; a sign is read from what it shows.
    std::optional<Model::LeafKind> function;
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); }))
        function.emplace(canvas.model(), NodeKind::Function, Role::None, text);
    canvas.setFontSize(scaled(kept.size(), 1.2));
    dspFontText(canvas, face::courier, x, y, text);
}

void Primitives::dspMinus(Canvas& canvas, float& x, float y, float advance)
{
    const QString minus(QChar(0x2212));
    {
        const FontScope kept(canvas);
        canvas.setFontName(face::body);
        float at = x + (advance - canvas.textWidth(minus)) / 2;
        dspPlainText(canvas, at, y, minus);
    }
    x += advance;
}

void Primitives::dspVarText(Canvas& canvas, float& x, float y, const QString& text)
{
    if (bookmanState == 0)
        bookmanState = dspFontExists(face::bookman) ? 1 : -1;
    const FontScope kept(canvas);
    const Model::LeafKind variable(canvas.model(), NodeKind::Variable, Role::None, text);
    canvas.setFontItalic(true);
    canvas.setFontSize(scaled(kept.size(), 1.15));
    if (bookmanState == 1) {
        dspFontText(canvas, face::bookman, x, y, text);
    } else {
        canvas.setFontBold(true);
        if (text == QLatin1String("v"))
            dspFontText(canvas, face::century, x, y - 1, text);
        else
            dspFontText(canvas, face::times, x, y, text);
    }
}

void Primitives::dspBodyText(Canvas& canvas, float& x, float y, const QString& text)
{
    if (canvas.fontName() != face::body) {
        dspPlainText(canvas, x, y, text);
        return;
    }
    QString rest = text;
    if (rest.startsWith(u'-')) {
        dspCourierText(canvas, x, y, QStringLiteral("-"));
        rest.remove(0, 1);
    }
    const QChar comma(0xFF0C);
    while (!rest.isEmpty()) {
        const qsizetype at = rest.indexOf(comma);
        if (at < 0) {
            dspPlainText(canvas, x, y, rest);
            return;
        }
        dspPlainText(canvas, x, y, rest.left(at));
        dspGothicText(canvas, x, y + scaled(canvas.textHeight(QStringLiteral("A")), 0.15), QString(comma));
        rest.remove(0, at + 1);
    }
}

void Primitives::dspPi(Canvas& canvas, float& x, float y)
{
    const FontScope kept(canvas);
    canvas.setFontSize(scaled(kept.size(), 1.2));
    const float h = canvas.textHeight(QStringLiteral("p"));
    dspSymbolText(canvas, x, y - scaled(h, 0.08), QStringLiteral("p"));
}

void Primitives::dspEpsilon(Canvas& canvas, float& x, float y)
{
    const FontScope kept(canvas);
    canvas.setFontSize(scaled(kept.size(), 1.05));
    dspBodyText(canvas, x, y - 2, QString(QChar(0x03B5)));
}

void Primitives::dspOmega(Canvas& canvas, float& x, float y)
{
    const FontScope kept(canvas);
    if (bookmanState != 1)
        canvas.setFontBold(true);
    canvas.setFontItalic(true);
    const float h = canvas.textHeight(QStringLiteral("A"));
    dspBodyText(canvas, x, y - scaled(h, 0.05), QString(QChar(0x03C9)));
}

}  // namespace render
