#include <gtest/gtest.h>

#include "core/controls.h"
#include "support/fakes.h"

TEST(ScrollBar, ChangeFiresOnlyWhenTheValueMoves) {
    FakePorts p;
    Tester t(p.ports());
    int changes = 0;
    t.events.on("MainWindow", "Rad", Event::Change, [&] { ++changes; });
    const QString mw = QStringLiteral("MainWindow"), rad = QStringLiteral("Rad");
    setScrollRange(t, mw, rad, 0, 160);
    EXPECT_EQ(changes, 0);
    setScrollValue(t, mw, rad, 150);
    setScrollValue(t, mw, rad, 150);
    EXPECT_EQ(changes, 1);
    setScrollValue(t, mw, rad, 500);  // clamped to the maximum
    EXPECT_EQ(t.ui["MainWindow"]["Rad"].value, 160);
    setScrollRange(t, mw, rad, 0, 100);  // a lower maximum pulls the value with it
    EXPECT_EQ(t.ui["MainWindow"]["Rad"].value, 100);
    EXPECT_EQ(changes, 3);
}
