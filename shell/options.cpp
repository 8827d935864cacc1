// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/options.h"

#include "pages/catalogue.h"

#include <QCommandLineParser>

#include <algorithm>
#include <array>
#include <utility>

namespace shell {

namespace {

using Action = Command::Action;

// The actions chosen by an option of the same name; without one the window opens.
constexpr std::array<std::pair<const char*, Action>, 5> actionOptions{{
    {"list", Action::List},
    {"export", Action::Export},
    {"dump", Action::Dump},
    {"fonts", Action::Fonts},
    {"print", Action::Print},
}};

// Which actions an option is used with, besides the one it names.
struct Usable {
    // The name without dashes, as Parser registers it.
    const char* option;
    // The array behind this list lives as long as the object only because usable is a static
    // aggregate; a constructor that stored the list would leave it dangling.
    std::initializer_list<Action> with;
};
// An option with no row here is not checked against the action, so a new one without a row would
// be accepted with every action. With the rows as they are, --scale beside --dump is refused.
const Usable usable[] = {
    {"problem", {Action::Window, Action::Export, Action::Dump, Action::Print}},
    {"paper", {Action::Export, Action::Dump}},
    {"screen", {Action::Export}},
    {"scale", {Action::Export}},
    {"exit-after-first-paint", {Action::Window}},
};

// Our options, and -h/--help, -v/--version, in the toolkit's conventions. Single-dash words are
// long options, as the toolkit's own (-platform, -style) are.
struct Parser {
    // Declared before help and version: members are initialised in this order, and both of those
    // call the parser.
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();

    Parser()
    {
        // With this, -list means --list and not the four short options l, i, s and t.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(QStringLiteral(
            "Pelindor shows 22 worked problems of mathematical physics as typeset pages.\n"
            "Without an action it opens the window, on problem 1.8 or the one --problem names.\n"
            "Without --problem, --export and --dump draw all 22 problems in list order."));
        // The names must match those in actionOptions, in usable and in the lookups of read(); a
        // name that is not registered never counts as set.
        parser.addOptions({
            {QStringLiteral("list"), QStringLiteral("Print the 23 list entries.")},
            {QStringLiteral("export"),
             QStringLiteral("Draw the pages into <out>: one PDF when it ends in .pdf, one PNG file of one problem when "
                            "it ends in .png, one web page when it ends in .html, else a folder of problem-N.png. "
                            "A PDF holds the print page, PNGs the screen page. Needs no display."),
             QStringLiteral("out")},
            {QStringLiteral("dump"), QStringLiteral("Print every drawing operation as JSON Lines.")},
            {QStringLiteral("fonts"), QStringLiteral("Print each logical face and the family that serves it.")},
            {QStringLiteral("print"), QStringLiteral("Print one page (default 1.8) on the default printer.")},
            {QStringLiteral("problem"),
             QStringLiteral("The problem to show, export, dump or print; repeat it to export or dump several."),
             QStringLiteral("N")},
            {QStringLiteral("paper"), QStringLiteral("Export PNGs or dump the print page instead of the screen page.")},
            {QStringLiteral("screen"), QStringLiteral("Export a PDF of the screen page instead of the print page.")},
            {QStringLiteral("scale"), QStringLiteral("PNG pages at <S> times the page size (default 1, at most 16)."),
             QStringLiteral("S")},
            {QStringLiteral("exit-after-first-paint"),
             QStringLiteral("Open the window and end once the first page is shown.")},
        });
    }
};

// Compares as text, so the number has to be written as in the catalogue: "1.80" does not match
// "1.8".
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

// Action::Window has no row in actionOptions and falls through to the plain words, which fit the
// refusals: "--scale is not used with the window".
QString optionName(Action action)
{
    for (const auto& [name, named] : actionOptions) {
        if (named == action)
            return QStringLiteral("--") + QLatin1String(name);
    }
    return QStringLiteral("the window");
}

// A result without a command is the sign of failure; the second member then says why.
ParseResult refuse(const QString& why)
{
    return {std::nullopt, why};
}

