// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

namespace shell {

// What assistive technology sees of the window: the main window a frame; every page view read-only
// text, line by line in reading order, named by its first run (the problem's header); the notices over
// the page notifications. Once per process; later calls do nothing.
void installWindowAccessibility();

}  // namespace shell
