#pragma once

#include "render/formulasymbols.h"
#include "render/pagetext.h"

namespace render {

// A formula's three forms, made from its nodes. Where a node keeps a form from being made, error
// says which, and the forms are those of the text its runs draw: that text as the linear form, the
// LaTeX of its characters and a MathML <mtext> of it, so that no form says more than is known.
FormulaText formulaText(const Formula& formula);

// The formula as a MathML <math> element, a display formula (on a line of its own) as a block.
QString mathElement(const FormulaText& formula, bool display);

// Text made safe in running LaTeX text.
QString latexEscaped(const QString& text);

// Text made safe as XML character data and attribute values.
QString xmlEscaped(const QString& text);

}  // namespace render