// The values of a parsed command line, read into a command.
ParseResult read(const QCommandLineParser& parser)
{
    Command command;
    for (const auto& [name, action] : actionOptions) {
        if (!parser.isSet(QLatin1String(name)))
            continue;
        // Relies on a new Command starting as Action::Window: any other value means that an
        // earlier row has matched. The message follows the table's order, so --export --list is
        // reported as "--list and --export".
        if (command.action != Action::Window)
            return refuse(QStringLiteral("%1 and --%2 cannot be used together").arg(optionName(command.action), QLatin1String(name)));
        command.action = action;
    }
    // Needs the final action, so it comes after the loop over all action options.
    for (const Usable& option : usable) {
        if (parser.isSet(QLatin1String(option.option)) && std::find(option.with.begin(), option.with.end(), command.action) == option.with.end())
            return refuse(QStringLiteral("--%1 is not used with %2").arg(QLatin1String(option.option), optionName(command.action)));
    }
    command.problems = parser.values(QStringLiteral("problem"));
    for (const QString& number : command.problems) {
        if (!isProblem(number))
            return refuse(QStringLiteral("unknown problem number \"%1\"; the problems are %2").arg(number, problemNumbers()));
    }
    // Counts repeats too: the same number given twice is refused here, although each passed the
    // check above.
    if ((command.action == Action::Window || command.action == Action::Print) && command.problems.size() > 1)
        return refuse(QStringLiteral("%1 takes one problem: give --problem at most once").arg(optionName(command.action)));
    // Provisional for an export: with a PDF target it is replaced below by the opposite of
    // --screen.
    command.paper = parser.isSet(QStringLiteral("paper"));
    const bool screen = parser.isSet(QStringLiteral("screen"));
    if (command.paper && screen)
        return refuse(QStringLiteral("--paper and --screen cannot be used together"));
    command.exitAfterFirstPaint = parser.isSet(QStringLiteral("exit-after-first-paint"));
    const QStringList scales = parser.values(QStringLiteral("scale"));
    if (scales.size() > 1)
        return refuse(QStringLiteral("--scale is given more than once"));
    if (!scales.isEmpty()) {
        bool ok = false;
        command.scale = scales.first().toDouble(&ok);
        // The range is tested in the positive and then negated so that "nan", which converts
        // without error but fails every comparison, is refused as well.
        if (!ok || !(command.scale > 0 && command.scale <= 16))
            return refuse(QStringLiteral("--scale needs a number greater than 0 and at most 16, not \"%1\"").arg(scales.first()));
    }
    if (command.action == Action::Export) {
        // Holds at least one value, since the action is Export only when the option was set;
        // first() below depends on that.
        const QStringList outs = parser.values(QStringLiteral("export"));
        if (outs.size() > 1)
            return refuse(QStringLiteral("--export is given more than once"));
        // The count passed is the number of pages to draw: those named, or the whole catalogue
        // when --problem is absent. The result holds either the target or the reason for a
        // refusal.
        auto target = exportTarget(outs.first(), command.problems.isEmpty() ? qsizetype(pages::catalogue().size()) : command.problems.size());
        if (const QString* why = std::get_if<QString>(&target))
            return refuse(*why);
        command.target = std::get<ExportTarget>(target);
        // The usable table lets --scale through for every export; whether it fits is known only
        // once the target's kind is.
        if (!scales.isEmpty() && command.target.kind == ExportTarget::Kind::Pdf)
            return refuse(QStringLiteral("--scale sizes PNG pages; a PDF is vector output and has no scale"));
        // A PDF is for printing and printed from viewers: white, with the print margin.
        if (command.target.kind == ExportTarget::Kind::Pdf)
            command.paper = !screen;
        if (!scales.isEmpty() && command.target.kind == ExportTarget::Kind::Html)
            return refuse(QStringLiteral("--scale sizes PNG pages; a web page reflows and has no scale"));
    }
    return {command, {}};
}

}  // namespace

ParseResult parseCommandLine(const QStringList& args)
{
    Parser p;
    // parse() hands errors back, where process() would print them and end the program.
    if (!p.parser.parse(args))
        return refuse(p.parser.errorText());
    if (!p.parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("unexpected argument '%1'").arg(p.parser.positionalArguments().first()));
    // The toolkit's own help, its options included, is printed by the toolkit, which then exits.
    if (p.parser.isSet(QStringLiteral("help-all")))
        p.parser.process(args);
    // Answered before read(), so help and version work even beside options that contradict each
    // other. Help wins when both are given.
    if (p.parser.isSet(p.help)) {
        Command help;
        help.action = Action::Help;
        return {help, {}};
    }
    if (p.parser.isSet(p.version)) {
        Command version;
        version.action = Action::Version;
        return {version, {}};
    }
    return read(p.parser);
}

// Looks only at which options are set, not at their values or conflicts, so a true answer does not
// mean that parseCommandLine() will accept the same arguments.
bool asksForWindow(const QStringList& args)
{
    Parser p;
    // The toolkit's options are unknown here; what matters is only which of ours are set.
    p.parser.parse(args);
    if (p.parser.isSet(p.help) || p.parser.isSet(p.version))
        return false;
    for (const auto& [name, action] : actionOptions) {
        if (p.parser.isSet(QLatin1String(name)))
            return false;
    }
    return true;
}

QString helpText()
{
    // Nothing has to be parsed for this: the text comes from the description and options that
    // Parser's constructor registers.
    return Parser().parser.helpText();
}

}  // namespace shell
