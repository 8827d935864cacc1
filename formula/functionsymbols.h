#pragma once

#include <QString>

namespace formula {

void putLegendreP(const QString& n);
void putHermiteH(const QString& n);
void putAssocLegendreP(const QString& l, const QString& m);
void putAssocLegendreDeriv(const QString& l, const QString& m);
void putM2Frac(const QString& m);
void putExpMinusX2();
void putExpMinusX4();
void putXSquared();
void putConfluentEq(const QString& f);
void putLaguerreEq(const QString& f);

}  // namespace formula
