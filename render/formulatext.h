// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/formulasymbols.h"
#include "render/pagetext.h"

namespace render {

// The forms of a formula known only by the text its runs draw, in drawing order: that text as the
// linear form, as LaTeX symbols and as MathML <mtext>, without the spaces around it, so that no form
// says more than is known.
FormulaText drawnFormula(const QString& drawn);

// A formula's three forms, made from its nodes. Where a node keeps a form from being made, error
// says which, and the forms are drawnFormula() of the text its runs draw, so that nothing is lost.
FormulaText formulaText(const Formula& formula);

// The formula as a MathML <math> element, a display formula (on a line of its own) as a block.
QString mathElement(const FormulaText& formula, bool display);

// Text made safe in running LaTeX text.
QString latexEscaped(const QString& text);

// Text made safe in LaTeX's math mode: the signs LaTeX gives a meaning to as their symbols.
QString latexMathEscaped(const QString& text);

// Text made safe as XML character data and attribute values.
QString xmlEscaped(const QString& text);

}  // namespace render
