/*
 * Unit tests of ZoneTable's arithmetic and of stepping zones with zone_in and zone_out. Zone 1 is
 * the outermost at max_zone, and each inward step moves inc pixels until the innermost zone is
 * reached. A step sets pos_zone, pos_zone_p, the band bar and its jog twin, and can raise band's
 * maximum to the zone radius.
 */
#include <gtest/gtest.h>

#include "core/controls.h"
#include "core/windows/main_window.h"
#include "core/windows/xymove.h"
#include "zone_fixture.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

TEST(ZoneTable, CountAndInnermostRadius) {
    struct Case {
        int max_zone, inc, count, innermost;
    } cases[] = {{140, 10, 14, 10}, {145, 10, 15, 5}, {10, 10, 1, 10}, {5, 10, 1, 5}, {1, 1, 1, 1}};
    for (const auto& c : cases) {
        const ZoneTable z{c.max_zone, c.inc};
        EXPECT_EQ(z.count(), c.count) << c.max_zone << "/" << c.inc;
        EXPECT_EQ(z.innermost(), c.innermost) << c.max_zone << "/" << c.inc;
    }
    // A step of 0 counts no zones.
    EXPECT_EQ((ZoneTable{140, 0}.count()), 0);
}

struct ZoneStepTest : ZoneFixture, ::testing::Test {
    void stepIn(int n) {
        for (int i = 0; i < n; ++i) t.events.fire(MainWindow::zone_in, Event::Click);
    }
    void stepOut(int n) {
        for (int i = 0; i < n; ++i) t.events.fire(MainWindow::zone_out, Event::Click);
    }
};

TEST_F(ZoneStepTest, InwardStopsAtZone14Of140By10AndBandFollows) {
    startUp();
    // Twenty inward steps stop at the last of the 14 zones, radius 10.
    stepIn(20);
    EXPECT_EQ(t.st.pos_zone, 14);
    EXPECT_EQ(t.st.pos_zone_p, 10);
    EXPECT_EQ(mainBar(MainWindow::band).value, 10);
    EXPECT_EQ(jogBar(XYMOVE::band8).value, 10);
}

TEST_F(ZoneStepTest, InnermostOf145By10IsZone15AtRadius5) {
    t.st.max_zone = 145;
    startUp();
    stepIn(20);
    EXPECT_EQ(t.st.pos_zone, 15);
    EXPECT_EQ(t.st.pos_zone_p, 5);
    EXPECT_EQ(mainBar(MainWindow::band).value, 5);
}

TEST_F(ZoneStepTest, OutwardPastZone1StaysAndPutsBandBackOnTheZone) {
    startUp();
    stepIn(2);
    // Band is moved by hand off the zone before stepping out.
    setScrollValue(t, MainWindow::band, 33);
    stepOut(5);
    EXPECT_EQ(t.st.pos_zone, 1);
    EXPECT_EQ(t.st.pos_zone_p, 140);
    EXPECT_EQ(mainBar(MainWindow::band).value, 140);
    // The markers of a step lie at the zone radius itself, and band's change
    // (Rad 150 over a maximum of 150) puts them on the same pixels.
    EXPECT_EQ(t.zones.zone_xl, 20);
    EXPECT_EQ(t.zones.zone_xr, 300);
    EXPECT_TRUE(t.ui[MainWindow::Label15].text.startsWith(u"z=1 pix=140  zone=93.3%"_s));
}

TEST_F(ZoneStepTest, ZoneLargerThanRadRaisesBandMaximumOnTheNextStep) {
    t.st.max_zone = 170;  // beyond Rad = 150
    startUp();
    EXPECT_EQ(mainBar(MainWindow::band).max, 170);
    // A change of Rad sets the maximum back to the radius ...
    setScrollValue(t, MainWindow::Rad, 149);
    setScrollValue(t, MainWindow::Rad, 150);
    EXPECT_EQ(mainBar(MainWindow::band).max, 150);
    // ... and each zone step raises it to the zone radius again.
    stepIn(1);
    // One step in reaches 170 − 10 = 160, and band's maximum is raised to that radius.
    EXPECT_EQ(mainBar(MainWindow::band).max, 160);
    stepOut(1);
    EXPECT_EQ(mainBar(MainWindow::band).max, 170);
    EXPECT_EQ(mainBar(MainWindow::band).value, 170);
    EXPECT_EQ(t.st.pos_zone_p, 170);
}

TEST_F(ZoneStepTest, ZeroStepFromSettingsNeverMovesInward) {
    t.st.inc_zone_p = 0;
    startUp();
    stepIn(3);
    // With a step of 0, stepping in leaves the current zone at 1 and its radius at 140.
    EXPECT_EQ(t.st.pos_zone, 1);
    EXPECT_EQ(t.st.pos_zone_p, 140);
}
