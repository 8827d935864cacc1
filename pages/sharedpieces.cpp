// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

// The pieces every page script shares: the page header and the letters of the Beta and Gamma functions.

#include "pages/scripts.h"

namespace pages {

void Scripts::header()
{
    putHeading(pageHeader);
}

void Scripts::beta()
{
    draw.dspSymbolItalic(*canvas, curX, curY, QStringLiteral("B"));
    putSkip(6);
}

void Scripts::Gamma()
{
    draw.dspSymbolItalic(*canvas, curX, curY, QStringLiteral("G"));
    putSkip(6);
}

}  // namespace pages
