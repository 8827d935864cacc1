// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/fontnames.h"

#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

#include <memory>

namespace render {

// Gathers family names from two sources into one list: Qt's font database first, then each name
// fontconfig holds for each font it lists. A name found twice keeps its first place.
QStringList installedFamilyNames()
{
    QStringList names;
    // Families that several foundries provide are listed as "Name [foundry]".
    for (const QString& family : QFontDatabase::families())
        names << family.section(QLatin1String(" ["), 0, 0);
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> all(FcPatternCreate(), FcPatternDestroy);
    // The pattern sets no condition, so it matches every font; the object set limits the answer to
    // family names.
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> family(FcObjectSetBuild(FC_FAMILY, nullptr),
                                                                             FcObjectSetDestroy);
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(FcFontList(nullptr, all.get(), family.get()),
                                                                        FcFontSetDestroy);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* name = nullptr;
        // A font can carry several family values; n counts up until fontconfig reports no further
        // match.
        for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &name) == FcResultMatch; ++n)
            names << QString::fromUtf8(reinterpret_cast<const char*>(name));
    }
    names.removeDuplicates();
    return names;
}

}  // namespace render
