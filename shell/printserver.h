#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>

namespace shell {

// Talks to the print server (CUPS) the environment names. Every call waits a few seconds at
// most for a server that does not answer, and says which server it was.

struct PrinterLookup {
    QString printer;
    // The printer's default paper and its printable area.
    QPageLayout sheet;
    // Why there is no printer to print on; empty when one was found that accepts jobs.
    QString failure;
};

// The default printer, checked to accept jobs.
PrinterLookup lookUpDefaultPrinter();

struct PrintOutcome {
    QString printer;
    int job = 0;
    // Why no job was made; empty when the server took the document as job `job`.
    QString failure;
};

// Sends a PDF document to the printer as one job.
PrintOutcome submitPdf(const QString& printer, const QByteArray& pdf, const QString& title);

}  // namespace shell
