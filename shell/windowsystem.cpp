// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/windowsystem.h"

#include "shell/controlchars.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <utility>

namespace shell {

namespace {

// A display that accepts the connection but never answers would hold the start for ever.
constexpr unsigned answerSeconds = 5;

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Messages of the platform start-up are held back until it is known whether it succeeded,
// so that a failed start shows one line of ours rather than the toolkit's diagnosis.
QList<HeldMessage> held;

// Written by the alarm's handler, which may call nothing but write and _exit.
std::string unansweredMessage;

QByteArray described(const char* variable)
{
    const QByteArray value = qgetenv(variable);
    return QByteArray(variable) + (value.isEmpty() ? QByteArray(" is not set") : QByteArray("=") + value);
}

QString displays()
{
    return QStringLiteral("%1, %2").arg(QString::fromLocal8Bit(described("DISPLAY")), QString::fromLocal8Bit(described("WAYLAND_DISPLAY")));
}

[[noreturn]] void sayAndExit(const QString& text, int status)
{
    std::fputs(("pelindor: " + escapedControls(text) + u'\n').toUtf8().constData(), stderr);
    if (status == 2)
        std::fputs("Try 'pelindor --help' for more information.\n", stderr);
    std::_Exit(status);
}

// The display plugins the command line (-platform) or else QT_QPA_PLATFORM names, in order.
QStringList namedPlugins;

// The plugins the toolkit looked for and did not find, from its own warnings.
QStringList missingPlugins()
{
    static const QRegularExpression notFound(QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
    QStringList missing;
    for (const HeldMessage& message : held) {
        if (const QRegularExpressionMatch match = notFound.match(message.text); match.hasMatch())
            missing << match.captured(1);
    }
    return missing;
}

QStringList pluginsNamedIn(int argc, char** argv)
{
    for (int i = argc - 2; i > 0; --i) {
        if (qstrcmp(argv[i], "-platform") == 0)
            return {QString::fromLocal8Bit(argv[i + 1]).section(u':', 0, 0)};
    }
    QStringList named;
    for (const QString& name : qEnvironmentVariable("QT_QPA_PLATFORM").split(u';', Qt::SkipEmptyParts))
        named << name.section(u':', 0, 0);
    return named;
}

void holdOrExit(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        held.push_back({type, QByteArray(context.category), text});
        return;
    }
    // Refused only when nothing the user named is installed; a plugin the toolkit tried by
    // itself (wayland where WAYLAND_DISPLAY is set) is no choice of the user's.
    const QStringList missing = missingPlugins();
    if (!namedPlugins.isEmpty() && std::all_of(namedPlugins.begin(), namedPlugins.end(), [&](const QString& name) { return missing.contains(name); })) {
        static const QRegularExpression available(QStringLiteral("Available platform plugins are: ([^\\n]*)\\."));
        const QString installed = available.match(text).captured(1);
        sayAndExit(QStringLiteral("no display plugin %1 is installed%2")
                       .arg(u'"' + namedPlugins.join(QStringLiteral("\", \"")) + u'"',
                            installed.isEmpty() ? QString() : QStringLiteral("; the installed ones are ") + installed),
                   2);
    }
    sayAndExit(noDisplayMessage(), 1);
}

void unanswered(int)
{
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, unansweredMessage.data(), unansweredMessage.size());
    _exit(1);
}

}  // namespace

QString noDisplayMessage()
{
    return QStringLiteral("no display can be reached to open the window on (%1); "
                          "pelindor --export OUT writes the pages as PNG files or a PDF instead.")
        .arg(displays());
}

QString scaleFactorRefusal()
{
    const QString value = qEnvironmentVariable("QT_SCALE_FACTOR");
    if (value.isEmpty())
        return {};
    bool ok = false;
    const double factor = value.toDouble(&ok);
    if (ok && factor > 0 && factor < 1e6)
        return {};
    return QStringLiteral("QT_SCALE_FACTOR is \"%1\": the window's scale factor must be a positive number (1 is the screen's own size)")
        .arg(value);
}

std::unique_ptr<QApplication> openWindowSystem(int& argc, char** argv)
{
    unansweredMessage = ("pelindor: "
                         + escapedControls(QStringLiteral("the display did not answer within %1 seconds (%2); "
                                                          "pelindor --export OUT writes the pages as PNG files or a PDF instead.")
                                               .arg(answerSeconds)
                                               .arg(displays()))
                         + u'\n')
                            .toStdString();
    struct sigaction alarm {}, previousAlarm {};
    alarm.sa_handler = unanswered;
    sigemptyset(&alarm.sa_mask);
    sigaction(SIGALRM, &alarm, &previousAlarm);
    ::alarm(answerSeconds);
    namedPlugins = pluginsNamedIn(argc, argv);
    const QtMessageHandler previous = qInstallMessageHandler(holdOrExit);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    ::alarm(0);
    sigaction(SIGALRM, &previousAlarm, nullptr);
    for (const HeldMessage& message : std::exchange(held, {})) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    return app;
}

}  // namespace shell
