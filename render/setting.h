// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/formulamodel.h"

namespace render {

// The second setting step: after the listing's step has placed a page, moves the parts of its
// formulas to where they are meant to stand, measured on ink, and draws each sign with one glyph.
// Every line keeps its place, its order and where it starts; only horizontal positions change.
void setByIntent(Node& page);

}  // namespace render
