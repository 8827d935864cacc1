// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/cli.h"

#include "pages/catalogue.h"
#include "pages/surfaces.h"
#include "render/faces.h"
#include "render/fontconfigstart.h"
#include "render/pagedrawing.h"
#include "shell/appicon.h"
#include "shell/controlchars.h"
#include "shell/dump.h"
#include "shell/entries.h"
#include "shell/export.h"
#include "shell/firstpaintexit.h"
#include "shell/glyphcheck.h"
#include "shell/interruption.h"
#include "shell/mainwindow.h"
#include "shell/options.h"
#include "shell/pageahead.h"
#include "shell/pageview.h"
#include "shell/pixelratio.h"
#include "shell/printing.h"
#include "shell/resourcelimits.h"
#include "shell/runtimedir.h"
#include "shell/stdstreams.h"
#include "shell/translations.h"
#include "shell/windowsystem.h"

#include <QApplication>
#include <QFile>
#include <QScreen>

#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <vector>

namespace shell {

namespace {

int fail(const QString& why)
{
    writeErr(QStringLiteral("pelindor: ") + escapedControls(why) + u'\n');
    return 1;
}

int refuse(const QString& why)
{
    writeErr(QStringLiteral("pelindor: %1\nTry 'pelindor --help' for more information.\n").arg(escapedControls(why)));
    return 2;
}

void list(StandardOutput& out)
{
    for (const QString& entry : listEntries())
        out.write(entry + u'\n');
}

// Every page is dumped, wrong characters and all, since the dump is where to look for them;
// the status still tells that they are there.
QString dump(StandardOutput& out, const Command& command)
{
    pages::Surfaces surfaces;
    GlyphCheck glyphs;
    for (const QString& number : problemsOrAll(command.problems)) {
        const render::Canvas& page = surfaces.draw(number, command.paper);
        glyphs.check(number, page);
        const pages::Scripts& drawn = command.paper ? surfaces.paper : surfaces.screen;
        out.write(pageLine(number, surfaces.canvasName(page), drawn) + u'\n');
        for (const render::DrawOp& op : page.displayList())
            out.write(opLine(op) + u'\n');
    }
    return glyphs.passed() ? QString() : glyphs.failure();
}

void fonts(StandardOutput& out)
{
    const render::FaceResolver& resolver = render::FaceResolver::instance();
    for (const render::FaceRow& row : render::faceTable()) {
        const QString family = resolver.family(row.logical);
        QString served = family;
        if (resolver.hidden(row.logical))
            served = QStringLiteral("not served (hidden by PELINDOR_HIDE_FACES)");
        else if (family.isEmpty())
            served = QStringLiteral("not served (none of %1 is installed)").arg(row.standIns.join(QStringLiteral(", ")));
        else if (const QString cells = resolver.cellFamily(row.logical); !cells.isEmpty())
            served += QStringLiteral(" (in the cells of %1)").arg(cells);
        out.write(row.logical + QStringLiteral(": ") + served + u'\n');
    }
}

QString exportTo(const Command& command)
{
    return exportPages(problemsOrAll(command.problems), command.paper, command.target, command.scale);
}

QString print(StandardOutput& out, const Command& command)
{
    pages::Surfaces surfaces;
    const QString number = problemsOrAll(command.problems).first();
    const render::Canvas& page = surfaces.draw(number, true);
    GlyphCheck glyphs;
    glyphs.check(number, page);
    if (!glyphs.passed())
        return glyphs.failure();
    const PrintOutcome outcome = printAndWait(PrintServer{}, render::pageDrawing(page));
    if (!outcome.ok())
        return outcome.failure().text;
    out.write(sentNotice(outcome.value()) + u'\n');
    return {};
}

// The actions that write to standard output, or a file, or the printer.
int runAction(StandardOutput& out, const Command& command)
{
    // An export interrupted by a signal says so, and the guard then ends the program by it.
    std::optional<InterruptionGuard> interruptible;
    if (command.action == Command::Action::Export)
        interruptible.emplace();
    QString failure;
    switch (command.action) {
    case Command::Action::Help: out.write(helpText()); break;
    case Command::Action::Version: out.write(QStringLiteral("pelindor " PELINDOR_VERSION "\n")); break;
    case Command::Action::List: list(out); break;
    case Command::Action::Dump: failure = dump(out, command); break;
    case Command::Action::Fonts: fonts(out); break;
    case Command::Action::Export: failure = exportTo(command); break;
    case Command::Action::Print: failure = print(out, command); break;
    case Command::Action::Window: break;
    }
    // What was written is flushed whatever else went wrong; the first failure is told.
    const QString unwritten = out.finish();
    if (failure.isEmpty())
        failure = unwritten;
    return failure.isEmpty() ? 0 : fail(failure);
}

// The density the window's page is drawn at on the screen the window opens on.
qreal openingPixelRatio()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? boundedPixelRatio(pages::Surfaces::screenSize, screen->devicePixelRatio(), screen) : 1.0;
}

int runWindow(QCoreApplication& app, const Command& command)
{
    AppIconStart icon;
    // The page the window opens on is drawn on a thread of its own while the window is made.
    const QString opening = command.problems.isEmpty() ? pages::catalogue().front().number : command.problems.first();
    auto ahead = std::make_unique<PageAhead>(opening, openingPixelRatio());
    // The window speaks Japanese, as its pages do.
    if (const QString missing = installJapaneseTranslations(app); !missing.isEmpty())
        writeErr(QStringLiteral("pelindor: ") + missing + u'\n');
    // The icon is drawn on its own thread while the window is made and its first page drawn.
    Math math(QIcon{});
    math.load(std::move(ahead));
    math.setIcon(icon.icon());
    FirstPaintExit firstPaintExit;
    if (command.exitAfterFirstPaint)
        math.picView->installEventFilter(&firstPaintExit);
    math.show();
    return QApplication::exec();
}

// Whether a display may be there to reach; without any of these there is none to try.
bool mayHaveDisplay(const QStringList& args)
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || args.contains(QLatin1String("-platform"));
}

