/*
 * Holds the state page scripts share and draws their common pieces at the formula cursor.
 */
#include "pages/pagemodel.h"

#include "formula/cursor.h"
#include "formula/writers.h"
#include "render/textruns.h"

namespace pages {

float markX0 = 0, markX1 = 0, markX2 = 0, markX3 = 0;
float markY0 = 0, markY1 = 0, markY2 = 0, markY3 = 0;
QString pageHeader;

void header()
{
    formula::putHeading(pageHeader);
}

void beta()
{
    render::dspSymbolItalic(*formula::canvas, formula::curX, formula::curY, QStringLiteral("B"));
    formula::putSkip(6);
}

void Gamma()
{
    // The Symbol encoding puts capital Gamma at the code of Latin G.
    render::dspSymbolItalic(*formula::canvas, formula::curX, formula::curY, QStringLiteral("G"));
    formula::putSkip(6);
}

}  // namespace pages
