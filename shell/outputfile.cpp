// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/outputfile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace shell {

QString OutputFile::write(const QByteArray& bytes) const
{
    const auto failure = [this](const QString& why) { return QStringLiteral("cannot write \"%1\": %2").arg(path_, why); };
    const QFileInfo info(path_);
    if (info.exists() && !info.isFile())
        return failure(info.isDir() ? QStringLiteral("it is a folder") : QStringLiteral("it is not a regular file, and only a regular file is replaced"));
    QSaveFile file(path_);
    // Unbuffered: a buffered file takes a small output whole and commits a short write of it unseen.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(file.errorString());
    // A short write says nothing; the next one tells why.
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            return failure(file.errorString());
        written += n;
    }
    if (!file.commit())
        return failure(file.errorString());
    return {};
}

}  // namespace shell
