// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "pages/catalogue.h"

#include "pages/scripts.h"
#include "render/canvas.h"
#include "render/setting.h"

namespace pages {

const std::vector<PageEntry>& catalogue()
{
    // Built at the first call and kept for the rest of the program, so the reference returned
    // stays valid. The order of the rows is the order of the list.
    static const std::vector<PageEntry> rows = {
        {QStringLiteral("1.8"), QStringLiteral("　p. 13."), &Scripts::p1_8},
        {QStringLiteral("1.11"), QStringLiteral("　p. 16."), &Scripts::p1_11},
        {QStringLiteral("1.12"), QStringLiteral("　p. 16."), &Scripts::p1_12},
        {QStringLiteral("1.13"), QStringLiteral("　p. 16."), &Scripts::p1_13},
        {QStringLiteral("1.14"), QStringLiteral("　p. 16."), &Scripts::p1_14},
        {QStringLiteral("1.15"), QStringLiteral("　p. 16."), &Scripts::p1_15},
        {QStringLiteral("1.16"), QStringLiteral("　p. 16."), &Scripts::p1_16},
        {QStringLiteral("3.2"), QStringLiteral("　p. 53."), &Scripts::p3_2},
        {QStringLiteral("3.3"), QStringLiteral("　p. 53."), &Scripts::p3_3},
        {QStringLiteral("5.5"), QStringLiteral("　p. 84."), &Scripts::p5_5},
        {QStringLiteral("5.9"), QStringLiteral("　p. 107."), &Scripts::p5_9},
        {QStringLiteral("5.12"), QStringLiteral("　p. 108."), &Scripts::p5_12},
        {QStringLiteral("5.13"), QStringLiteral("　p. 108."), &Scripts::p5_13},
        {QStringLiteral("5.14"), QStringLiteral("　p. 108."), &Scripts::p5_14},
        {QStringLiteral("5.15"), QStringLiteral("　p. 108."), &Scripts::p5_15},
        {QStringLiteral("6.1"), QStringLiteral("　p. 121."), &Scripts::p6_1},
        {QStringLiteral("6.4"), QStringLiteral("　p. 121."), &Scripts::p6_4},
        {QStringLiteral("7.9"), QStringLiteral("　p. 144."), &Scripts::p7_9},
        {QStringLiteral("7.10"), QStringLiteral("　p. 144."), &Scripts::p7_10},
        {QStringLiteral("7.11"), QStringLiteral("　p. 144."), &Scripts::p7_11},
        {QStringLiteral("7.12"), QStringLiteral("　p. 144."), &Scripts::p7_12},
        {QStringLiteral("7.13"), QStringLiteral("　p. 144."), &Scripts::p7_13},
    };
    return rows;
}

QString listText(const QString& number)
{
    return QStringLiteral("[問題 ") + number + u']';
}

bool drawProblem(Scripts& page, const QString& number, const QString& listEntry)
{
    // The cursor is set and the surface cleared before the search, which is why an unknown number
    // leaves an empty page and not the previous one.
    page.curX = float(page.marginX);
    page.curY = float(0.5 * double(page.metrics.lineH));
    page.canvas->cls();
    for (const PageEntry& row : catalogue()) {
        // The whole number is compared, so "1.1" does not find "1.11".
        if (row.number == number) {
            page.pageHeader = listEntry + row.reference;
            (page.*row.script)();
            // Works on the model the script has just filled, so it has to follow the script. The
            // redraw comes after it to show the result, and the page is placed last.
            render::setByIntent(page.canvas->model().root());
            page.canvas->redraw();
            page.placePage();
            return true;
        }
    }
    return false;
}

}  // namespace pages
