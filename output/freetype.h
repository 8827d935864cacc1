// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

struct FT_LibraryRec_;

namespace output {

// The module's one FreeType library, or null where it cannot be had.
FT_LibraryRec_* freetype();

}  // namespace output
