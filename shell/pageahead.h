// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "shell/keptimages.h"

#include <QString>

#include <thread>

namespace shell {

// Draws the page a window opens on, and its image at the window's density, on a thread of its own
// while the window is made: the window's first paint then waits for neither. What the thread loads
// and shapes for the page is its own and goes with it, since the toolkit's fonts belong to the
// thread that loaded them; only the image and the drawing it shows are handed over.
// Begun once the application object is there.
class PageAhead {
public:
    PageAhead(const QString& number, qreal pixelRatio);
    PageAhead(const PageAhead&) = delete;
    PageAhead& operator=(const PageAhead&) = delete;

    const QString& number() const { return number_; }
    // Waits for the drawing; its image is null where the page did not fit in memory.
    DrawnPage take();

private:
    QString number_;
    DrawnPage drawn_;
    // Joined when dropped, before what it writes goes.
    std::jthread thread_;
};

}  // namespace shell
