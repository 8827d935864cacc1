// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>

namespace shell {

// The viewer's own icon, the one installed in the icon theme: a page with a blue heading and a
// fraction on it.
QIcon appIcon();

}  // namespace shell
