// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/primitives.h"

#include "render/canvas.h"
#include "render/faces.h"

#include <algorithm>
#include <optional>

namespace render {

namespace {

// The Courier sign at 1.2 times the size, which the minus sign stands in and Courier runs are drawn in.
Style courierOf(const Style& style)
{
    return style.withSize(scaled(style.size, 1.2)).withFace(face::courier);
}

}  // namespace

// The other run methods here all end in this one. The canvas works out the pen's new place, and
// only x is handed back; y comes by value, so raising or lowering one run doesn't shift the next.
void Primitives::dspPlainText(Canvas& canvas, const Style& style, float& x, float y, const QString& text)
{
    canvas.setCurrentX(x);
    canvas.setCurrentY(y);
    canvas.print(style, text);
    x = canvas.currentX();
}

void Primitives::dspFontText(Canvas& canvas, const Style& style, const QString& face, float& x, float y, const QString& text)
{
    dspPlainText(canvas, style.withFace(face), x, y, text);
}

void Primitives::dspSymbolText(Canvas& canvas, const Style& style, float& x, float y, const QString& text)
{
    dspFontText(canvas, style, face::symbol, x, y, text);
}

void Primitives::dspSymbolItalic(Canvas& canvas, const Style& style, float& x, float y, const QString& text)
{
    dspFontText(canvas, style.withItalic(true), face::symbol, x, y, text);
}

void Primitives::dspGothicText(Canvas& canvas, const Style& style, float& x, float y, const QString& text)
{
    dspFontText(canvas, style, face::gothic, x, y, text);
}

void Primitives::dspCourierText(Canvas& canvas, const Style& style, float& x, float y, const QString& text)
{
    if (text == QLatin1String("-")) {
        dspMinus(canvas, style, x, y, advance(courierOf(style), text));
        return;
    }
    // A name is a function; a sign is read from what it shows.
    std::optional<Model::LeafKind> function;
    // Declared outside the condition so that the function's leaf lasts until the text is printed:
    // "sin" gets one, "+" does not. An empty text also passes the test.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); }))
        function.emplace(canvas.model(), NodeKind::Function, Role::None, text);
    dspPlainText(canvas, courierOf(style), x, y, text);
}

void Primitives::dspMinus(Canvas& canvas, const Style& style, float& x, float y, float advance)
{
    const QString minus(QChar(0x2212));
    const Style body = style.withFace(face::body);
    // The parameter hides the measuring function, hence the qualified call. With an advance of 12
    // and a sign 8 wide, the sign starts at x + 2 and x still moves by the full 12; a sign wider
    // than the advance starts left of x.
    float at = x + (advance - render::advance(body, minus)) / 2;
    dspPlainText(canvas, body, at, y, minus);
    x += advance;
}

void Primitives::dspVarText(Canvas& canvas, const Style& style, float& x, float y, const QString& text)
{
    // The face is looked up on the first variable only; afterwards the state stays 1 for present
    // or -1 for missing.
    if (bookmanState == 0)
        bookmanState = dspFontExists(face::bookman) ? 1 : -1;
    const Model::LeafKind variable(canvas.model(), NodeKind::Variable, Role::None, text);
    const Style italic = style.withItalic(true).withSize(scaled(style.size, 1.15));
    if (bookmanState == 1) {
        dspFontText(canvas, italic, face::bookman, x, y, text);
    } else if (text == QLatin1String("v")) {
        dspFontText(canvas, italic.withBold(true), face::century, x, y - 1, text);
    } else {
        dspFontText(canvas, italic.withBold(true), face::times, x, y, text);
    }
}

void Primitives::dspBodyText(Canvas& canvas, const Style& style, float& x, float y, const QString& text)
{
    // In other faces the text is printed whole, with no special minus or comma.
    if (style.face != face::body) {
        dspPlainText(canvas, style, x, y, text);
        return;
    }
    QString rest = text;
    // Only a leading hyphen becomes the minus sign; later ones are printed as they stand.
    if (rest.startsWith(u'-')) {
        dspCourierText(canvas, style, x, y, QStringLiteral("-"));
        rest.remove(0, 1);
    }
    const QChar comma(0xFF0C);
    while (!rest.isEmpty()) {
        // Each full-width comma splits the text and is drawn in the gothic face, 0.15 of a cell
        // lower. "a，b" prints a, the lowered comma, then b on the old line; a comma at the end
        // leaves nothing and ends the loop.
        const qsizetype at = rest.indexOf(comma);
        if (at < 0) {
            dspPlainText(canvas, style, x, y, rest);
            return;
        }
        dspPlainText(canvas, style, x, y, rest.left(at));
        dspGothicText(canvas, style, x, y + scaled(cellHeight(style), 0.15), QString(comma));
        rest.remove(0, at + 1);
    }
}

void Primitives::dspPi(Canvas& canvas, const Style& style, float& x, float y)
{
    const Style pi = style.withSize(scaled(style.size, 1.2));
    // In the Symbol encoding the letter p is π. The raise is taken from the enlarged cell.
    dspSymbolText(canvas, pi, x, y - scaled(cellHeight(pi), 0.08), QStringLiteral("p"));
}

void Primitives::dspEpsilon(Canvas& canvas, const Style& style, float& x, float y)
{
    // The raise is a fixed 2 units at every size, unlike those of pi and omega, which follow the
    // cell.
    dspBodyText(canvas, style.withSize(scaled(style.size, 1.05)), x, y - 2, QString(QChar(0x03B5)));
}

void Primitives::dspOmega(Canvas& canvas, const Style& style, float& x, float y)
{
    // Bold unless the state is 1, so also before any variable has caused the lookup; this method
    // doesn't start it.
    const Style omega = (bookmanState != 1 ? style.withBold(true) : style).withItalic(true);
    dspBodyText(canvas, omega, x, y - scaled(cellHeight(omega), 0.05), QString(QChar(0x03C9)));
}

}  // namespace render
