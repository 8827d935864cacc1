// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/displaylist.h"

#include <QString>

#include <vector>

namespace render {

// A face whose characters on a page show as boxes or as other characters.
struct UncoveredFace {
    QString face;
    // The family that serves it but lacks some of its glyphs; empty when no family serves it,
    // and then every character of it is drawn in some other font.
    QString family;
};

// The faces of a page's text runs and glyphs that do not show as written, in page order.
std::vector<UncoveredFace> uncoveredFaces(const DisplayList& ops);

}  // namespace render
