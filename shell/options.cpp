#include "shell/options.h"

#include "pages/catalogue.h"

#include <map>

namespace shell {

namespace {

using Action = Command::Action;

const std::map<QString, Action>& actions()
{
    static const std::map<QString, Action> table = {
        {QStringLiteral("--help"), Action::Help},     {QStringLiteral("--version"), Action::Version},
        {QStringLiteral("--list"), Action::List},     {QStringLiteral("--export"), Action::Export},
        {QStringLiteral("--dump"), Action::Dump},     {QStringLiteral("--fonts"), Action::Fonts},
        {QStringLiteral("--print"), Action::Print},
    };
    return table;
}

bool isProblem(const QString& number)
{
    for (const pages::PageEntry& entry : pages::catalogue()) {
        if (entry.number == number)
            return true;
    }
    return false;
}

QString problemNumbers()
{
    QStringList numbers;
    for (const pages::PageEntry& entry : pages::catalogue())
        numbers << entry.number;
    return numbers.join(QStringLiteral(", "));
}

ParseResult refuse(const QString& why)
{
    return {std::nullopt, why};
}

}  // namespace

QString usage()
{
    return QStringLiteral(
        "Usage: pelindor                 open the window\n"
        "       pelindor --list          print the 23 list entries\n"
        "       pelindor --export OUT [--problem N]... [--paper] [--scale S]\n"
        "                                draw the pages into OUT: one PDF when OUT ends in .pdf,\n"
        "                                else a folder of problem-N.png at S times the page size\n"
        "       pelindor --dump [--problem N]... [--paper]\n"
        "                                print every drawing operation as JSON Lines\n"
        "       pelindor --fonts         print each logical face and the family that serves it\n"
        "       pelindor --print [--problem N]\n"
        "                                print one page (default 1.8) on the default printer\n"
        "       pelindor --exit-after-first-paint\n"
        "                                open the window and end once the first page is shown\n"
        "       pelindor --help | --version\n"
        "Without --problem all 22 problems are drawn in list order; --paper draws the print page.\n");
}

ParseResult parseCommandLine(const QStringList& args)
{
    if (args.isEmpty())
        return refuse(QStringLiteral("no option given"));
    const auto found = actions().find(args.first());
    if (found == actions().end())
        return refuse(QStringLiteral("unknown option \"%1\"").arg(args.first()));
    Command command;
    command.action = found->second;
    const bool draws = command.action == Action::Export || command.action == Action::Dump;
    qsizetype i = 1;
    if (command.action == Action::Export) {
        if (i >= args.size() || args[i].startsWith(QLatin1String("--")))
            return refuse(QStringLiteral("--export needs an output: a file ending in .pdf or a folder"));
        command.out = args[i++];
    }
    bool scaleGiven = false;
    for (; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--problem") && (draws || command.action == Action::Print)) {
            if (!hasValue)
                return refuse(QStringLiteral("--problem needs a problem number"));
            const QString number = args[++i];
            if (!isProblem(number))
                return refuse(QStringLiteral("unknown problem number \"%1\"; the problems are %2").arg(number, problemNumbers()));
            if (command.action == Action::Print && !command.problems.isEmpty())
                return refuse(QStringLiteral("--print prints one page: give --problem at most once"));
            command.problems << number;
        } else if (arg == QLatin1String("--paper") && draws) {
            command.paper = true;
        } else if (arg == QLatin1String("--scale") && command.action == Action::Export && !scaleGiven) {
            if (!hasValue)
                return refuse(QStringLiteral("--scale needs a number"));
            bool ok = false;
            command.scale = args[++i].toDouble(&ok);
            if (!ok || !(command.scale > 0 && command.scale <= 16))
                return refuse(QStringLiteral("--scale needs a number greater than 0 and at most 16, not \"%1\"").arg(args[i]));
            scaleGiven = true;
        } else {
            return refuse(QStringLiteral("unexpected argument \"%1\" after %2").arg(arg, args.first()));
        }
    }
    return {command, {}};
}

}  // namespace shell
