// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace formula {

class Typesetter;

// Tall delimiters, sums with their limits and binomials, written with the typesetter they are
// given: a family of constructs that takes its pen instead of being part of it.
class Delimiters {
public:
    explicit Delimiters(Typesetter& pen) : pen_(pen) {}

    // Tall delimiters from an upper and a lower piece around the line at y; square brackets stand
    // gap + 1 px above and below it, parentheses 6 px.
    void putBigDelim(float x, float y, int kind, int gap = 0);
    void putBigParenL(float x, float y);
    void putBigParenR(float x, float y);
    void putBigBracketL(float x, float y, int gap);
    void putBigBracketR(float x, float y, int gap);
    void putSumLimits(const QString& upper, const QString& lower);
    void putSumN0Inf();
    void putBinom(const QString& top, const QString& bottom);

private:
    Typesetter& pen_;
};

}  // namespace formula
