// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <vector>

namespace pages {

class Scripts;

using PageScript = void (Scripts::*)();

struct PageEntry {
    QString number;     // as registered and shown in the list, "1.8"
    QString reference;  // textbook page, appended to the header: "　p. 13."
    PageScript script;
};

// The 22 problems in list order.
const std::vector<PageEntry>& catalogue();

// List text of a problem entry: "[問題 1.8]".
QString listText(const QString& number);

// Draws a problem on the page's surface: cursor at (margin, 0.5 lineH), the surface cleared,
// then the script of the first row whose number equals number exactly, its header listEntry
// followed by the row's reference; then the page moved to where it stands on its surface.
// Returns false (the surface left empty) when no row matches.
bool drawProblem(Scripts& page, const QString& number, const QString& listEntry);

}  // namespace pages
