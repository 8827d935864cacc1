// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>

#include <memory>

namespace shell {

// The application object of the window. Where no display can be reached, Qt would end the
// program with its own fatal text and an abort; this says so in the program's words and
// exits with status 1 instead.
std::unique_ptr<QApplication> openWindowSystem(int& argc, char** argv);

// What the program says when there is no display to open the window on.
QString noDisplayMessage();

}  // namespace shell
