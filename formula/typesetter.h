// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "formula/handbuilt.h"
#include "formula/writers.h"

namespace formula {

// Writes formulas at the page cursor of one surface: the writers at the cursor and the entries of
// the constructs a page script builds by hand.
class Typesetter : public Writers {
public:
    using Writers::Writers;

    // A fraction, a radical or a group that the page script draws piece by piece: it names each part.
    HandBuilt handFraction();
    HandBuilt handRadical();
    HandBuilt handDelimited();

    // Fractions and bars of box pieces: formula::Fractions (formula/fractions.h), given this as its pen.
    // Tall delimiters, sums and binomials: formula::Delimiters (formula/delimiters.h).
    // Pieces of Fourier transforms: formula::Fourier (formula/fourier.h).
    // Special functions and their equations: formula::FunctionSymbols (formula/functionsymbols.h).
    // Partial derivatives and Jacobians: formula::Partials (formula/partials.h).
};

}  // namespace formula
