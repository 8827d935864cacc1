// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/printserver.h"

#include "shell/outputmodule.h"

#include <QCoreApplication>

namespace shell {

namespace {

// Forwards both print server calls to the output module, asking for it on each call, and turns its
// absence into a NoModule failure, so that callers get a result either way.
PrintFailure cannotPrint(const QString& failure)
{
    return {PrintFailure::Kind::NoModule, QCoreApplication::translate("Printing", "Cannot print: %1").arg(failure)};
}

}  // namespace

PrintResult<Printer> lookUpDefaultPrinter(const PrintServer& server)
{
    QString failure;
    const output::Output* out = outputModule(failure);
    // The reason is read only without a module; the module's own result, failures included, passes
    // through unchanged.
    return out ? out->lookUpDefaultPrinter(server) : cannotPrint(failure);
}

PrintResult<Job> submitPdf(const PrintServer& server, const Printer& printer, const QByteArray& pdf,
                           const QString& title)
{
    QString failure;
    const output::Output* out = outputModule(failure);
    return out ? out->submitPdf(server, printer, pdf, title) : cannotPrint(failure);
}

}  // namespace shell
