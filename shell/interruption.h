// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace shell {

// While it lives, SIGINT, SIGTERM and SIGHUP do not end the program at once: they are noted, the
// work asks interrupted() at its steps and stops, cleaning up what it made, and when the guard
// ends the program ends by the same signal, as if it had not been caught. A signal that was
// ignored when the guard began stays ignored.
class InterruptionGuard {
public:
    InterruptionGuard();
    ~InterruptionGuard();
    InterruptionGuard(const InterruptionGuard&) = delete;
    InterruptionGuard& operator=(const InterruptionGuard&) = delete;
};

// True once one of the signals came while a guard lived.
bool interrupted();
// What an interrupted export says.
QString interruptedMessage();

}  // namespace shell
