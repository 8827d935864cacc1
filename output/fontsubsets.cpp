// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "output/fontsubsets.h"

#include "output/freetype.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace output {

namespace {


template <auto destroy>
struct Releaser {
    template <typename T>
    void operator()(T* p) const { destroy(p); }
};
using Blob = std::unique_ptr<hb_blob_t, Releaser<hb_blob_destroy>>;
using Face = std::unique_ptr<hb_face_t, Releaser<hb_face_destroy>>;
using SubsetInput = std::unique_ptr<hb_subset_input_t, Releaser<hb_subset_input_destroy>>;
using SubsetPlan = std::unique_ptr<hb_subset_plan_t, Releaser<hb_subset_plan_destroy>>;

// The font file with only the glyphs given, renumbered from 1 in their order (the old index of
// each new one in order), and none of the layout tables (the glyphs are shaped already); empty
// when the file is no OpenType or TrueType font.
QByteArray cutFont(const QByteArray& file, int index, const std::set<unsigned>& glyphs, std::map<unsigned, unsigned>& renumbered)
{
    const Blob blob(hb_blob_create_from_file_or_fail(file.constData()));
    if (!blob)
        return {};
    const Face face(hb_face_create(blob.get(), unsigned(index)));
    if (hb_face_get_glyph_count(face.get()) == 0)
        return {};
    const SubsetInput input(hb_subset_input_create_or_fail());
    if (!input)
        return {};
    hb_set_t* keep = hb_subset_input_glyph_set(input.get());
    for (unsigned glyph : glyphs)
        hb_set_add(keep, glyph);
    // The space, which the PDF writer places at a formula's first glyph to begin its text there.
    hb_set_add(hb_subset_input_unicode_set(input.get()), U' ');
    // A CFF font's subroutines are inlined into the glyphs kept, so that the subsetter keeps no
    // account of which of the thousands a CJK font holds are used (1.2 MB at the export's peak);
    // for a few hundred glyphs the cut file comes out smaller too.
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_DESUBROUTINIZE);
    hb_set_t* drop = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char* tag : {"GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH", "morx", "kerx", "kern", "vhea", "vmtx", "VORG"})
        hb_set_add(drop, hb_tag_from_string(tag, -1));
    const SubsetPlan plan(hb_subset_plan_create_or_fail(face.get(), input.get()));
    if (!plan)
        return {};
    const Face cut(hb_subset_plan_execute_or_fail(plan.get()));
    if (!cut)
        return {};
    const hb_map_t* numbers = hb_subset_plan_old_to_new_glyph_mapping(plan.get());
    for (unsigned glyph : glyphs)
        renumbered[glyph] = hb_map_get(numbers, glyph);
    const Blob bytes(hb_face_reference_blob(cut.get()));
    unsigned length = 0;
    const char* data = hb_blob_get_data(bytes.get(), &length);
    return QByteArray(data, qsizetype(length));
}

const cairo_user_data_key_t faceKey{};

// A FreeType face with the bytes it reads, released with the cairo face made of it.
struct HeldFace {
    explicit HeldFace(const QByteArray& bytes) : data(bytes) {}
    FT_Face face = nullptr;
    QByteArray data;
    ~HeldFace()
    {
        if (face)
            FT_Done_Face(face);
    }
    HeldFace(const HeldFace&) = delete;
    HeldFace& operator=(const HeldFace&) = delete;
};

}  // namespace

FontSubsets::~FontSubsets()
{
    for (const auto& [key, face] : faces_)
        cairo_font_face_destroy(face);
}

QString FontSubsets::build()
{
    if (!freetype())
        return QStringLiteral("FreeType could not be started");
    // Every file is cut before any face is made, so that no face is held beside the subsetter's
    // work on a large file, the export's peak.
    std::map<File, QByteArray> cuts;
    // The file with the most glyphs to keep is cut first: what the subsetter frees stays with the
    // process, and the smaller cuts after it fit into that instead of adding to it.
    std::vector<std::pair<std::size_t, File>> order;
    for (const auto& [file, glyphs] : glyphs_)
        order.push_back({glyphs.size(), file});
    std::sort(order.begin(), order.end(), std::greater<>());
    for (const auto& [count, file] : order) {
        const std::set<unsigned>& glyphs = glyphs_.at(file);
        std::map<unsigned, unsigned>& numbers = numbers_[file];
        const QByteArray& cut = cuts[file] = cutFont(file.first, file.second, glyphs, numbers);
        if (cut.isEmpty()) {
            for (unsigned glyph : glyphs)
                numbers[glyph] = glyph;
        }
    }
    for (const auto& [file, emboldened] : styles_) {
        const QByteArray& cut = cuts.at(file);
        // The face reads the cut file for as long as cairo keeps the face, which may outlive the document.
        auto* held = new HeldFace(cut);
        const FT_Error error = cut.isEmpty()
                                   ? FT_New_Face(freetype(), file.first.constData(), file.second, &held->face)
                                   : FT_New_Memory_Face(freetype(), reinterpret_cast<const FT_Byte*>(cut.constData()),
                                                        FT_Long(cut.size()), 0, &held->face);
        if (error != 0) {
            delete held;
            return QStringLiteral("the font file \"%1\" could not be read").arg(QString::fromUtf8(file.first));
        }
        if (const FT_UInt space = FT_Get_Char_Index(held->face, U' '); space != 0)
            spaces_[file] = space;
        cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(held->face, FT_LOAD_NO_HINTING);
        cairo_font_face_set_user_data(face, &faceKey, held, [](void* h) { delete static_cast<HeldFace*>(h); });
        if (emboldened)
            cairo_ft_font_face_set_synthesize(face, CAIRO_FT_SYNTHESIZE_BOLD);
        faces_[{file, emboldened}] = face;
    }
    return {};
}

unsigned FontSubsets::glyph(const render::FontSource& font, unsigned glyph) const
{
    return numbers_.at({font.file, font.index}).at(glyph);
}

std::optional<unsigned> FontSubsets::space(const render::FontSource& font) const
{
    const auto it = spaces_.find({font.file, font.index});
    return it == spaces_.end() ? std::nullopt : std::optional<unsigned>(it->second);
}

cairo_font_face_t* FontSubsets::face(const render::FontSource& font)
{
    const auto it = faces_.find({{font.file, font.index}, font.emboldened});
    return it == faces_.end() ? nullptr : it->second;
}

}  // namespace output
