#pragma once

#include <QString>

namespace formula {

void putFuncOf(const QString& f, const QString& v);
void putExpIk(int sign, const QString& text);
void putInv2Pi();
void putInvSqrt2Pi();
void put2Pi(float& x, float y);

}  // namespace formula
