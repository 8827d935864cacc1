#pragma once

#include <QString>

namespace formula {

void putFrac(const QString& numerator, const QString& denominator);
void putFracSmall(const QString& numerator, const QString& denominator);
void putFracMid(const QString& numerator, const QString& denominator);
void putFracScaled(float factor, const QString& numerator, const QString& denominator);
// Estimated printed width of a fraction part, in whole pixels.
int markupWidth(const QString& text);
void putPartialFrac(const QString& numerator, const QString& denominator);
void putDerivFrac(const QString& f, const QString& v);
void putDeriv2Frac(const QString& f, const QString& v);

}  // namespace formula
