// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/printing.h"

#include "render/pagedrawing.h"
#include "shell/printsheet.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <optional>
#include <thread>
#include <utility>

namespace shell {

namespace {

const QString jobTitle = QStringLiteral("Pelindor");

// One print on its way, a child of the object whose thread makes the PDF. The look-up and the
// sending each run on a thread of the job's own, which the job joins: the toolkit's pool threads
// are detached, and one still ending as the program exits holds data that is then never freed.
// Each step hands its value on through this object's events, so a job whose owner is gone stops
// at its next step and says nothing.
class PrintJob : public QObject {
public:
    PrintJob(const PrintServer& server, render::PageDrawing page, QObject* context, PrintDone done)
        : QObject(context), server_(server), page_(std::move(page)), done_(std::move(done))
    {
        step([this] { return lookUpDefaultPrinter(server_); }, [this](const PrintResult<Printer>& found) { makeSheet(found); });
    }

private:
    // Runs work on the job's thread and hands what it gives to next on this object's thread,
    // unless the job is ending by then. A step's thread has handed its value on and is ending when
    // the next step starts: joining it costs nothing.
    template <typename Work, typename Next>
    void step(Work work, Next next)
    {
        thread_ = std::jthread([this, work = std::move(work), next = std::move(next)](std::stop_token stop) {
            auto value = work();
            if (!stop.stop_requested())
                QMetaObject::invokeMethod(this, [next, value = std::move(value)] { next(value); });
        });
    }

    void makeSheet(const PrintResult<Printer>& found)
    {
        if (!found.ok())
            return finish(found.failure());
        const PrintResult<QByteArray> pdf = sheetPdf(page_, found.value().sheet);
        if (!pdf.ok())
            return finish(pdf.failure());
        step([this, printer = found.value(), document = pdf.value()] { return submitPdf(server_, printer, document, jobTitle); },
             [this](const PrintOutcome& sent) { finish(sent); });
    }

    void finish(const PrintOutcome& outcome)
    {
        // Held here: what done does (a message box's own event loop) may delete the job's owner.
        const PrintDone done = std::move(done_);
        deleteLater();
        done(outcome);
    }

    PrintServer server_;
    render::PageDrawing page_;
    PrintDone done_;
    // Last, so that it is joined before what its steps use goes.
    std::jthread thread_;
};

}  // namespace

PrintOutcome printAndWait(const PrintServer& server, render::PageDrawing page)
{
    QObject owner;
    std::optional<PrintOutcome> outcome;
    new PrintJob(server, std::move(page), &owner, [&](const PrintOutcome& told) { outcome = told; });
    // Until the job has told, whatever else asks event loops to end meanwhile.
    while (!outcome)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return *outcome;
}

void printInBackground(const PrintServer& server, const render::Canvas& page, QObject* context, PrintDone done)
{
    new PrintJob(server, render::pageDrawing(page), context, std::move(done));
}

QString sentNotice(const Job& job)
{
    return QCoreApplication::translate("Printing", "Sent to the printer \"%1\" as job %2.")
        .arg(job.printer)
        .arg(job.id);
}

}  // namespace shell
