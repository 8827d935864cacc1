// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/outputfolder.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <system_error>

namespace shell {

// Builds a folder path one component at a time and undoes the work unless told to keep it.
// Creation records the folders it made, and each file path handed out is recorded too. The
// destructor removes the files first, then the folders from the innermost outwards, because rmdir
// refuses a folder that is not empty. Where no folder was made, it removes nothing, files
// included.
OutputFolder::~OutputFolder()
{
    if (kept_ || created_.isEmpty())
        return;
    // Only a folder made here holds nothing but what was written here.
    for (const QString& file : files_)
        QFile::remove(file);
    for (auto folder = created_.crbegin(); folder != created_.crend(); ++folder)
        QDir().rmdir(*folder);
}

QString OutputFolder::create(const QString& path)
{
    path_ = path;
    namespace fs = std::filesystem;
    const fs::path target(QFile::encodeName(path).toStdString());
    fs::path partial;
    const auto failure = [&path](const QString& why) {
        return QStringLiteral("cannot create the folder \"%1\": %2").arg(path, why);
    };
    for (const fs::path& part : target) {
        partial /= part;
        std::error_code error;
        if (fs::is_directory(partial, error))
            continue;
        const QString name = QFile::decodeName(partial.c_str());
        if (fs::exists(partial, error))
            return failure(QStringLiteral("\"%1\" is not a folder").arg(name));
        const bool made = fs::create_directory(partial, error);
        if (error)
            return failure(QString::fromLocal8Bit(error.message()));
        // With /a present, /a/b/c records /a/b, then /a/b/c. A folder that another process makes
        // just before this call gives false without an error, so it stays unrecorded.
        if (made)
            created_ << name;
    }
    return {};
}

QString OutputFolder::file(const QString& name)
{
    const QString path = QDir(path_).filePath(name);
    files_ << path;
    return path;
}

}  // namespace shell
