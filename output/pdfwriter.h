// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "output/output.h"

#include <memory>

namespace output {

std::unique_ptr<PdfWriter> cairoPdf(const QString& title, const QString& language);

}  // namespace output
