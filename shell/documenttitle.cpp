// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/documenttitle.h"

#include "pages/catalogue.h"

#include <algorithm>

namespace shell {

namespace {

// Titles a document by its problem numbers, as a range only when more than two follow one another
// in the catalogue; listIndex gives the positions compared, or -1 for a number not found there.
qsizetype listIndex(const QString& number)
{
    const std::vector<pages::PageEntry>& entries = pages::catalogue();
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const pages::PageEntry& e) { return e.number == number; });
    return it == entries.end() ? -1 : it - entries.begin();
}

}  // namespace

QString documentTitle(const QStringList& problems)
{
    if (problems.isEmpty())
        return {};
    bool run = problems.size() > 2;
    // Without the >= 0 test, an unlisted number at -1 would pass as the neighbour before index 0.
    for (qsizetype i = 1; run && i < problems.size(); ++i)
        run = listIndex(problems[i - 1]) >= 0 && listIndex(problems[i]) == listIndex(problems[i - 1]) + 1;
    if (run)
        return QStringLiteral("問題 %1–%2").arg(problems.first(), problems.last());
    return QStringLiteral("問題 ") + problems.join(u'、');
}

}  // namespace shell
