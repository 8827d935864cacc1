/*
 * Declares free functions that draw small formula pieces on a canvas from a pen position, taking x
 * by reference so that one piece can follow another along a line.
 */
#pragma once

#include <QString>

namespace render {

class Canvas;

void dspSquared(Canvas& canvas, float& x, float y);
void dspHalf(Canvas& canvas, float& x, float& y);
void dspOneOver(Canvas& canvas, float& x, float& y, const QString& denominator);
void dspArgX(Canvas& canvas, float& x, float y);
void dspFOfX(Canvas& canvas, float& x, float y);
void dspRadical(Canvas& canvas, float& x, float y, float width);
void dspSqrtPi(Canvas& canvas, float& x, float y);
void dspIkText(Canvas& canvas, float& x, float y, const QString& text);

}  // namespace render
