// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "output/output.h"

namespace output {

// CUPS's answers to Output's print calls.
PrinterLookup lookUpDefaultPrinter();
PrintOutcome submitPdf(const QString& printer, const QByteArray& pdf, const QString& title);

}  // namespace output
