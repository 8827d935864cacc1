#pragma once

#include "output/output.h"

namespace output {

// CUPS's answers to Output's print calls.
PrinterLookup lookUpDefaultPrinter();
PrintOutcome submitPdf(const QString& printer, const QByteArray& pdf, const QString& title);

}  // namespace output
