// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

namespace pages {

// Scratch positions a page script saves and reuses within one run.
struct Marks {
    float markX0 = 0, markX1 = 0, markX2 = 0, markX3 = 0;
    float markY0 = 0, markY1 = 0, markY2 = 0, markY3 = 0;
};

}  // namespace pages
