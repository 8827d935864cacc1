// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/style.h"

namespace render {

class Canvas;

// Keeps the style a surface's construct was entered with and puts its font (face, size, weight,
// slant) back when it goes, so that a construct that sets its parts' styles for a while leaves the
// surface as it found it.
class FontScope {
public:
    explicit FontScope(Canvas& canvas);
    ~FontScope();
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

    // The style on entry, which the construct derives its parts' styles from.
    const Style& entry() const { return entry_; }
    float size() const { return entry_.size; }

private:
    Canvas& canvas_;
    const Style entry_;
};

}  // namespace render
