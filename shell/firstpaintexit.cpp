// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/firstpaintexit.h"

#include <QCoreApplication>
#include <QEvent>

namespace shell {

// Reacts to the first paint event by unhooking itself and queueing the quit, so that the event,
// passed on with false, is still handled first.
bool FirstPaintExit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    return false;
}

}  // namespace shell
