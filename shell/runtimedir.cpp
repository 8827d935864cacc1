// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/runtimedir.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {

// Leaves an existing non-empty value alone; otherwise builds the path from the effective user's
// name, or from the number when no account entry exists, and exports it only after checking what
// stands there.
void provideRuntimeDir()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const uid_t uid = geteuid();
    const passwd* user = getpwuid(uid);
    const QString name = user ? QFile::decodeName(user->pw_name) : QString::number(uid);
    const QByteArray path = QFile::encodeName(QDir::tempPath() + QStringLiteral("/runtime-") + name);
    // The result is not checked: mkdir also fails when an earlier start left the folder, and lstat
    // below judges both cases alike.
    mkdir(path.constData(), 0700);
    struct stat info {};
    if (lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != uid || (info.st_mode & 077) != 0)
        return;
    qputenv("XDG_RUNTIME_DIR", path);
}

}  // namespace shell
