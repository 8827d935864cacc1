#pragma once

#include "render/numeric.h"

#include <QString>

namespace render {

class Canvas;

// Each run prints one string with its cell's top-left at (x, y), sets x to the pen
// position after it and leaves font name, size, weight and slant as it found them.
void dspPlainText(Canvas& canvas, float& x, float y, const QString& text);
void dspFontText(Canvas& canvas, const QString& face, float& x, float y, const QString& text);
void dspSymbolText(Canvas& canvas, float& x, float y, const QString& text);
void dspSymbolItalic(Canvas& canvas, float& x, float y, const QString& text);
void dspGothicText(Canvas& canvas, float& x, float y, const QString& text);
// Function names and signs in the Courier face; a lone "-" is the minus sign (dspMinus) in its advance.
void dspCourierText(Canvas& canvas, float& x, float y, const QString& text);
// The body face's minus sign, as long as its plus and on its axis, centred in an advance.
void dspMinus(Canvas& canvas, float& x, float y, float advance);
void dspVarText(Canvas& canvas, float& x, float y, const QString& text);
void dspBodyText(Canvas& canvas, float& x, float y, const QString& text);
void dspPi(Canvas& canvas, float& x, float y);
void dspEpsilon(Canvas& canvas, float& x, float y);
void dspOmega(Canvas& canvas, float& x, float y);

}  // namespace render
