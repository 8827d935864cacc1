// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace render {
class Node;
struct Style;
}

namespace formula {

class Writers;

// Fractions and bars of box pieces, written at the cursor of the typesetter they are given: a
// family of constructs that takes its pen instead of being part of it.
class Fractions {
public:
    explicit Fractions(Writers& pen) : pen_(pen) {}

    // A bar of box pieces in the room the listing gives it, starting left in and ending right short
    // of its end, a last piece overlapping the others where the length is not a whole number of
    // pieces; the cursor moves past the room.
    void putBar(float room, float left = 0, float right = 0);
    // The length of n box pieces.
    float pieces(int n) const;
    // A bar of box pieces on the line at y, under or over the ink of the content built so far,
    // reaching 2 px past it each side; the cursor stays.
    void putBarOver(const render::Node& content, float y);
    void putFrac(const QString& numerator, const QString& denominator);
    void putFracSmall(const QString& numerator, const QString& denominator);
    void putFracMid(const QString& numerator, const QString& denominator);
    void putFracScaled(float factor, const QString& numerator, const QString& denominator);
    // Estimated printed width of a fraction part in the surface's style, in whole pixels; the
    // surface stays as it is.
    int markupWidth(const QString& text);
    void putPartialFrac(const QString& numerator, const QString& denominator);
    void putDerivFrac(const QString& f, const QString& v);
    void putDeriv2Frac(const QString& f, const QString& v);

private:
    // The parts of a fraction in its parts' style.
    void printNumerator(const render::Style& style, const QString& num, float x, float yN);
    void printDenominator(const render::Style& style, const QString& den, float x, float yD);
    int markupWidth(const render::Style& style, const QString& text);

    Writers& pen_;
};

}  // namespace formula
