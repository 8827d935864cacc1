// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

class QRawFont;

namespace render {

// The installed file a shaped glyph run's font came from, so that the run's glyph indexes name
// the same glyphs when the file is read again (a PDF embeds it), and how the toolkit draws the run
// from it: emboldened when a bold request meets a file with no bold of its own, slanted (by
// slant, the tangent of its angle) when an italic request meets an upright file, which is left to
// the font matrix.
struct FontSource {
    QByteArray file;  // empty when no installed file is that font
    int index = 0;    // in a collection
    bool emboldened = false;
    bool slanted = false;

    bool operator==(const FontSource&) const = default;
};

// Looked up once per font and style for the life of the process, from any thread.
FontSource fontSource(const QRawFont& font, bool bold, bool italic);

// The toolkit's slant of an upright face drawn italic.
constexpr double slant = 0x366A / 65536.0;

}  // namespace render
