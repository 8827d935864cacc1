// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "output/output.h"

namespace output {

// CUPS's answers to Output's print calls.
PrintResult<Printer> lookUpDefaultPrinter(const PrintServer& server);
PrintResult<Job> submitPdf(const PrintServer& server, const Printer& printer, const QByteArray& pdf, const QString& title);

}  // namespace output
