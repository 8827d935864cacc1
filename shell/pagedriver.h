#pragma once

#include "shell/math.h"

#include <QString>

namespace render {
class Canvas;
}

namespace shell {

// Draws pages off screen the way the window does: by choosing list entries through the
// selection handler of a loaded, never shown main window.
class PageDriver {
public:
    PageDriver();

    // Chooses the problem's entry and, for paper, then the print entry with printing left out.
    // Returns the canvas the page was drawn on.
    const render::Canvas& draw(const QString& number, bool paper);
    // The name the canvas has in the window: pic or pic2.
    QString canvasName(const render::Canvas& canvas) const;

    Math& window() { return math_; }

private:
    void choosePrintEntry();

    Math math_;
};

// The problem numbers of the command line, or all of them in list order.
QStringList problemsOrAll(const QStringList& given);

}  // namespace shell
