// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/outputfolder.h"

#include "shell/outputfile.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace shell {

namespace {

QByteArray local(const QString& path)
{
    return QFile::encodeName(path);
}

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The name a replaced file is kept under in the private folder until all are in place.
QString kept(const QString& staging, const QString& name)
{
    return staging + QStringLiteral("/replaced-") + name;
}

}  // namespace

OutputFolder::~OutputFolder()
{
    removeStaging();
    if (committed_)
        return;
    for (auto folder = created_.crbegin(); folder != created_.crend(); ++folder)
        rmdir(local(*folder).constData());
}

QString OutputFolder::create(const QString& path, const QStringList& names)
{
    path_ = path;
    names_ = names;
    const auto failure = [&path](const QString& why) { return QStringLiteral("cannot create the folder \"%1\": %2").arg(path, why); };
    // Folder by folder; one that another process creates meanwhile is as good as made here.
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    QString partial;
    for (const QString& part : absolute.split(u'/', Qt::SkipEmptyParts)) {
        partial += u'/' + part;
        if (mkdir(local(partial).constData(), 0777) == 0) {
            created_ << partial;
            continue;
        }
        const int error = errno;
        struct stat info {};
        const bool last = partial.size() == absolute.size();
        // The folder named itself is not followed if it is a link; the folders above it may be.
        const int found = last ? lstat(local(partial).constData(), &info) : stat(local(partial).constData(), &info);
        if (found == 0 && S_ISDIR(info.st_mode))
            continue;
        if (found == 0 && S_ISLNK(info.st_mode))
            return failure(QStringLiteral("it is a symbolic link, and links are neither followed nor replaced"));
        if (found == 0 || error == EEXIST)
            return failure(QStringLiteral("\"%1\" is not a folder").arg(partial));
        return failure(reason(error));
    }
    for (const QString& name : names) {
        if (const QString refused = OutputFile(target(name)).refusal(); !refused.isEmpty())
            return refused;
    }
    QByteArray staging = local(QDir(path).filePath(QStringLiteral(".pelindor-export-XXXXXX")));
    if (!mkdtemp(staging.data()))
        return QStringLiteral("cannot write into the folder \"%1\": %2").arg(path, reason(errno));
    staging_ = QFile::decodeName(staging);
    return {};
}

QString OutputFolder::staged(const QString& name) const
{
    return staging_ + u'/' + name;
}

QString OutputFolder::named(QString message) const
{
    return staging_.isEmpty() ? message : message.replace(staging_ + u'/', target(QStringLiteral("-")).chopped(1));
}

QString OutputFolder::target(const QString& name) const
{
    return QDir(path_).filePath(name);
}

QString OutputFolder::commit()
{
    qsizetype placed = 0;
    int error = 0;
    QString failed;
    for (; placed < names_.size(); ++placed) {
        const QString& name = names_[placed];
        const QByteArray to = local(target(name));
        // The file replaced is kept: linked where the file system allows, else moved.
        struct stat old {};
        if (lstat(to.constData(), &old) == 0 && link(to.constData(), local(kept(staging_, name)).constData()) != 0
            && rename(to.constData(), local(kept(staging_, name)).constData()) != 0) {
            error = errno;
            failed = target(name);
            break;
        }
        if (rename(local(staged(name)).constData(), to.constData()) != 0) {
            error = errno;
            failed = target(name);
            rename(local(kept(staging_, name)).constData(), to.constData());
            break;
        }
    }
    if (!error) {
        committed_ = true;
        return {};
    }
    // Back as it was: the files placed go, the files they replaced come back.
    while (placed-- > 0) {
        const QString& name = names_[placed];
        const QByteArray to = local(target(name));
        if (rename(local(kept(staging_, name)).constData(), to.constData()) != 0)
            unlink(to.constData());
    }
    return QStringLiteral("cannot write \"%1\": %2").arg(failed, reason(error));
}

void OutputFolder::removeStaging()
{
    if (staging_.isEmpty())
        return;
    for (const QString& name : names_) {
        unlink(local(staged(name)).constData());
        unlink(local(kept(staging_, name)).constData());
    }
    rmdir(local(staging_).constData());
    staging_.clear();
}

}  // namespace shell
