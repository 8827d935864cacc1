// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/fontscope.h"

namespace render {

FontScope::FontScope(Canvas& canvas) : canvas_(canvas), entry_(styleOf(canvas)) {}

FontScope::~FontScope()
{
    setFont(canvas_, entry_);
}

}  // namespace render
