// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>

namespace render {
class Canvas;
}

namespace shell {

// The page as a PDF of one sheet of the given paper: vector output with the page's text behind
// its glyphs, 96 surface pixels to the inch, from the top-left corner of the printable area.
// Empty, with the reason in failure, when it could not be made.
QByteArray sheetPdf(const render::Canvas& page, const QPageLayout& sheet, QString& failure);

}  // namespace shell
