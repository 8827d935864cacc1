// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <variant>

namespace shell {

// Where --export writes, as its name says.
struct ExportTarget {
    enum class Kind { Pdf, Png, Html, Folder };
    Kind kind = Kind::Folder;
    QString path;
};

// Reads the name given to --export for that many problems: .pdf is one PDF, .png one PNG
// file (of one problem), .html one web page; a name without a suffix, an existing folder or a name ending in / is a
// folder of problem-N.png. Returns the target, or why the name is refused.
std::variant<ExportTarget, QString> exportTarget(const QString& out, qsizetype problemCount);

}  // namespace shell
