// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "output/output.h"

namespace shell {

// The print server, through the output module (outputmodule.h); a module that cannot be loaded
// is a failure like any other.

using output::PrinterLookup;
using output::PrintOutcome;

// The default printer, checked to accept jobs.
PrinterLookup lookUpDefaultPrinter();

// Sends a PDF document to the printer as one job.
PrintOutcome submitPdf(const QString& printer, const QByteArray& pdf, const QString& title);

}  // namespace shell
