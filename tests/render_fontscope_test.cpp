// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/canvas.h"
#include "render/faces.h"
#include "render/fontscope.h"
#include "support/display_list.h"

#include <gtest/gtest.h>

namespace {

using testsupport::FontState;
using testsupport::fontState;

void apply(render::Canvas& canvas, const FontState& s)
{
    canvas.setFontName(s.name);
    canvas.setFontSize(s.size);
    canvas.setFontBold(s.bold);
    canvas.setFontItalic(s.italic);
}

// Whatever a construct changes inside the scope, and however deep scopes nest, each puts back
// the state it was opened on; the size on entry stays at hand for scaling.
TEST(FontScope, PutsBackNameSizeWeightAndSlantOnEveryExit)
{
    const FontState outer{render::face::body, 12.75f, false, false};
    const FontState inner{render::face::symbol, 15.3f, true, true};
    const FontState innermost{render::face::courier, 9.5f, false, true};
    render::Canvas canvas(10, 10);
    apply(canvas, outer);
    {
        const render::FontScope kept(canvas);
        EXPECT_EQ(kept.size(), outer.size);
        apply(canvas, inner);
        {
            const render::FontScope again(canvas);
            EXPECT_EQ(again.size(), inner.size);
            apply(canvas, innermost);
        }
        EXPECT_EQ(fontState(canvas), inner);
    }
    EXPECT_EQ(fontState(canvas), outer);
}

}  // namespace
