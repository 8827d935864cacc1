// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/formulasymbols.h"

namespace render {

// A formula as LaTeX math (without $ or display delimiters): \frac, \sqrt, \left…\right, \int and
// \sum with their limits, scripts; upright function names as \sin or \mathrm{…}, Japanese words in
// \text{…}. Every character is given by a command of LaTeX itself, so that KaTeX parses it in its
// strict mode.
FormulaForm latexForm(const Formula& formula);

}  // namespace render
