#pragma once

#include <QString>

namespace render {

class Canvas;

// Script markup: y is the top of the base text's cell; the interpreters apply the
// raise or drop themselves and put the entry FontSize back.
void dspSuperscript(Canvas& canvas, float& x, float y, const QString& text);
void dspSubscript(Canvas& canvas, float& x, float y, const QString& text);
// True when code page 932 encodes the first character in two bytes.
bool dspIsDoubleByte(const QString& text);

}  // namespace render
