#pragma once

#include "render/pagetext.h"

namespace render {

// The forms of a formula known only by the text its runs draw, in drawing order: that text as the
// linear form, LaTeX \text{…} and MathML <mtext> of it without the spaces around it, so that no form
// says more than is known.
FormulaText drawnFormula(const QString& drawn);

// Text made safe inside LaTeX's \text{…} and in running LaTeX text.
QString latexEscaped(const QString& text);

// Text made safe as XML character data and attribute values.
QString xmlEscaped(const QString& text);

}  // namespace render
