#pragma once

#include <QString>

namespace render {
class Canvas;
}

namespace shell {

// Prints the page on the default printer as one sheet of vector output: the display list
// replayed at the printer's resolution, 96 surface pixels to the inch, from the top-left of
// the printable area. Returns why it could not be printed, or an empty string when the job
// was handed to the printer.
QString printOnDefaultPrinter(const render::Canvas& page);

}  // namespace shell
