// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

namespace shell {

// Without XDG_RUNTIME_DIR the toolkit falls back to a folder of its own in the temporary folder and
// prints a warning on every start, before any of the program's output. The program takes that same
// folder (runtime-USER, made private to the user) and names it in XDG_RUNTIME_DIR, quietly. A folder
// of that name that is not the user's own and private, or a link, is left alone, and the toolkit
// says so as it does.
void provideRuntimeDir();

}  // namespace shell
