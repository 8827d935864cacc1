// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "output/printtypes.h"

#include <QByteArray>
#include <QPageLayout>

namespace render {
struct PageDrawing;
}

namespace shell {

// The page as a PDF of one sheet of the given paper: vector output with the page's text behind
// its glyphs, 96 surface pixels to the inch, from the top-left corner of the printable area; or
// why it could not be made.
output::PrintResult<QByteArray> sheetPdf(const render::PageDrawing& page, const QPageLayout& sheet);

}  // namespace shell
