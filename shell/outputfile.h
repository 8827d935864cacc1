#pragma once

#include <QSaveFile>
#include <QString>

namespace shell {

// A file written whole or not at all. It replaces only a regular file: a pipe, a device or a
// folder of that name is left as it is and the file refused.
class OutputFile {
public:
    explicit OutputFile(const QString& path);

    // Returns why the file cannot be written, or an empty string.
    QString open();
    QIODevice& device() { return file_; }
    // Puts the file in place; returns why it could not, or an empty string.
    QString commit();
    // Why writing failed, when the device says so, or the given reason.
    QString reason(const QString& otherwise) const;
    // Opens, writes the bytes and commits; returns why it could not, or an empty string.
    QString write(const QByteArray& bytes);

private:
    QString failure(const QString& why) const;

    QString path_;
    QSaveFile file_;
};

}  // namespace shell
