// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cairo.h>

class QRawFont;

namespace output {

// The cairo face for the font file a shaped glyph run came from, so that the run's glyph
// indexes name the same glyphs in a PDF, emboldened as the toolkit draws the run when the file
// has no bold of its own; slanted tells that the toolkit slants the glyphs (by slant, the tangent
// of its angle), which is left to the font matrix. Null when no installed file is that font.
// Faces are kept for the life of the process.
struct PdfFace {
    cairo_font_face_t* face = nullptr;
    bool slanted = false;
};
PdfFace pdfFace(const QRawFont& font, bool bold, bool italic);

// The toolkit's slant of an upright face drawn italic.
constexpr double slant = 0x366A / 65536.0;

}  // namespace output
