#pragma once

#include <QString>

namespace formula {

// Half-gap of the tall square brackets beyond 1 pixel; pages may set it.
extern int bracketGap;

void putBigDelim(float x, float y, int kind);
void putBigParenL(float x, float y);
void putBigParenR(float x, float y);
void putBigBracketL(float x, float y);
void putBigBracketR(float x, float y);
void putSumLimits(const QString& upper, const QString& lower);
void putSumN0Inf();
void putBinom(const QString& top, const QString& bottom);

}  // namespace formula
