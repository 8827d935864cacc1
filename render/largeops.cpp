// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/primitives.h"

#include "render/canvas.h"
#include "render/faces.h"
#include "render/glyph.h"

#include <optional>

namespace render {

namespace {

const QString infinity = QString(QChar(0x221E));

}  // namespace

// One character of a limit at 0.8 of the size, through the math-text printer.
void Primitives::smallLimitChar(Canvas& canvas, const Style& style, float& x, float y, const QString& c)
{
    // Does the scaling itself, so callers pass the unscaled style.
    putMathText(canvas, style.withSize(scaled(style.size, 0.8)), x, y, c);
}

void Primitives::dspBigSigma(Canvas& canvas, float& x, float y)
{
    int X = nearest(x);
    int Y = nearest(y);
    const Style entry = styleOf(canvas);
    const Model::LeafKind sign(canvas.model(), NodeKind::Ordinary, Role::Operator, QStringLiteral("∑"));
    // The step is the width of "2", the first digit of 229, at twice the entry size in the symbol
    // face. Position and step are whole pixels, so x comes back as a whole number.
    gdiGlyphStep(canvas, entry.withSize(float(2.0 * double(entry.size))).withFace(face::symbol), X, Y, 229, 1);
    x = float(X);
}

// Draws the limits before the sign: both are placed from the incoming x through their own
// positions, and only dspBigSigma() at the end moves x.
void Primitives::dspSigmaLimits(Canvas& canvas, float& x, float y, const QString& lower, const QString& upper)
{
    const Style limits = styleOf(canvas);
    const float h = cellHeight(limits);
    const float wU = advance(limits, upper);
    const float wL = advance(limits, lower);
    const NodeScope op(canvas, NodeKind::LargeOp, Role::None, QStringLiteral("∑"));
    // Centres the limit on x + 10, so a width of 8 starts at x + 6; an infinity sign alone starts
    // at a fixed x + 4.
    float xu = upper == infinity ? x + 4 : float(double(x) + 10 - 0.5 * double(wU));
    {
        const NodeScope limit(canvas, NodeKind::Row, Role::UpperLimit, upper);
        // The trial write must match the real one below in all but its position, or the shift is
        // worked out for other ink.
        clearOfItalic(canvas, xu, [&](Canvas& on, float& at) { superscriptMarks(on, limits, at, y - scaled(h, 0.6), upper, supRaise); });
        superscriptMarks(canvas, limits, xu, y - scaled(h, 0.6), upper, supRaise);
    }
    // Centred on x + 12, two units right of the upper limit's centre: a width of 6 starts at x +
    // 9.
    float xl = float(double(x) + 12 - 0.5 * double(wL));
    const float yl = y + scaled(h, 0.65);
    // Held in an optional so that the lower limit's node can be closed before the sign is drawn,
    // while op stays open around both.
    std::optional<NodeScope> limit;
    limit.emplace(canvas, NodeKind::Row, Role::LowerLimit, lower);
    // Goes character by character, so each one is cleared of the italic mark before it. Only an
    // infinity sign is set lower, by 1 or 3, and yc starts afresh from yl each time.
    for (const QChar c : lower) {
        float yc = yl;
        if (c == infinity.at(0))
            yc = bookmanState == 1 ? yl + 1 : yl + 3;
        clearOfItalic(canvas, xl, [&](Canvas& on, float& at) { subscriptMarks(on, limits, at, yc, QString(c)); });
        subscriptMarks(canvas, limits, xl, yc, QString(c));
    }
    limit.reset();
    dspBigSigma(canvas, x, y - scaled(h, 0.5));
}

// Builds the sign from two glyphs, one above the other. For y = 100 and a cell height of 20 they
// are placed at 94 and 108.
void Primitives::dspIntegralSign(Canvas& canvas, float& x, float y)
{
    const NodeScope sign(canvas, NodeKind::Row, Role::Operator, QStringLiteral("∫"));
    const Style symbol = styleOf(canvas).withFace(face::symbol);
    const float hs = cellHeight(symbol);
    int X = nearest(x);
    int Y = nearest(double(y) - 0.28 * double(hs));
    gdiGlyphStep(canvas, symbol, X, Y, 243, 1);
    // Back to the starting x, so the lower half stands under the upper one and the sign advances x
    // by one step, not two.
    X = nearest(x);
    Y = nearest(double(y) + 0.38 * double(hs));
    gdiGlyphStep(canvas, symbol, X, Y, 245, 1);
    x = float(X);
}

void Primitives::dspIntegralInf(Canvas& canvas, float& x, float y)
{
    const Style entry = styleOf(canvas);
    const float w = advance(entry, QStringLiteral("A"));
    const float h = cellHeight(entry);
    const NodeScope op(canvas, NodeKind::LargeOp, Role::None, QStringLiteral("∫"));
    dspIntegralSign(canvas, x, y);
    const Style limits = entry.withSize(scaled(entry.size, 0.8));
    // The upper limit runs on its own position, half an "A" further right, so it leaves x where
    // the lower limit has to start.
    float xu = x + scaled(w, 0.5);
    {
        const NodeScope limit(canvas, NodeKind::Row, Role::UpperLimit, infinity);
        dspBodyText(canvas, limits, xu, y - scaled(h, 0.5), infinity);
    }
    const NodeScope limit(canvas, NodeKind::Row, Role::LowerLimit, QStringLiteral("-") + infinity);
    dspBodyText(canvas, limits, x, y + scaled(h, 0.7), QStringLiteral("-"));
    dspBodyText(canvas, limits, x, y + scaled(h, 0.7), infinity);
    x = x + scaled(w, 0.5);
}

// Reads each limit from the left: "pi" becomes the symbol face's "p", an underscore makes all that
// follows a subscript and ends the limit, and anything else is one small character. "2pi" is thus
// a small "2" and then the symbol. Each round removes text or breaks, so the loops end, and an
// empty limit draws nothing.
void Primitives::dspIntegralLimits(Canvas& canvas, float& x, float y, const QString& upper, const QString& lower)
{
    const Style entry = styleOf(canvas);
    const float w = advance(entry, QStringLiteral("A"));
    const float h = cellHeight(entry);
    const NodeScope op(canvas, NodeKind::LargeOp, Role::None, QStringLiteral("∫"));
    dspIntegralSign(canvas, x, y);
    float xu = x + scaled(w, 0.5);
    std::optional<NodeScope> limit;
    limit.emplace(canvas, NodeKind::Row, Role::UpperLimit, upper);
    QString rest = upper;
    while (!rest.isEmpty()) {
        if (rest.startsWith(QLatin1String("pi"))) {
            dspSymbolText(canvas, entry, xu, y - scaled(h, 0.6), QStringLiteral("p"));
            rest.remove(0, 2);
        } else if (rest.startsWith(u'_')) {
            subscriptMarks(canvas, entry, xu, y - scaled(h, 0.5), rest.mid(1));
            break;
        } else {
            smallLimitChar(canvas, entry, xu, y - scaled(h, 0.5), rest.left(1));
            rest.remove(0, 1);
        }
    }
    // Closes the upper limit's node before the lower one opens, so the two are siblings under op.
    limit.reset();
    limit.emplace(canvas, NodeKind::Row, Role::LowerLimit, lower);
    rest = lower;
    const float yl = y + scaled(h, 0.7);
    while (!rest.isEmpty()) {
        // Tested before the single characters, which would otherwise take the minus sign alone.
        // Here the minus is in Courier and the symbol stands slightly higher, at 0.6 of the cell
        // height instead of 0.7.
        if (rest.startsWith(QLatin1String("-pi"))) {
            dspCourierText(canvas, entry, x, yl, QStringLiteral("-"));
            dspSymbolText(canvas, entry, x, y + scaled(h, 0.6), QStringLiteral("p"));
            rest.remove(0, 3);
        } else if (rest.startsWith(QLatin1String("pi"))) {
            dspSymbolText(canvas, entry, x, yl, QStringLiteral("p"));
            rest.remove(0, 2);
        } else if (rest.startsWith(u'_')) {
            subscriptMarks(canvas, entry, x, yl, rest.mid(1));
            break;
        } else {
            smallLimitChar(canvas, entry, x, yl, rest.left(1));
            rest.remove(0, 1);
        }
    }
    // x has followed the lower limit only; the upper limit's width does not count towards where
    // the next text starts.
    x = x + scaled(w, 0.5);
}

}  // namespace render
