// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

namespace shell {

// The entry after the problems: choosing it prints the page shown.
QString printEntryText();

// The entries of the window's list: the problems in list order, then the print entry.
QStringList listEntries();

// The problem numbers given on the command line, or all of them in list order.
QStringList problemsOrAll(const QStringList& given);

}  // namespace shell
