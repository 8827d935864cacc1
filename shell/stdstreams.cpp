// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/stdstreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace shell {

// Remembers trouble with standard output until the end of the run. The constructor notes a closed
// descriptor, each write notes that there was output and keeps the first error, and finish()
// flushes and turns these notes into one message.
StandardOutput::StandardOutput()
{
    if (fcntl(STDOUT_FILENO, F_GETFD) != -1 || errno != EBADF)
        return;
    closed_ = true;
    // With standard input closed too, /dev/null becomes that, and stays it.
    const int null = open("/dev/null", O_WRONLY);
    // open() takes the lowest free descriptor: 1 itself when 0 is in use, so nothing is copied, or
    // 0 when that is free too, which is then duplicated onto 1.
    if (null != -1 && null != STDOUT_FILENO)
        dup2(null, STDOUT_FILENO);
    if (null > STDOUT_FILENO)
        close(null);
}

void StandardOutput::write(const QString& text)
{
    used_ = true;
    const QByteArray bytes = text.toUtf8();
    // Cleared first, so that a failure which sets no errno is stored as EIO and not as a stale
    // code.
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()) && !error_)
        error_ = errno ? errno : EIO;
}

QString StandardOutput::finish()
{
    if (!used_)
        return {};
    if (closed_)
        return QStringLiteral("cannot write the standard output: it is closed");
    errno = 0;
    if (std::fflush(stdout) != 0 && !error_)
        error_ = errno ? errno : EIO;
    if (!error_ && std::ferror(stdout))
        error_ = EIO;
    if (!error_)
        return {};
    return QStringLiteral("cannot write the standard output: %1").arg(QString::fromLocal8Bit(std::strerror(error_)));
}

void writeErr(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

}  // namespace shell
