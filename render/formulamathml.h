// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/formulasymbols.h"

namespace render {

// A formula as the content of a MathML <math> element (mathElement() in formulatext.h): MathML
// Core's presentation elements only (mrow, mi, mn, mo, mtext, mfrac, msqrt, msub, msup, msubsup,
// munderover…) in a <semantics> carrying latex as its <annotation encoding="application/x-tex">.
FormulaForm mathmlForm(const Formula& formula, const QString& latex);

}  // namespace render
