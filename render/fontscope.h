// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace render {

class Canvas;

// Keeps a surface's font name, size, weight and slant and puts them back when it goes, so that
// a construct that changes them for a while leaves the surface as it found it.
class FontScope {
public:
    explicit FontScope(Canvas& canvas);
    ~FontScope();
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

    // The size on entry, which the construct's own sizes are scaled from.
    float size() const { return size_; }

private:
    Canvas& canvas_;
    QString name_;
    float size_;
    bool bold_;
    bool italic_;
};

}  // namespace render
