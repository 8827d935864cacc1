// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QRectF>

#include <functional>

namespace render {

class Canvas;

// What write would draw at x, drawn on a probe surface in the font of like: the union of its ink.
QRectF probeInk(const Canvas& like, float x, const std::function<void(Canvas&, float&)>& write);

}  // namespace render