// An argument whose bytes do not come back from its text would name another file.
QString unkeptArgument(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QString text = QFile::decodeName(argv[i]);
        if (QFile::encodeName(text) != QByteArray(argv[i]))
            return QStringLiteral("the argument \"%1\" is not valid UTF-8, so a name in it cannot be kept exactly").arg(text);
    }
    return {};
}

int runCommand(int argc, char** argv)
{
    StandardOutput out;
    if (const QString unkept = unkeptArgument(argc, argv); !unkept.isEmpty())
        return refuse(unkept);
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QFile::decodeName(argv[i]);
    // The toolkit takes its own options (-platform, -style...) out of the arguments as it starts;
    // only the window needs a display for that. Everything else runs on the offscreen platform,
    // whatever QT_QPA_PLATFORM or -platform name: the last -platform given is the one taken.
    const bool windowSystem = asksForWindow(args) && mayHaveDisplay(args);
    if (windowSystem) {
        if (const QString refused = scaleFactorRefusal(); !refused.isEmpty())
            return refuse(refused);
    }
    std::vector<char*> toolkitArgv(argv, argv + argc);
    static char platformOption[] = "-platform";
    static char offscreen[] = "offscreen";
    if (!windowSystem)
        toolkitArgv.insert(toolkitArgv.end(), {platformOption, offscreen});
    int toolkitArgc = int(toolkitArgv.size());
    toolkitArgv.push_back(nullptr);
    provideRuntimeDir();
    render::FontconfigStart fonts;
    // Without a window the toolkit is started without its widgets, which an export would only carry.
    const std::unique_ptr<QGuiApplication> app = windowSystem ? openWindowSystem(toolkitArgc, toolkitArgv.data())
                                                              : std::make_unique<QGuiApplication>(toolkitArgc, toolkitArgv.data());
    fonts.wait();
    QGuiApplication::setApplicationName(QStringLiteral("pelindor"));
    QGuiApplication::setApplicationVersion(QStringLiteral(PELINDOR_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(PELINDOR_ID));
    const ParseResult parsed = parseCommandLine(QGuiApplication::arguments());
    if (!parsed.command)
        return refuse(parsed.error);
    if (parsed.command->action != Command::Action::Window)
        return runAction(out, *parsed.command);
    if (!windowSystem)
        return fail(noDisplayMessage());
    return runWindow(*app, *parsed.command);
}

}  // namespace

// What was made so far is removed as the stack unwinds: nothing partial is left.
int run(int argc, char** argv)
{
    if (const QString shortage = resourceShortage(); !shortage.isEmpty())
        return fail(shortage);
    try {
        return runCommand(argc, argv);
    } catch (const std::bad_alloc&) {
        return fail(QStringLiteral("out of memory"));
    } catch (const std::system_error& error) {
        // What throws it here is starting a thread (ulimit -u, or no memory for its stack).
        return fail(QStringLiteral("a thread could not be started: %1").arg(QString::fromLocal8Bit(error.what())));
    }
}

}  // namespace shell
