// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/contrast.h"

#include <gtest/gtest.h>

namespace {

// A wanted text colour on a background, the contrast ratio of the two, and the colour the text
// should end up in.
struct ContrastCase {
    QColor wanted, back;
    double ratio;
    QColor drawn;
};

TEST(Contrast, TextKeepsItsColourWhereItReadsAtFourAndAHalfToOneElseTurnsBlack)
{
    const QColor white(255, 255, 255), grey(240, 240, 240), black(0, 0, 0);
    // The greys 0x76 and 0x77 lie on either side of the limit on white, at 4.54 and 4.48. On the
    // darker grey, 0x76 falls to 3.99 and turns black too.
    const ContrastCase cases[] = {
        {black, white, 21.0, black},
        {white, white, 1.0, black},
        {QColor(0x76, 0x76, 0x76), white, 4.54, QColor(0x76, 0x76, 0x76)},
        {QColor(0x77, 0x77, 0x77), white, 4.48, black},
        {QColor(0x76, 0x76, 0x76), grey, 3.99, black},
        {QColor(0x20, 0x20, 0x20), grey, 14.30, QColor(0x20, 0x20, 0x20)},
        {QColor(0xee, 0xee, 0xee), grey, 1.02, black},
        {QColor(0, 0, 255), white, 8.59, QColor(0, 0, 255)},
    };
    for (const ContrastCase& c : cases) {
        SCOPED_TRACE(c.wanted.name().toStdString() + " on " + c.back.name().toStdString());
        EXPECT_NEAR(render::contrastRatio(c.wanted, c.back), c.ratio, 0.01);
        // The ratio must not depend on which colour is named first.
        EXPECT_NEAR(render::contrastRatio(c.back, c.wanted), c.ratio, 0.01);
        EXPECT_EQ(render::readableOn(c.wanted, c.back), c.drawn);
    }
}

}  // namespace
