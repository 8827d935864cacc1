// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace shell {

// The text with its control characters written as escapes (\n, \r, \t, \e, \x7f, \u202e), so
// that a name or an argument quoted in a message keeps the message on one line and sends no
// terminal sequences or reordering marks to the terminal.
QString escapedControls(const QString& text);

}  // namespace shell
