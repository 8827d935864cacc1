#pragma once

#include <QString>

#include <vector>

namespace pages {

using PageScript = void (*)();

struct PageEntry {
    QString number;     // as registered and shown in the list, "1.8"
    QString reference;  // textbook page, appended to the header: "　p. 13."
    PageScript script;
};

// The 22 problems in list order.
const std::vector<PageEntry>& catalogue();

// List text of a problem entry: "[問題 1.8]".
QString listText(const QString& number);

// Runs the script of the first row whose number equals number exactly; the header shows
// listEntry followed by the row's reference. Returns false (nothing drawn) when no row matches.
bool runPage(const QString& number, const QString& listEntry);

}  // namespace pages
