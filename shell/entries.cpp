// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/entries.h"

#include "pages/catalogue.h"

namespace shell {

// Builds the window's list and the default problem selection from the catalogue, keeping its
// order.
QString printEntryText()
{
    return QStringLiteral(" [印刷する]");
}

QStringList listEntries()
{
    QStringList entries;
    for (const pages::PageEntry& entry : pages::catalogue())
        entries << pages::listText(entry.number);
    entries << printEntryText();
    return entries;
}

QStringList problemsOrAll(const QStringList& given)
{
    // A given selection is returned untouched, its order and duplicates kept; only an empty one
    // means the whole catalogue.
    if (!given.isEmpty())
        return given;
    QStringList all;
    for (const pages::PageEntry& entry : pages::catalogue())
        all << entry.number;
    return all;
}

}  // namespace shell
