// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/outputmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace shell {

namespace {

// Finds a shared library on disk, resolves its entry function and hands out the interface that
// function returns. The whole search runs in the constructor of one function-local static, so its
// outcome, success or failure, holds for the rest of the process. The application object must
// exist before the first call, since the search starts from the program's directory.
struct LoadedModule {
    QLibrary library;
    const output::Output* output = nullptr;
    QString failure;

    LoadedModule()
    {
        const QString name = QStringLiteral(PELINDOR_OUTPUT_MODULE);
        const QString here = QCoreApplication::applicationDirPath();
        QStringList dirs{here, QDir::cleanPath(here + u'/' + QStringLiteral(PELINDOR_MODULE_DIR))};
        if (const QString given = qEnvironmentVariable("PELINDOR_MODULE_DIR"); !given.isEmpty())
            dirs.prepend(given);
        for (const QString& dir : dirs) {
            const QString path = dir + u'/' + name;
            if (!QFileInfo::exists(path))
                continue;
            library.setFileName(path);
            const auto entry = reinterpret_cast<const output::Output* (*)()>(library.resolve(PELINDOR_OUTPUT_ENTRY));
            // The first directory that has the file decides: a module there that does not load
            // ends the search, and later directories are not tried.
            if (!entry) {
                failure = QCoreApplication::translate("Output", "the output module \"%1\" cannot be loaded: %2")
                              .arg(path, library.errorString());
                return;
            }
            output = entry();
            return;
        }
        failure = QCoreApplication::translate("Output", "the output module %1 is not installed (looked in %2)")
                      .arg(name, dirs.join(QStringLiteral(", ")));
    }
};

}  // namespace

const output::Output* outputModule(QString& failure)
{
    static const LoadedModule module;
    // Overwritten on every call, and empty after a successful load.
    failure = module.failure;
    return module.output;
}

}  // namespace shell
