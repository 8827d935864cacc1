#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv)
{
    // Discovery runs the binaries outside CTest's environment, so no display is assumed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
