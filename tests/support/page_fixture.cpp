// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "support/page_fixture.h"

#include "render/numeric.h"

namespace testsupport {

int PageTest::paperMargin() const
{
    // The character width is read from the screen page's metrics, though the margin is for paper.
    return render::nearest(2.0 * double(scripts.metrics.charW));
}

render::Canvas& PageTest::drawPage(const QString& number, bool onPaper)
{
    surfaces.draw(number, onPaper);
    // Both are references into surfaces, not copies.
    return onPaper ? paper : canvas;
}

}  // namespace testsupport
