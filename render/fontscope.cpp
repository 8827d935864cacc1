// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/fontscope.h"

#include "render/canvas.h"

namespace render {

FontScope::FontScope(Canvas& canvas)
    : canvas_(canvas),
      name_(canvas.fontName()),
      size_(canvas.fontSize()),
      bold_(canvas.fontBold()),
      italic_(canvas.fontItalic())
{
}

FontScope::~FontScope()
{
    canvas_.setFontName(name_);
    canvas_.setFontSize(size_);
    canvas_.setFontBold(bold_);
    canvas_.setFontItalic(italic_);
}

}  // namespace render
