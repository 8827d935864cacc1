// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace shell {

namespace {

// Loads Japanese message files into translators that the application owns, first the toolkit's
// from its own folder, then the program's from the built-in resources. The first one that fails
// ends the sequence and is reported as text.
bool install(QCoreApplication& app, const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(name, folder) && QCoreApplication::installTranslator(translator))
        return true;
    // The application is already its parent, so without this a failed translator would stay
    // allocated until the application object goes.
    delete translator;
    return false;
}

}  // namespace

QString installJapaneseTranslations(QCoreApplication& app)
{
    const QString toolkitFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!install(app, QStringLiteral("qtbase_ja"), toolkitFolder))
        return QStringLiteral("the toolkit's Japanese translations (qtbase_ja.qm in %1, Debian package "
                              "qt6-translations-l10n) are missing: standard buttons read in English").arg(toolkitFolder);
    // Qt asks the translator installed last first, so the program's wording wins over the
    // toolkit's for the same message.
    if (!install(app, QStringLiteral("pelindor_ja"), QStringLiteral(":/translations")))
        return QStringLiteral("the program's Japanese translations are missing from it");
    return {};
}

}  // namespace shell
