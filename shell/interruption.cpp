// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/interruption.h"

#include <atomic>
#include <csignal>
#include <cstring>

namespace shell {

namespace {

constexpr int caught[] = {SIGINT, SIGTERM, SIGHUP};
// Lock-free, so that the handler may set it and the export's drawing thread read it.
std::atomic<int> received = 0;
static_assert(std::atomic<int>::is_always_lock_free);
struct sigaction previous[std::size(caught)];

void note(int signal)
{
    received = signal;
}

}  // namespace

InterruptionGuard::InterruptionGuard()
{
    struct sigaction action {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    // A signal ignored when the program started (nohup, a background job) stays ignored.
    for (std::size_t i = 0; i < std::size(caught); ++i) {
        sigaction(caught[i], nullptr, &previous[i]);
        if (previous[i].sa_handler != SIG_IGN)
            sigaction(caught[i], &action, nullptr);
    }
}

InterruptionGuard::~InterruptionGuard()
{
    for (std::size_t i = 0; i < std::size(caught); ++i)
        sigaction(caught[i], &previous[i], nullptr);
    if (received != 0)
        std::raise(received);
}

bool interrupted()
{
    return received != 0;
}

QString interruptedMessage()
{
    return QStringLiteral("interrupted by %1: nothing was written").arg(QString::fromLocal8Bit(strsignal(received)));
}

}  // namespace shell
