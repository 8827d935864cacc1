// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/formulasymbols.h"

namespace render {

// A formula's linear text in Unicode, as a reader types it: `(∂u/∂x)_y`, `∫₀¹ x^(−1/4) dx`,
// `1/√(1 − 2tx + t²)`. A script of one character or of digits takes the Unicode sub- or superscript
// characters where all of them exist, any other script _(…) or ^(…); a fraction's part, a radicand and
// a script's base are bracketed where they would not read as one.
FormulaForm linearForm(const Formula& formula);

}  // namespace render
