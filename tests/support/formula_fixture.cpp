// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "support/formula_fixture.h"

namespace testsupport {

FormulaTest::FormulaTest() : Typesetter(page, 0, formula::Metrics::startUp())
{
    canvas->setFontSize(metrics.baseFontSize);
    canvas->setForeColor(draw.colText);
}

}  // namespace testsupport
