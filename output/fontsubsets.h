// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/fontfiles.h"

#include <QString>

#include <cairo.h>

#include <map>
#include <optional>
#include <set>
#include <utility>

namespace output {

// The faces one document draws with, each made from its font file cut down to the glyphs the
// document shows, so that what the PDF writer reads, holds and compresses
// grows with the document's text rather than with the font: a CJK family's file runs to tens of
// megabytes. Files that cannot be cut (Type 1) are used whole.
class FontSubsets {
public:
    FontSubsets() = default;
    ~FontSubsets();
    FontSubsets(const FontSubsets&) = delete;
    FontSubsets& operator=(const FontSubsets&) = delete;

    // Notes that the document shows the glyph in the font.
    void use(const render::FontSource& font, unsigned glyph)
    {
        glyphs_[{font.file, font.index}].insert(glyph);
        styles_.insert({{font.file, font.index}, font.emboldened});
    }
    // Makes a face for every font and emboldening used; the reason when one could not be made.
    QString build();
    // The face of a font used before build(), emboldened as the source says; null for any other.
    cairo_font_face_t* face(const render::FontSource& font);
    // The index in the face of a glyph of the font used before build().
    unsigned glyph(const render::FontSource& font, unsigned glyph) const;
    // The index in the face of the font's space, a glyph without ink; none when it has none.
    std::optional<unsigned> space(const render::FontSource& font) const;

private:
    using File = std::pair<QByteArray, int>;  // file and collection index
    std::map<File, std::set<unsigned>> glyphs_;
    std::set<std::pair<File, bool>> styles_;                     // by file and emboldening
    std::map<File, std::map<unsigned, unsigned>> numbers_;      // old glyph index to new
    std::map<std::pair<File, bool>, cairo_font_face_t*> faces_;  // by file and emboldening
    std::map<File, unsigned> spaces_;
};

}  // namespace output
