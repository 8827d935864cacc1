// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "pages/surfaces.h"

#include "pages/catalogue.h"
#include "render/numeric.h"

namespace pages {

// The print page is the screen page, with its metrics, moved right by a margin of two characters.
Surfaces::Surfaces() : screen(pic, 0, formula::Metrics::startUp()), paper(pic2, 0, screen.metrics)
{
    paper.originX = render::nearest(2.0 * screen.metrics.charW);
    // As the window's start-up leaves them: both rendering contexts are set up on the grey of
    // a form, the print page then turns white; each page's text is readable on its own colour.
    const QColor grey(240, 240, 240);
    screen.draw.paperColour = grey;
    paper.draw.paperColour = grey;
    pic.setBackColor(grey);
    pic2.setBackColor(paper.draw.colWhite);
    for (Scripts* page : {&screen, &paper}) {
        page->draw.setPageColour(page->canvas->backColor());
        page->canvas->setFontSize(screen.metrics.baseFontSize);
        page->canvas->setForeColor(page->draw.colText);
    }
}

const render::Canvas& Surfaces::draw(const QString& number, bool onPaper)
{
    Scripts& page = onPaper ? paper : screen;
    drawProblem(page, number, listText(number));
    return *page.canvas;
}

QString Surfaces::canvasName(const render::Canvas& surface) const
{
    return &surface == &pic ? QStringLiteral("pic") : QStringLiteral("pic2");
}

}  // namespace pages
