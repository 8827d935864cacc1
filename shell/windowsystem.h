// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>

#include <memory>

namespace shell {

// The application object of the window. Where Qt would end the program with its own fatal text
// and an abort, this says so in the program's words instead: a display plugin that is not
// installed is a refused setting (status 2); a display that cannot be reached, or does not answer
// within a few seconds, ends the program with status 1.
std::unique_ptr<QApplication> openWindowSystem(int& argc, char** argv);

// What the program says when there is no display to open the window on.
QString noDisplayMessage();

// Why QT_SCALE_FACTOR cannot be used for the window (it is not a positive number), or an empty
// string.
QString scaleFactorRefusal();

}  // namespace shell
