// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "output/output.h"

namespace shell {

// The print server, through the output module (outputmodule.h); a module that cannot be loaded
// is a failure like any other.

using output::Job;
using output::PrintFailure;
using output::Printer;
using output::PrintResult;
using output::PrintServer;

// The server's default printer, checked to accept jobs.
PrintResult<Printer> lookUpDefaultPrinter(const PrintServer& server);

// Sends a PDF document to the printer as one job.
PrintResult<Job> submitPdf(const PrintServer& server, const Printer& printer, const QByteArray& pdf, const QString& title);

}  // namespace shell
