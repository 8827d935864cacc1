#pragma once

namespace shell {

// Runs a command line that has at least one argument; returns the exit code:
// 0 done, 1 an output or the printer failed, 2 the arguments were refused.
int runCommandLine(int argc, char** argv);

// Opens the window; says so and returns 1 when there is no display to open it on.
// With exitAfterFirstPaint the program ends once the first page is on screen (start-up timing).
int runWindow(int argc, char** argv, bool exitAfterFirstPaint = false);

}  // namespace shell
