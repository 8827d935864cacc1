// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/printserver.h"

#include "shell/outputmodule.h"

#include <QCoreApplication>

namespace shell {

namespace {

QString cannotPrint(const QString& failure)
{
    return QCoreApplication::translate("Printing", "Cannot print: %1").arg(failure);
}

}  // namespace

PrinterLookup lookUpDefaultPrinter()
{
    QString failure;
    const output::Output* out = outputModule(failure);
    return out ? out->lookUpDefaultPrinter() : PrinterLookup{{}, {}, cannotPrint(failure)};
}

PrintOutcome submitPdf(const QString& printer, const QByteArray& pdf, const QString& title)
{
    QString failure;
    const output::Output* out = outputModule(failure);
    return out ? out->submitPdf(printer, pdf, title) : PrintOutcome{printer, 0, cannotPrint(failure)};
}

}  // namespace shell
