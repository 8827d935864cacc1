// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/printing.h"

#include "render/canvas.h"
#include "shell/printsheet.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QtConcurrent>

namespace shell {

namespace {

const QString jobTitle = QStringLiteral("Pelindor");

}  // namespace

PrintOutcome printOnDefaultPrinter(const render::Canvas& page)
{
    const PrinterLookup found = lookUpDefaultPrinter();
    if (!found.failure.isEmpty())
        return {found.printer, 0, found.failure};
    QString failure;
    const QByteArray pdf = sheetPdf(page, found.sheet, failure);
    if (pdf.isEmpty())
        return {found.printer, 0, failure};
    return submitPdf(found.printer, pdf, jobTitle);
}

void printInBackground(const render::Canvas& page, QObject* context, PrintDone done)
{
    // The page is kept as it is now: the next print may draw over the surface before the
    // printer is found.
    auto* lookup = new QFutureWatcher<PrinterLookup>(context);
    QObject::connect(lookup, &QFutureWatcherBase::finished, context, [lookup, page, context, done] {
        lookup->deleteLater();
        const PrinterLookup found = lookup->result();
        if (!found.failure.isEmpty()) {
            done({found.printer, 0, found.failure});
            return;
        }
        // Painting stays on this thread, where the page's fonts live.
        QString failure;
        const QByteArray pdf = sheetPdf(page, found.sheet, failure);
        if (pdf.isEmpty()) {
            done({found.printer, 0, failure});
            return;
        }
        auto* submission = new QFutureWatcher<PrintOutcome>(context);
        QObject::connect(submission, &QFutureWatcherBase::finished, context, [submission, done] {
            submission->deleteLater();
            done(submission->result());
        });
        submission->setFuture(QtConcurrent::run(submitPdf, found.printer, pdf, jobTitle));
    });
    lookup->setFuture(QtConcurrent::run(lookUpDefaultPrinter));
}

QString sentNotice(const PrintOutcome& outcome)
{
    return QCoreApplication::translate("Printing", "Sent to the printer \"%1\" as job %2.")
        .arg(outcome.printer)
        .arg(outcome.job);
}

}  // namespace shell
