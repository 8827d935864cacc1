// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/printing.h"

#include "render/pagedrawing.h"
#include "shell/printsheet.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QtConcurrent>

#include <utility>

namespace shell {

namespace {

const QString jobTitle = QStringLiteral("Pelindor");

// The printer found and the sheet made for it.
struct ReadyJob {
    Printer printer;
    QByteArray pdf;
};

}  // namespace

QFuture<PrintOutcome> printPage(const PrintServer& server, render::PageDrawing page, QObject* context)
{
    return QtConcurrent::run([server] { return lookUpDefaultPrinter(server); })
        .then(context,
              [page = std::move(page)](const PrintResult<Printer>& found) -> PrintResult<ReadyJob> {
                  if (!found.ok())
                      return found.failure();
                  const PrintResult<QByteArray> pdf = sheetPdf(page, found.value().sheet);
                  if (!pdf.ok())
                      return pdf.failure();
                  return ReadyJob{found.value(), pdf.value()};
              })
        .then(QtFuture::Launch::Async, [server](const PrintResult<ReadyJob>& ready) -> PrintOutcome {
            if (!ready.ok())
                return ready.failure();
            return submitPdf(server, ready.value().printer, ready.value().pdf, jobTitle);
        });
}

PrintOutcome printAndWait(const PrintServer& server, render::PageDrawing page)
{
    QEventLoop loop;
    QFutureWatcher<PrintOutcome> watcher;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(printPage(server, std::move(page), &loop));
    if (!watcher.isFinished())
        loop.exec();
    return watcher.result();
}

void printInBackground(const PrintServer& server, const render::Canvas& page, QObject* context, PrintDone done)
{
    auto* watcher = new QFutureWatcher<PrintOutcome>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, done = std::move(done)] {
        watcher->deleteLater();
        if (watcher->future().resultCount() > 0)
            done(watcher->result());
    });
    watcher->setFuture(printPage(server, render::pageDrawing(page), context));
}

QString sentNotice(const Job& job)
{
    return QCoreApplication::translate("Printing", "Sent to the printer \"%1\" as job %2.")
        .arg(job.printer)
        .arg(job.id);
}

}  // namespace shell
