// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

namespace shell {

// What a document of these problems holds, as its title: "問題 7.13" for one, "問題 1.8–2.3" for a
// run of neighbours in list order, "問題 1.8、5.5" for others.
QString documentTitle(const QStringList& problems);

}  // namespace shell
