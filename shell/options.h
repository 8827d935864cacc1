#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace shell {

// What a command line asks for.
struct Command {
    enum class Action { Help, Version, List, Export, Dump, Fonts, Print };
    Action action = Action::Help;
    QString out;          // --export
    QStringList problems;  // --problem, in the order given
    bool paper = false;
    double scale = 1.0;
};

struct ParseResult {
    std::optional<Command> command;
    QString error;  // why the arguments were refused, when there is no command
};

// Reads the arguments after the program name; an empty list is not a command line.
ParseResult parseCommandLine(const QStringList& args);

QString usage();

}  // namespace shell
