// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

namespace shelltest {

// Runs the event loop until the condition holds, within a guard against a hang (not a measure of
// speed); whether it holds.
template <typename Condition>
bool runEventsUntil(Condition holds)
{
    QElapsedTimer guard;
    guard.start();
    while (!holds() && guard.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return holds();
}

}  // namespace shelltest
