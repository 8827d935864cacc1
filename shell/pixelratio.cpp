// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/pixelratio.h"

#include <QScreen>

#include <algorithm>

namespace shell {

// Caps the wanted ratio where the page's tighter side fills the screen.
qreal boundedPixelRatio(QSize page, qreal wanted, const QScreen* screen)
{
    if (!screen || page.isEmpty())
        return wanted;
    const QSizeF pixels = QSizeF(screen->geometry().size()) * screen->devicePixelRatio();
    const qreal fits = std::min(pixels.width() / page.width(), pixels.height() / page.height());
    // A 1920 by 1080 screen at ratio 2 fits an 800 by 600 page 3.6 times, so 5 becomes 3.6.
    return std::min(wanted, std::max(fits, 1.0));
}

}  // namespace shell
