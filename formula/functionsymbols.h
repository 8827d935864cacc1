// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace formula {

class Writers;

// Special functions and their equations, written at the cursor of the typesetter they are given: a
// family of constructs that takes its pen instead of being part of it.
class FunctionSymbols {
public:
    explicit FunctionSymbols(Writers& pen) : pen_(pen) {}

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

private:
    void symbolWithIndex(const QString& letter, const QString& n);
    void equationLine(const QString& label, const QString& f, bool firstIsVar, const QString& first,
                      const QString& sign, const QString& second);

    Writers& pen_;
};

}  // namespace formula
