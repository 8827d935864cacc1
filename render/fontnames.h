// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QStringList>

namespace render {

// Every family name of every installed font: fontconfig knows a font by its names in each
// language it carries (IPAGothic is also IPAゴシック), while Qt lists one of them, chosen by the
// locale. Qt's own names are included, without the foundry it appends to a shared name.
QStringList installedFamilyNames();

}  // namespace render
