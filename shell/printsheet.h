#pragma once

#include <QByteArray>
#include <QPageLayout>

namespace render {
class Canvas;
}

namespace shell {

// The page as a PDF of one sheet of the given paper: vector output, 96 surface pixels to the
// inch, from the top-left corner of the printable area.
QByteArray sheetPdf(const render::Canvas& page, const QPageLayout& sheet);

}  // namespace shell
