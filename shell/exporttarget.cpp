// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/exporttarget.h"

#include <QFileInfo>

namespace shell {

// Chooses the export kind from the name's suffix, whatever its case, and returns the target or the
// refusal text. Known suffixes are tested before the disk is asked, so a name ending in .pdf means
// a PDF even where a folder has that name.
std::variant<ExportTarget, QString> exportTarget(const QString& out, qsizetype problemCount)
{
    using Kind = ExportTarget::Kind;
    if (out.isEmpty())
        return QStringLiteral("--export needs an output: a file ending in .pdf, .png or .html, or a folder");
    if (out == QLatin1String("-"))
        return QStringLiteral("--export cannot write to the standard output (\"-\"): give a file ending in .pdf, .png or .html, "
                              "or a folder");
    const QFileInfo info(out);
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return ExportTarget{Kind::Pdf, out};
    if (suffix == QLatin1String("html"))
        return ExportTarget{Kind::Html, out};
    if (suffix == QLatin1String("png")) {
        // A count of zero is refused as well as several.
        if (problemCount != 1)
            return QStringLiteral("\"%1\" is one PNG file and takes one problem: give --problem N once, or a folder for several").arg(out);
        return ExportTarget{Kind::Png, out};
    }
    // An existing folder "set-1.8" has the suffix "8" and is accepted; if it does not exist yet,
    // "set-1.8/" is needed, whose suffix is empty.
    if (!suffix.isEmpty() && !info.isDir())
        return QStringLiteral("\"%1\" ends in .%2: a file to export to ends in .pdf, .png or .html, a folder has no suffix "
                              "(or ends in /)").arg(out, info.suffix());
    return ExportTarget{Kind::Folder, out};
}

}  // namespace shell
