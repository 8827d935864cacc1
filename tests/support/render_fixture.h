// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/canvas.h"
#include "render/primitives.h"

#include <gtest/gtest.h>

namespace testsupport {

// Resolves the faces afresh, before anything looks them up.
struct ResolvedFaces {
    ResolvedFaces();
};

// A screen-sized page surface in the start-up font with a fresh rendering context, so that
// primitives can be drawn and checked on the display list.
class RenderTest : public ::testing::Test, private ResolvedFaces, public render::Primitives {
protected:
    RenderTest();
    render::Canvas canvas{675, 722};
};

}  // namespace testsupport
