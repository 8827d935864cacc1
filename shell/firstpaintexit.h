// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

namespace shell {

// Ends the program once the widget it watches has painted for the first time; used to time
// start-up from launch to the first page on screen.
class FirstPaintExit : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace shell
