// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

namespace shell {

// Makes every page view read-only text to assistive technology, line by line in reading order,
// named by its first run (the problem's header). Once per process; later calls do nothing.
void installPageAccessibility();

}  // namespace shell
