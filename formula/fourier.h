// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace formula {

class Writers;

// The pieces of Fourier transforms, written at the cursor of the typesetter they are given: a
// family of constructs that takes its pen instead of being part of it, so that what it declares
// rebuilds its own users only.
class Fourier {
public:
    explicit Fourier(Writers& pen) : pen_(pen) {}

    void putFuncOf(const QString& f, const QString& v);
    void putExpIk(int sign, const QString& text);
    void putInv2Pi();
    void putInvSqrt2Pi();
    void put2Pi(float& x, float y);

private:
    Writers& pen_;
};

}  // namespace formula
