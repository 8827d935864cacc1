// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "pages/surfaces.h"
#include "support/render_fixture.h"

#include <gtest/gtest.h>

namespace testsupport {

// A fresh screen page and print page (736 wide, margin 2 × charW) as start-up leaves them.
class PageTest : public ::testing::Test, private ResolvedFaces {
protected:
    int paperMargin() const;
    // Draws the problem as the window does and returns the surface it drew on.
    render::Canvas& drawPage(const QString& number, bool onPaper);

    pages::Surfaces surfaces;
    pages::Scripts& scripts = surfaces.screen;
    render::Canvas& canvas = surfaces.pic;
    render::Canvas& paper = surfaces.pic2;
};

}  // namespace testsupport
