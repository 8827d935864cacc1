// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>

namespace render {

// The contrast ratio of two colours as accessibility guidelines define it, from 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

// The colour text is drawn in on back: wanted where it contrasts by at least 4.5 : 1, else black,
// so that no desktop theme makes a page unreadable.
QColor readableOn(const QColor& wanted, const QColor& back);

}  // namespace render
