// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace render {

// The Unicode text a run shows. Runs of the Symbol face hold single-byte Symbol codes and are
// read through the Symbol encoding; drawing pieces (bracket, brace, integral and arrow parts,
// box-drawing bars) show no text, so copying and searching never meet them.
QString unicodeText(const QString& face, const QString& text);

}  // namespace render
