// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/fontfiles.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <algorithm>
#include <cmath>
#include <mutex>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_ADVANCES_H
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

namespace render {

namespace {

QByteArray sfntTable(FT_Face face, FT_ULong tag)
{
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0 || length == 0)
        return {};
    QByteArray table(qsizetype(length), Qt::Uninitialized);
    if (FT_Load_Sfnt_Table(face, tag, 0, reinterpret_cast<FT_Byte*>(table.data()), &length) != 0)
        return {};
    return table;
}

// The advances of the first glyphs in pixels at the font's size: files of one family and style
// in other formats (Type 1, OpenType) number their glyphs differently.
QList<double> leadingAdvances(FT_Face face, double pixelSize)
{
    QList<double> out;
    for (FT_UInt glyph = 0; glyph < FT_UInt(std::min<FT_Long>(face->num_glyphs, 64)); ++glyph) {
        FT_Fixed advance = 0;
        FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance);
        out << double(advance) * pixelSize / face->units_per_EM;
    }
    return out;
}

// True when the face is the font the toolkit shaped with. An OpenType or TrueType file is told by
// its header, which holds the file's checksum and dates, and its naming table (a collection's
// members share glyphs and may share a header, not their names); a file of another format (Type 1)
// by its glyphs' advances, since a family and style in two formats numbers its glyphs differently.
bool isFont(FT_Face face, const QRawFont& font)
{
    const QByteArray head = font.fontTable("head");
    if (!head.isEmpty())
        return sfntTable(face, TTAG_head) == head && sfntTable(face, TTAG_name) == font.fontTable("name");
    if (FT_IS_SFNT(face))
        return false;
    const QList<double> mine = leadingAdvances(face, font.pixelSize());
    QList<quint32> glyphs;
    for (qsizetype i = 0; i < mine.size(); ++i)
        glyphs << quint32(i);
    const QList<QPointF> theirs = font.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    for (qsizetype i = 0; i < mine.size(); ++i) {
        // The toolkit keeps advances in 1/64 pixel.
        if (std::abs(mine[i] - theirs[i].x()) > 1.0 / 32)
            return false;
    }
    return true;
}

// The installed file of a font and what the toolkit's rules for a bold or italic request read in it.
struct FontFile {
    QByteArray file;  // empty when no installed file is that font
    int index = 0;
    bool bold = false;    // the face is bold of its own
    bool italic = false;  // or italic
    bool emboldenable = false;  // a proportional face that declares a weight below bold
};

// The installed file and collection index of the font, found among its family's files of its style;
// no file when there is none.
FontFile findFont(FT_Library library, const QRawFont& font)
{
    FcPattern* pattern = FcPatternCreate();
    // Families that several foundries provide are named "Name [foundry]" by the toolkit.
    const QByteArray family = font.familyName().section(QLatin1String(" ["), 0, 0).toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_STYLE, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    const QByteArray style = font.styleName().toUtf8();
    FontFile found;
    for (int i = 0; fonts && i < fonts->nfont && found.file.isEmpty(); ++i) {
        FcChar8* file = nullptr;
        FcChar8* styleName = nullptr;
        int index = 0;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch
            || FcPatternGetString(fonts->fonts[i], FC_STYLE, 0, &styleName) != FcResultMatch
            || style != reinterpret_cast<const char*>(styleName))
            continue;
        FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
        FT_Face face = nullptr;
        if (FT_New_Face(library, reinterpret_cast<const char*>(file), index, &face) != 0)
            continue;
        if (isFont(face, font)) {
            const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
            found = {reinterpret_cast<const char*>(file), index, (face->style_flags & FT_STYLE_FLAG_BOLD) != 0,
                     (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0,
                     !FT_IS_FIXED_WIDTH(face) && os2 && os2->usWeightClass < 700};
        }
        FT_Done_Face(face);
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    return found;
}

}  // namespace

FontSource fontSource(const QRawFont& font, bool bold, bool italic)
{
    // A pure cache, and the FreeType library the candidate files are opened with, which takes one
    // thread at a time.
    static std::mutex mutex;
    static QHash<QString, FontFile> files;
    static const FT_Library library = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    const QString key = font.familyName() + u'|' + font.styleName();
    const std::lock_guard lock(mutex);
    auto it = files.constFind(key);
    if (it == files.constEnd())
        it = files.insert(key, library ? findFont(library, font) : FontFile{});
    if (it->file.isEmpty())
        return {};
    // The toolkit's own rules: a bold request emboldens a non-bold face it may embolden; an italic
    // request slants an upright face.
    return {it->file, it->index, bold && !it->bold && it->emboldenable, italic && !it->italic};
}

}  // namespace render
