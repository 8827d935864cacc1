// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "shell/printserver.h"

#include <functional>

class QObject;

namespace render {
class Canvas;
struct PageDrawing;
}  // namespace render

namespace shell {

// What a print came to: the job the printer took whole, or why there is none.
using PrintOutcome = PrintResult<Job>;
using PrintDone = std::function<void(const PrintOutcome&)>;

// The print pipeline, one for the command line and the window: the server's default printer is
// looked up on a worker thread, the page is made a PDF of one sheet of that printer's paper
// (printsheet.h) on the caller's thread, where the page's fonts live, and the PDF is sent to the
// printer on a worker thread. Each step passes a failure on unchanged.

// The pipeline run to its end, this thread's events going on meanwhile.
PrintOutcome printAndWait(const PrintServer& server, render::PageDrawing page);

// The pipeline run without blocking, on the page as it is now: done is called on context's
// thread with the outcome, unless context is gone by then. The job is context's: when context
// goes, the job ends within its server's bound, or at once if the server was cancelled first.
void printInBackground(const PrintServer& server, const render::Canvas& page, QObject* context, PrintDone done);

// What the window says once a job is sent.
QString sentNotice(const Job& job);

}  // namespace shell
