// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace formula {

struct Cursor;

// Tall delimiters, sums with their limits and binomials, written with the pen they are given (a
// page cursor and its drawing primitives): a family of constructs that needs no writer.
class Delimiters {
public:
    explicit Delimiters(Cursor& pen) : pen_(pen) {}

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
    Cursor& pen_;
};

}  // namespace formula
