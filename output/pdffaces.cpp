// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "output/pdffaces.h"

#include <QByteArray>
#include <QHash>
#include <QRawFont>

#include <algorithm>
#include <cmath>

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_ADVANCES_H
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

namespace output {

namespace {

FT_Library library()
{
    static const FT_Library lib = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return lib;
}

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

// True when the face is the font the toolkit shaped with: the same glyphs by their advances,
// and the same header and naming tables where the format has them (a collection's members
// share glyphs but differ in their names).
bool isFont(FT_Face face, const QRawFont& font)
{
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
    const QByteArray head = font.fontTable("head");
    if (head.isEmpty())
        return !FT_IS_SFNT(face);
    return sfntTable(face, TTAG_head) == head && sfntTable(face, TTAG_name) == font.fontTable("name");
}

// The installed file and collection index of the font, opened; null when there is none.
FT_Face openFont(const QRawFont& font)
{
    FcPattern* pattern = FcPatternCreate();
    // Families that several foundries provide are named "Name [foundry]" by the toolkit.
    const QByteArray family = font.familyName().section(QLatin1String(" ["), 0, 0).toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_STYLE, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FT_Face found = nullptr;
    for (int i = 0; fonts && i < fonts->nfont && !found; ++i) {
        FcChar8* file = nullptr;
        FcChar8* styleName = nullptr;
        int index = 0;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch
            || FcPatternGetString(fonts->fonts[i], FC_STYLE, 0, &styleName) != FcResultMatch)
            continue;
        FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
        const QByteArray style(reinterpret_cast<const char*>(styleName));
        FT_Face face = nullptr;
        if (FT_New_Face(library(), reinterpret_cast<const char*>(file), index, &face) != 0)
            continue;
        if (style == font.styleName().toUtf8() && isFont(face, font))
            found = face;
        else
            FT_Done_Face(face);
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    return found;
}

const cairo_user_data_key_t faceKey{};

}  // namespace

PdfFace pdfFace(const QRawFont& font, bool bold, bool italic)
{
    static QHash<QString, PdfFace> faceCache;  // a pure cache: one cairo face per font and style
    const QString key = font.familyName() + u'|' + font.styleName() + (bold ? u'b' : u'-') + (italic ? u'i' : u'-');
    if (auto it = faceCache.constFind(key); it != faceCache.constEnd())
        return *it;
    PdfFace out;
    if (FT_Face ft = library() ? openFont(font) : nullptr) {
        out.face = cairo_ft_font_face_create_for_ft_face(ft, FT_LOAD_NO_HINTING);
        cairo_font_face_set_user_data(out.face, &faceKey, ft, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
        // The toolkit's own rules: a bold request emboldens a non-bold, proportional face that
        // declares a lighter weight; an italic request slants an upright face.
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
        if (bold && !(ft->style_flags & FT_STYLE_FLAG_BOLD) && !FT_IS_FIXED_WIDTH(ft) && os2 && os2->usWeightClass < 700)
            cairo_ft_font_face_set_synthesize(out.face, CAIRO_FT_SYNTHESIZE_BOLD);
        out.slanted = italic && !(ft->style_flags & FT_STYLE_FLAG_ITALIC);
    }
    faceCache.insert(key, out);
    return out;
}

}  // namespace output
