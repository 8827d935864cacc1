// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "output/output.h"

#include <QString>

namespace shell {

// The output module (PDF writing and the print server), loaded on first use and kept loaded:
// from the program's own directory (the build tree), then from the installed module directory
// beside it; a PELINDOR_MODULE_DIR in the environment is looked in first. Null, with the reason in
// failure, when it cannot be loaded. Safe on any thread.
const output::Output* outputModule(QString& failure);

}  // namespace shell
