// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>
#include <QImage>

#include <thread>
#include <vector>

namespace shell {

// The viewer's own icon, the one installed in the icon theme: a page with a blue heading and a
// fraction on it.
QIcon appIcon();

// Renders the icon's sizes on a thread of its own while the window is made; icon() waits for them.
// Begun once the application object is there: a toolkit object made on another thread before it
// would make that thread the toolkit's main thread.
class AppIconStart {
public:
    AppIconStart();
    AppIconStart(const AppIconStart&) = delete;
    AppIconStart& operator=(const AppIconStart&) = delete;

    QIcon icon();

private:
    std::vector<QImage> images_;
    // Joined when dropped, before what it writes goes.
    std::jthread thread_;
};

}  // namespace shell
