#include "shell/outputfile.h"

#include <QFileInfo>

namespace shell {

OutputFile::OutputFile(const QString& path) : path_(path), file_(path) {}

QString OutputFile::failure(const QString& why) const
{
    return QStringLiteral("cannot write \"%1\": %2").arg(path_, why);
}

QString OutputFile::reason(const QString& otherwise) const
{
    return failure(file_.error() != QFileDevice::NoError ? file_.errorString() : otherwise);
}

QString OutputFile::open()
{
    const QFileInfo info(path_);
    if (info.exists() && !info.isFile())
        return failure(info.isDir() ? QStringLiteral("it is a folder") : QStringLiteral("it is not a regular file, and only a regular file is replaced"));
    if (!file_.open(QIODevice::WriteOnly))
        return failure(file_.errorString());
    return {};
}

QString OutputFile::commit()
{
    if (!file_.commit())
        return failure(file_.errorString());
    return {};
}

QString OutputFile::write(const QByteArray& bytes)
{
    if (const QString refused = open(); !refused.isEmpty())
        return refused;
    // A short write says nothing; the next one tells why.
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 n = file_.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            return failure(file_.errorString());
        written += n;
    }
    return commit();
}

}  // namespace shell
