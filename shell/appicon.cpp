// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/appicon.h"

namespace shell {

QIcon appIcon()
{
    // Rendered at fixed sizes: drawn on demand, a window icon would be rendered at the scale
    // factor times every size the window system asks for.
    const QIcon installed(QStringLiteral(":/icons/" PELINDOR_ID ".svg"));
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(installed.pixmap(QSize(size, size), 1.0));
    return icon;
}

}  // namespace shell
