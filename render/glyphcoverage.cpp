// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/glyphcoverage.h"

#include "render/canvas.h"

#include <algorithm>

namespace render {

std::vector<UncoveredFace> uncoveredFaces(const DisplayList& ops)
{
    std::vector<UncoveredFace> out;
    for (const DrawOp& op : ops) {
        if (op.kind != DrawOp::Kind::Text && op.kind != DrawOp::Kind::Glyph)
            continue;
        // Text without a family is reported without a look at its glyphs; with a family, only a
        // missing glyph counts.
        if (!op.family.isEmpty() && !hasMissingGlyph(op))
            continue;
        // Compares the face alone, so the first failing run of a face decides the family reported.
        if (std::none_of(out.begin(), out.end(), [&](const UncoveredFace& f) { return f.face == op.face; }))
            out.push_back({op.face, op.family});
    }
    return out;
}

}  // namespace render
