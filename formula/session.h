// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

namespace formula {

// What a page leaves behind for the pages drawn after it, on either surface: it lasts as long
// as the window, or the command-line run, that draws them.
struct Session {
    int bracketGap = 0;  // half-gap of the tall square brackets beyond 1 pixel; pages may set it
};

}  // namespace formula
