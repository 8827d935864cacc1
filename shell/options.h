// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "shell/exporttarget.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace shell {

// What a command line asks for.
struct Command {
    enum class Action { Window, Help, Version, List, Export, Dump, Fonts, Print };
    Action action = Action::Window;
    ExportTarget target;   // --export
    QStringList problems;  // --problem, in the order given
    bool paper = false;    // the print page: --paper, or a PDF without --screen
    double scale = 1.0;
    bool exitAfterFirstPaint = false;
};

struct ParseResult {
    std::optional<Command> command;
    QString error;  // why the arguments were refused, when there is no command
};

// Reads a whole command line, the program name first, after the toolkit has taken its own
// options out of it.
ParseResult parseCommandLine(const QStringList& args);

// Whether a command line, the toolkit's options still in it, asks for the window: it names
// none of the actions that work without a display.
bool asksForWindow(const QStringList& args);

// The text of --help; needs the application object.
QString helpText();

}  // namespace shell
