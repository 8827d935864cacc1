// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>

namespace shell {

// A file written whole or not at all. It replaces only a regular file: a pipe, a device or a
// folder of that name is left as it is and the file refused.
class OutputFile {
public:
    explicit OutputFile(const QString& path) : path_(path) {}

    // Writes the bytes in place of the file; returns why it could not, or an empty string.
    QString write(const QByteArray& bytes) const;

private:
    QString path_;
};

}  // namespace shell
