#include "pages/surfaces.h"

#include "pages/catalogue.h"
#include "render/contrast.h"
#include "render/numeric.h"

#include <QGuiApplication>
#include <QPalette>

namespace pages {

// The print page takes the screen page's metrics.
Surfaces::Surfaces()
    : screen(pic, 0, formula::Metrics::startUp(), session),
      paper(pic2, render::nearest(2.0 * screen.charW), screen, session)
{
    // As the window's start-up leaves them: both rendering contexts are set up on the grey of
    // a form, the print page then turns white; text is readable on each.
    const QColor grey(240, 240, 240);
    screen.setPaperColour(grey);
    paper.setPaperColour(grey);
    pic.setBackColor(grey);
    pic2.setBackColor(paper.colWhite);
    const QColor text = QGuiApplication::palette().color(QPalette::ButtonText);
    for (render::Canvas* surface : {&pic, &pic2}) {
        surface->setFontSize(screen.baseFontSize);
        surface->setForeColor(render::readableOn(text, surface->backColor()));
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
