// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

namespace shell {

// A folder to write files into, created with the folders above it that are missing. Unless it
// is kept, the files written into it and the folders created for it are removed again.
class OutputFolder {
public:
    OutputFolder() = default;
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;
    ~OutputFolder();

    // Returns why the folder cannot be created, or an empty string.
    QString create(const QString& path);
    // The path of a file in it, counted as written once it is there.
    QString file(const QString& name);
    void keep() { kept_ = true; }

private:
    QString path_;
    QStringList created_;  // the folders made, the outermost first
    QStringList files_;
    bool kept_ = false;
};

}  // namespace shell
