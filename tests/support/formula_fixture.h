// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "formula/typesetter.h"
#include "render/canvas.h"
#include "support/render_fixture.h"

#include <gtest/gtest.h>

namespace testsupport {

// What a typesetter draws on.
struct Surface {
    render::Canvas page{675, 722};
};

// A screen page with a fresh typesetter on it as start-up leaves it, the cursor at (0, 0), so
// that constructs can be drawn and checked on the display list.
class FormulaTest : public ::testing::Test,
                    private ResolvedFaces,
                    protected Surface,
                    public formula::Typesetter {
protected:
    FormulaTest();
};

}  // namespace testsupport
