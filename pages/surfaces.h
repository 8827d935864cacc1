// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "pages/scripts.h"
#include "render/canvas.h"

#include <QSize>
#include <QString>

namespace pages {

// The screen page and the print page with the page scripts of each: the window keeps one for as
// long as it lives, a command-line run one for all its pages.
class Surfaces {
public:
    Surfaces();
    Surfaces(const Surfaces&) = delete;
    Surfaces& operator=(const Surfaces&) = delete;

    // Draws a problem with its list text as header on the screen page or the print page.
    const render::Canvas& draw(const QString& number, bool onPaper);
    // The name a surface has in the window: pic or pic2.
    QString canvasName(const render::Canvas& surface) const;

    // The screen page's size: page scripts never change it.
    static constexpr QSize screenSize{675, 722};

    render::Canvas pic{screenSize.width(), screenSize.height()};
    render::Canvas pic2{736, 722};
    Scripts screen;  // on pic, no margin
    Scripts paper;   // on pic2, white: the screen page moved right by two characters
};

}  // namespace pages
