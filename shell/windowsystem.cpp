// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/windowsystem.h"

#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace shell {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Messages of the platform start-up are held back until it is known whether it succeeded,
// so that a failed start shows one line of ours rather than the toolkit's diagnosis.
QList<HeldMessage> held;

QByteArray described(const char* variable)
{
    const QByteArray value = qgetenv(variable);
    return QByteArray(variable) + (value.isEmpty() ? QByteArray(" is not set") : QByteArray("=") + value);
}

void holdOrExit(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        held.push_back({type, QByteArray(context.category), text});
        return;
    }
    std::fprintf(stderr, "pelindor: %s\n", noDisplayMessage().toUtf8().constData());
    std::_Exit(1);
}

}  // namespace

QString noDisplayMessage()
{
    return QStringLiteral("no display can be reached to open the window on (%1, %2); "
                          "pelindor --export OUT writes the pages as PNG files or a PDF instead.")
        .arg(QString::fromLocal8Bit(described("DISPLAY")), QString::fromLocal8Bit(described("WAYLAND_DISPLAY")));
}

std::unique_ptr<QApplication> openWindowSystem(int& argc, char** argv)
{
    const QtMessageHandler previous = qInstallMessageHandler(holdOrExit);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const HeldMessage& message : std::exchange(held, {})) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    return app;
}

}  // namespace shell
