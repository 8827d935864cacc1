// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace shell {

// The program's standard output, written as UTF-8 with every failure kept. Constructed before
// anything opens a file: when the program starts with standard output closed, it is pointed at
// /dev/null so that no file opened later takes its descriptor, and counts as failed.
class StandardOutput {
public:
    StandardOutput();

    void write(const QString& text);
    // Flushes; returns why what was written did not all arrive, or an empty string. Standard
    // output that was never written to has nothing to report.
    QString finish();

private:
    bool closed_ = false;
    bool used_ = false;
    int error_ = 0;  // errno of the first failed write
};

// Writes UTF-8 text to standard error.
void writeErr(const QString& text);

}  // namespace shell
