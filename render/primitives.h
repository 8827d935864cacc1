// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/context.h"
#include "render/numeric.h"
#include "render/style.h"

#include <QString>

#include <functional>

namespace render {

class Canvas;

// The drawing primitives of the pages, each at an explicit position on a given surface,
// drawn with this context's faces, colours and script ratios. Each draws in a style given as a
// value and derives its parts' styles from it; the surface's own font and pen are not changed,
// so nothing has to be put back. The forms without a style draw in the surface's style (and a
// script interpreter then gives the surface the style it leaves).
class Primitives : public Context {
public:
    // Text runs. Each prints one string with its cell's top-left at (x, y) and sets x to the pen
    // position after it.
    void dspPlainText(Canvas& canvas, const Style& style, float& x, float y, const QString& text);
    void dspFontText(Canvas& canvas, const Style& style, const QString& face, float& x, float y, const QString& text);
    void dspSymbolText(Canvas& canvas, const Style& style, float& x, float y, const QString& text);
    void dspSymbolText(Canvas& canvas, float& x, float y, const QString& text) { dspSymbolText(canvas, styleOf(canvas), x, y, text); }
    void dspSymbolItalic(Canvas& canvas, const Style& style, float& x, float y, const QString& text);
    void dspSymbolItalic(Canvas& canvas, float& x, float y, const QString& text) { dspSymbolItalic(canvas, styleOf(canvas), x, y, text); }
    void dspGothicText(Canvas& canvas, const Style& style, float& x, float y, const QString& text);
    // Function names and signs in the Courier face; a lone "-" is the minus sign (dspMinus) in its advance.
    void dspCourierText(Canvas& canvas, const Style& style, float& x, float y, const QString& text);
    void dspCourierText(Canvas& canvas, float& x, float y, const QString& text) { dspCourierText(canvas, styleOf(canvas), x, y, text); }
    // The body face's minus sign, as long as its plus and on its axis, centred in an advance.
    void dspMinus(Canvas& canvas, const Style& style, float& x, float y, float advance);
    void dspVarText(Canvas& canvas, const Style& style, float& x, float y, const QString& text);
    void dspVarText(Canvas& canvas, float& x, float y, const QString& text) { dspVarText(canvas, styleOf(canvas), x, y, text); }
    void dspBodyText(Canvas& canvas, const Style& style, float& x, float y, const QString& text);
    void dspBodyText(Canvas& canvas, float& x, float y, const QString& text) { dspBodyText(canvas, styleOf(canvas), x, y, text); }
    void dspPi(Canvas& canvas, const Style& style, float& x, float y);
    void dspPi(Canvas& canvas, float& x, float y) { dspPi(canvas, styleOf(canvas), x, y); }
    void dspEpsilon(Canvas& canvas, const Style& style, float& x, float y);
    void dspEpsilon(Canvas& canvas, float& x, float y) { dspEpsilon(canvas, styleOf(canvas), x, y); }
    void dspOmega(Canvas& canvas, const Style& style, float& x, float y);
    void dspOmega(Canvas& canvas, float& x, float y) { dspOmega(canvas, styleOf(canvas), x, y); }

    // Script markup: y is the top of the base text's cell; the interpreters apply the raise
    // (supRaise unless given) or drop themselves. Each returns the style it leaves for what
    // follows: the one it was given, upright after a phi. In the surface's style, the surface
    // takes that style.
    Style dspSuperscript(Canvas& canvas, const Style& style, float& x, float y, const QString& text, float raise);
    void dspSuperscript(Canvas& canvas, float& x, float y, const QString& text);
    void dspSuperscript(Canvas& canvas, float& x, float y, const QString& text, float raise);
    Style dspSubscript(Canvas& canvas, const Style& style, float& x, float y, const QString& text);
    void dspSubscript(Canvas& canvas, float& x, float y, const QString& text);

    // Short one-line math at an explicit position: letters italic, spelled-out Greek
    // names as Greek letters, the minus in the Courier face, the rest in the body face.
    void putMathText(Canvas& canvas, const Style& style, float& x, float y, const QString& text);
    void putMathText(Canvas& canvas, float& x, float y, const QString& text) { putMathText(canvas, styleOf(canvas), x, y, text); }

    // Small constructs.
    void dspSquared(Canvas& canvas, float& x, float y);
    void dspHalf(Canvas& canvas, float& x, float& y);
    void dspOneOver(Canvas& canvas, float& x, float& y, const QString& denominator);
    void dspArgX(Canvas& canvas, float& x, float y);
    void dspFOfX(Canvas& canvas, float& x, float y);
    void dspRadical(Canvas& canvas, float& x, float y, float width);
    void dspSqrtPi(Canvas& canvas, float& x, float y);
    void dspIkText(Canvas& canvas, const Style& style, float& x, float y, const QString& text);

    // Large operators.
    void dspBigSigma(Canvas& canvas, float& x, float y);
    void dspSigmaLimits(Canvas& canvas, float& x, float y, const QString& lower, const QString& upper);
    void dspIntegralSign(Canvas& canvas, float& x, float y);
    void dspIntegralInf(Canvas& canvas, float& x, float y);
    // Note the order: upper limit first.
    void dspIntegralLimits(Canvas& canvas, float& x, float y, const QString& upper, const QString& lower);

    // Where the page's last leaf is an italic run ending just before x on the same rows, steps x so
    // that what write would draw there (measured, not drawn) keeps a pixel clear of its ink, by 2 px
    // at most.
    void clearOfItalic(Canvas& canvas, float& x, const std::function<void(Canvas&, float&)>& write);

private:
    // The marks of a script's markup, in the current node: a limit is written with them too.
    Style superscriptMarks(Canvas& canvas, const Style& style, float& x, float y, const QString& text, float raise);
    Style subscriptMarks(Canvas& canvas, const Style& style, float& x, float y, const QString& text);
    bool greekToken(Canvas& canvas, Style& script, float entrySize, float& x, float yb, QString& rest, float phiShift);
    float inlineBarAndOne(Canvas& canvas, const Style& style, const Style& parts, float& x, float y, float w, float h);
    void smallLimitChar(Canvas& canvas, const Style& style, float& x, float y, const QString& c);
};

// True when code page 932 encodes the first character in two bytes.
bool dspIsDoubleByte(const QString& text);

}  // namespace render
