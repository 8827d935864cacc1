// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/displaylist.h"

#include <QString>

namespace formula {
struct Cursor;
}

namespace shell {

// JSON Lines of a drawn page: lengths in surface pixels with at most two decimals,
// colours as #rrggbb.
QString pageLine(const QString& problem, const QString& canvasName, const formula::Cursor& page);
QString opLine(const render::DrawOp& op);

}  // namespace shell
