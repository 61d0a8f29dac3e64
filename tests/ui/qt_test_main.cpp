// The main of every GUI test program: the offscreen platform (also when
// the program is started by hand or by test discovery), one QApplication,
// then GoogleTest.

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // A platform already set to the offscreen one keeps its options (a
    // screen configuration file, for the tests at other scale factors).
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VornexTests"));
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
