// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "output/freetype.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace output {

FT_Library freetype()
{
    static const FT_Library lib = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return lib;
}

}  // namespace output
