// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/outputfile.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace shell {

namespace {

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The permissions a new file gets: those of the file it replaces, else the umask's.
mode_t modeFor(const struct stat* replaced)
{
    if (replaced)
        return replaced->st_mode & 07777;
    // Read once, before any other thread could create a file meanwhile.
    static const mode_t mask = [] {
        const mode_t m = umask(0);
        umask(m);
        return m;
    }();
    return 0666 & ~mask;
}

}  // namespace

QString OutputFile::refusal() const
{
    struct stat info {};
    if (lstat(QFile::encodeName(path_).constData(), &info) != 0)
        return errno == ENOENT ? QString() : QStringLiteral("cannot write \"%1\": %2").arg(path_, reason(errno));
    if (S_ISREG(info.st_mode))
        return {};
    QString why;
    if (S_ISLNK(info.st_mode))
        why = QStringLiteral("it is a symbolic link, and links are neither followed nor replaced");
    else if (S_ISDIR(info.st_mode))
        why = QStringLiteral("it is a folder");
    else
        why = QStringLiteral("it is not a regular file, and only a regular file is replaced");
    return QStringLiteral("cannot write \"%1\": %2").arg(path_, why);
}

QString OutputFile::write(const QByteArray& bytes) const
{
    if (const QString refused = refusal(); !refused.isEmpty())
        return refused;
    const auto failure = [this](int error) { return QStringLiteral("cannot write \"%1\": %2").arg(path_, reason(error)); };
    const QByteArray name = QFile::encodeName(path_);
    struct stat old {};
    const bool replacing = lstat(name.constData(), &old) == 0;
    const QFileInfo info(path_);
    QByteArray temporary = QFile::encodeName(info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd == -1)
        return failure(errno);
    int error = fchmod(fd, modeFor(replacing ? &old : nullptr)) == 0 ? 0 : errno;
    for (qsizetype written = 0; !error && written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n > 0)
            written += n;
        else if (n == 0 || errno != EINTR)
            error = n == 0 ? EIO : errno;
    }
    if (!error && fsync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && !error)
        error = errno;
    // rename() replaces the name itself: a link put there meanwhile is replaced, never followed.
    if (!error && rename(temporary.constData(), name.constData()) != 0)
        error = errno;
    if (error) {
        unlink(temporary.constData());
        return failure(error);
    }
    return {};
}

}  // namespace shell
