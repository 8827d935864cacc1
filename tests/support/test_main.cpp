// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#ifdef PELINDOR_TEST_WIDGETS
#include <QApplication>
using Application = QApplication;
#else
#include <QGuiApplication>
using Application = QGuiApplication;
#endif

int main(int argc, char** argv)
{
    // Discovery runs the binaries outside CTest's environment, so no display is assumed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef PELINDOR_MODULE_BUILD_DIR
    // The window's tests write PDFs through the output module of this build.
    qputenv("PELINDOR_MODULE_DIR", PELINDOR_MODULE_BUILD_DIR);
#endif
    Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
