#include "shell/cli.h"

#include "render/faces.h"
#include "shell/dump.h"
#include "shell/export.h"
#include "shell/firstpaintexit.h"
#include "shell/math.h"
#include "shell/options.h"
#include "shell/pagedriver.h"
#include "shell/pageview.h"
#include "shell/printform.h"
#include "shell/windowsystem.h"

#include <QApplication>
#include <QListWidget>

#include <cstdio>

namespace shell {

namespace {

void write(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

void writeLine(const QString& text)
{
    write(stdout, text + u'\n');
}

int fail(const QString& why)
{
    write(stderr, QStringLiteral("pelindor: ") + why + u'\n');
    return 1;
}

int list()
{
    PageDriver driver;
    const QListWidget& box = *driver.window().Box;
    for (int i = 0; i < box.count(); ++i)
        writeLine(box.item(i)->text());
    return 0;
}

int dump(const Command& command)
{
    PageDriver driver;
    for (const QString& number : problemsOrAll(command.problems)) {
        const render::Canvas& page = driver.draw(number, command.paper);
        writeLine(pageLine(number, driver.canvasName(page), page));
        for (const render::DrawOp& op : page.displayList())
            writeLine(opLine(op));
    }
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : fail(QStringLiteral("cannot write the standard output"));
}

int exportTo(const Command& command)
{
    PageDriver driver;
    const QString failure = exportPages(driver, problemsOrAll(command.problems), command.paper, command.out, command.scale);
    return failure.isEmpty() ? 0 : fail(failure);
}

int fonts()
{
    const render::FaceResolver& resolver = render::FaceResolver::instance();
    for (const render::FaceRow& row : render::faceTable()) {
        const QString family = resolver.family(row.logical);
        QString served = family;
        if (resolver.hidden(row.logical))
            served = QStringLiteral("not served (hidden by PELINDOR_HIDE_FACES)");
        else if (family.isEmpty())
            served = QStringLiteral("not served (none of %1 is installed)").arg(row.standIns.join(QStringLiteral(", ")));
        writeLine(row.logical + QStringLiteral(": ") + served);
    }
    return 0;
}

int print(const Command& command)
{
    PageDriver driver;
    QString failure;
    driver.window().frm2->warn = [&failure](const QString& message) { failure = message; };
    driver.print(problemsOrAll(command.problems).first());
    return failure.isEmpty() ? 0 : fail(failure);
}

int run(const Command& command)
{
    switch (command.action) {
    case Command::Action::List: return list();
    case Command::Action::Dump: return dump(command);
    case Command::Action::Export: return exportTo(command);
    case Command::Action::Fonts: return fonts();
    case Command::Action::Print: return print(command);
    case Command::Action::Help:
    case Command::Action::Version: break;
    }
    return 0;
}

}  // namespace

int runCommandLine(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const ParseResult parsed = parseCommandLine(args);
    if (!parsed.command) {
        write(stderr, QStringLiteral("pelindor: ") + parsed.error + QStringLiteral("\n\n") + usage());
        return 2;
    }
    const Command& command = *parsed.command;
    if (command.action == Command::Action::Help) {
        write(stdout, QStringLiteral("Pelindor shows 22 worked problems of mathematical physics as typeset pages.\n\n") + usage());
        return 0;
    }
    if (command.action == Command::Action::Version) {
        writeLine(QStringLiteral("pelindor " PELINDOR_VERSION));
        return 0;
    }
    // Nothing here shows a window, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return run(command);
}

int runWindow(int argc, char** argv, bool exitAfterFirstPaint)
{
    const std::unique_ptr<QApplication> app = openWindowSystem(argc, argv);
    Math math;
    math.load();
    FirstPaintExit firstPaintExit;
    if (exitAfterFirstPaint)
        math.picView->installEventFilter(&firstPaintExit);
    math.show();
    return app->exec();
}

}  // namespace shell
