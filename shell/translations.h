// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

class QCoreApplication;

namespace shell {

// Installs the window's Japanese translations, owned by the application: the toolkit's own (for
// standard buttons) and the program's messages. The command line keeps its English. Returns what
// could not be loaded, or an empty string.
QString installJapaneseTranslations(QCoreApplication& app);

}  // namespace shell
