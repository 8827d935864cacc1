// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QSize>

class QScreen;

namespace shell {

// The device pixel ratio to render a page of that size at: the one wanted, but never more than
// makes the page larger than the screen in device pixels (and never less than 1), so that a huge
// scale factor cannot ask for an image of gigabytes that no screen shows.
qreal boundedPixelRatio(QSize page, qreal wanted, const QScreen* screen);

}  // namespace shell
