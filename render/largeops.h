/*
 * Declares the calls that draw a large summation sign and integrals with their limits, taking x by
 * reference so that it can be moved on.
 */
#pragma once

#include <QString>

namespace render {

class Canvas;

void dspBigSigma(Canvas& canvas, float& x, float y);
void dspSigmaLimits(Canvas& canvas, float& x, float y, const QString& lower, const QString& upper);
void dspIntegralSign(Canvas& canvas, float& x, float y);
void dspIntegralInf(Canvas& canvas, float& x, float y);
// Note the order: upper limit first.
void dspIntegralLimits(Canvas& canvas, float& x, float y, const QString& upper, const QString& lower);

}  // namespace render
