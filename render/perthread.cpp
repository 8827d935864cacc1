// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/perthread.h"

#include "render/fontcache.h"
#include "render/glyphoutline.h"
#include "render/largeglyphs.h"
#include "render/shapedruns.h"

namespace render {

void dropThreadCaches()
{
    // The runs and images hold fonts of the font cache: they go first.
    PerThread<ShapedRunCache>::drop();
    PerThread<LargeGlyphCache>::drop();
    PerThread<GlyphRounds>::drop();
    PerThread<FontCache>::drop();
}

}  // namespace render
