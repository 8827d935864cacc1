// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

namespace shell {

// Runs the program on its command line and returns the exit code: 0 done, 1 an output, the
// display or the printer failed, 2 the arguments were refused.
int run(int argc, char** argv);

}  // namespace shell
