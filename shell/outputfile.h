// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>

namespace shell {

// A file written whole or not at all: the bytes go to a new file beside it, which then takes its
// name. It replaces only a regular file: a pipe, a device, a folder or a symbolic link of that name
// is left as it is and the file refused. A link is never followed, so in a shared folder such as
// /tmp nobody's link can make the program write or replace a file elsewhere.
class OutputFile {
public:
    explicit OutputFile(const QString& path) : path_(path) {}

    // Why a file cannot be written under this name as it stands (what is there now), or an
    // empty string.
    QString refusal() const;
    // Writes the bytes in place of the file; returns why it could not, or an empty string.
    QString write(const QByteArray& bytes) const;

private:
    QString path_;
};

}  // namespace shell
