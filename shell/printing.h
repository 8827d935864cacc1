// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "shell/printserver.h"

#include <functional>

class QObject;

namespace render {
class Canvas;
}

namespace shell {

using PrintDone = std::function<void(const PrintOutcome&)>;

// Prints the page on the default printer as one sheet of its default paper (printsheet.h),
// waiting for the print server's answer.
PrintOutcome printOnDefaultPrinter(const render::Canvas& page);

// The same without blocking: the print server is asked on worker threads while this thread goes
// on, and done is called on this thread with the outcome, unless context is gone by then.
void printInBackground(const render::Canvas& page, QObject* context, PrintDone done);

// What the window says once a job is sent.
QString sentNotice(const PrintOutcome& outcome);

}  // namespace shell
