// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "formula/cursor.h"
#include "formula/handbuilt.h"
#include "render/formulamodel.h"
#include "render/primitives.h"

#include <QString>

#include <cstddef>
#include <functional>

namespace formula {

// Writes formulas at the page cursor of one surface with the drawing primitives.
class Typesetter : public render::Primitives, public Cursor {
public:
    Typesetter(render::Canvas& surface, int margin, const Metrics& metrics);

    // Cursor writers: print at (curX, curY) on the canvas and move curX past the output.
    void putText(const QString& text);
    void putHeading(const QString& text);
    void putFactorial();
    void putVar(const QString& text);
    void putVarTilde(const QString& text);
    void putVarSquared(const QString& text);
    void putSup(const QString& markup);
    void putSup(const QString& markup, float raise);
    void putSub(const QString& markup);
    void putMinus();
    void putUpright(const QString& text);
    void putCos();
    void putSin();
    void putDiff(const QString& variable);
    void putDelta();
    void putEpsilon();
    void putKappa();
    void putTheta();
    void putLambda();
    void putPhi();
    // How far below its cell top the ink of a variable, as putVar writes it, reaches.
    float varInkDepth(const QString& text);

    // Fractions.
    // A bar of box pieces in the room the listing gives it, starting left in and ending right short
    // of its end, a last piece overlapping the others where the length is not a whole number of
    // pieces; the cursor moves past the room.
    void putBar(float room, float left = 0, float right = 0);
    // A fraction or a radical that the page script draws piece by piece: it names each part.
    HandBuilt handFraction();
    HandBuilt handRadical();
    HandBuilt handDelimited();
    // The length of n box pieces.
    float pieces(int n) const;
    // A bar of box pieces on the line at y, under or over the ink of the content built so far,
    // reaching 2 px past it each side; the cursor stays.
    void putBarOver(const render::Node& content, float y);
    void putFrac(const QString& numerator, const QString& denominator);
    void putFracSmall(const QString& numerator, const QString& denominator);
    void putFracMid(const QString& numerator, const QString& denominator);
    void putFracScaled(float factor, const QString& numerator, const QString& denominator);
    // Estimated printed width of a fraction part, in whole pixels.
    int markupWidth(const QString& text);
    void putPartialFrac(const QString& numerator, const QString& denominator);
    void putDerivFrac(const QString& f, const QString& v);
    void putDeriv2Frac(const QString& f, const QString& v);

    // Delimiters, sums and binomials.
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

    // Pieces of Fourier transforms: formula::Fourier (formula/fourier.h), given this as its pen.

    // Special functions and their equations: formula::FunctionSymbols (formula/functionsymbols.h).
    // Partial derivatives and Jacobians: formula::Partials (formula/partials.h), given this as its pen.

private:
    // An italic correction: when the node just built ends in an italic run, the next upright mark on
    // the line keeps a pixel clear of its ink.
    void italicCorrection(const render::Node* built);
    // The superscript or subscript of the script node just built.
    const render::Node* lastScript(render::Role part) const;
    // Steps the cursor where the mark before asked for space and what write draws would start nearer.
    void stepClear(const std::function<void(render::Canvas&, float&)>& write, bool italicLetter = false);
    void symbolLetter(const QString& code, double factor, float raise);
    void printNumerator(const QString& num, float x, float yN);
    void printDenominator(const QString& den, float x, float yD);
};

}  // namespace formula
