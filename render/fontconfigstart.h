// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <thread>

namespace render {

// Fontconfig reads its configuration and the caches of every installed font the first time
// anything asks it for a font: several milliseconds of a start-up. Begun before the toolkit
// connects to the display, that reading runs beside it instead of after it.
class FontconfigStart {
public:
    // Starts the reading on a thread of its own.
    FontconfigStart();
    FontconfigStart(const FontconfigStart&) = delete;
    FontconfigStart& operator=(const FontconfigStart&) = delete;
    // Waits for the reading: before the toolkit first asks for a font, or a second reading starts.
    ~FontconfigStart();
    void wait();

private:
    std::thread reading_;
};

}  // namespace render
