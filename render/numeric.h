// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cmath>

namespace render {

// Single-precision product formed in double, as every size and offset factor is.
inline float scaled(float value, double factor)
{
    return float(double(value) * factor);
}

// Whole pixels, halves to even.
inline int nearest(double v)
{
    return int(std::nearbyint(v));
}

}  // namespace render
