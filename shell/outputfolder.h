// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

namespace shell {

// A folder that receives a set of files all at once or not at all. The folder is created with
// the folders above it that are missing; the files are written into a private folder inside it and
// take their names only when every one of them was written. A file they replace is kept until all
// are in place, and put back if one cannot be. Unless the set was committed, everything made here
// (the files, the private folder, the folders created) is removed again, and the folder is as it
// was. Neither the folder nor a file in it may be a symbolic link.
class OutputFolder {
public:
    OutputFolder() = default;
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;
    ~OutputFolder();

    // Creates the folder and its private folder for files of these names, after checking that
    // each name can be replaced; returns why not, or an empty string.
    QString create(const QString& path, const QStringList& names);
    // Where to write the file of a name given to create().
    QString staged(const QString& name) const;
    // A message with the files written where they will be, as the user named them.
    QString named(QString message) const;
    // Gives every file its name; returns why that could not be done, everything then as before.
    QString commit();

private:
    QString target(const QString& name) const;
    void removeStaging();

    QString path_;
    QStringList names_;
    QString staging_;      // the private folder
    QStringList created_;  // the folders made, the outermost first
    bool committed_ = false;
};

}  // namespace shell
