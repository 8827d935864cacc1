#pragma once

#include "render/formulasymbols.h"

namespace render {

// A formula as a MathML <math> element of MathML Core's presentation elements only (mrow, mi, mn,
// mo, mtext, mfrac, msqrt, msub, msup, msubsup, munderover…), carrying latex as its
// <annotation encoding="application/x-tex">; display sets it as a block.
FormulaForm mathmlForm(const Formula& formula, const QString& latex, bool display);

}  // namespace render
