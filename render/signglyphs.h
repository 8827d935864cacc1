// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/formulamodel.h"

namespace render {

// One glyph per sign in the formulas of a page: a full-width ＝, ＋ or － in a formula run becomes
// the math sign of its face (what follows it in the run moves up; the spacing step then sets the run
// by its ink), and every prime is drawn as the page's own prime: a true prime if it draws one, else
// an apostrophe, in the formulas' italic face where it draws one there. Prose keeps its signs.
void oneGlyphPerSign(Node& page);

}  // namespace render
