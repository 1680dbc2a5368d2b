#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "support/test_kind.h"

// Every test program runs headless: without a display Qt needs the offscreen
// platform, and test discovery runs without the test's environment.
int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (!applyTestKindFilter()) return 1;
    return RUN_ALL_TESTS();
}
