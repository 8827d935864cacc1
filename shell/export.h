// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "shell/exporttarget.h"

#include <QString>
#include <QStringList>

namespace shell {


// Draws the problems and writes them to the target: one vector PDF with a page per problem,
// one PNG file, one web page of their text, or a folder (created when missing) of problem-N.png, PNGs at scale times the
// page size. Returns why the output could not be written, or an empty string. A file is written
// whole or not at all, a folder gets every page or none; a failed or interrupted export leaves
// nothing of its own, the folders it created included.
QString exportPages(const QStringList& problems, bool paper, const ExportTarget& target, double scale);

}  // namespace shell
