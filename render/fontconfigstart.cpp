// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/fontconfigstart.h"

#include <fontconfig/fontconfig.h>

namespace render {

// A failed reading is left to the toolkit, which reads again and reports it.
FontconfigStart::FontconfigStart() : reading_([] { FcInit(); }) {}

FontconfigStart::~FontconfigStart()
{
    wait();
}

void FontconfigStart::wait()
{
    if (reading_.joinable())
        reading_.join();
}

}  // namespace render
