// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace shell {

// Raises the limits of open files and of memory to what the system allows; returns why the
// program cannot run within what is left, or an empty string. Below these the toolkit, fontconfig
// and cairo do not fail cleanly: they abort or crash while starting, so the program says so first.
QString resourceShortage();

}  // namespace shell
