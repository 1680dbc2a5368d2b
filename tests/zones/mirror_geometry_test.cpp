/*
 * Unit tests for the scroll bars that place the mirror overlay: centre Xmirr/Ymirr, radius Rad and
 * zone position band, plus their twins on the XYMOVE jog window. startUp reads MIRROR_X/Y/R and
 * max_zone from the state, sets each bar's range and value, and mirrors them onto the twins. Later
 * moves go through setScrollValue, which runs the bar's change. The tests check how band, M_R_P,
 * pos_zone_p, the twins and the zone markers follow such a change.
 */
#include <gtest/gtest.h>

#include "core/controls.h"
#include "core/windows/main_window.h"
#include "core/windows/xymove.h"
#include "zone_fixture.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {
void setBar(Tester& t, ControlId bar, int v) { setScrollValue(t, bar, v); }
}  // namespace

struct MirrorBars : ZoneFixture, ::testing::Test {};

TEST_F(MirrorBars, StartUpSetsRangesThenBandOnOutermostZone) {
    t.st.MIRROR_X = 150;
    t.st.MIRROR_Y = 110;
    t.st.MIRROR_R = 120;
    startUp();
    // The bar maxima are fixed at 320, 240 and 160, whatever the settings hold.
    EXPECT_EQ(mainBar(MainWindow::Xmirr).max, 320);
    EXPECT_EQ(mainBar(MainWindow::Ymirr).max, 240);
    EXPECT_EQ(mainBar(MainWindow::Rad).max, 160);
    // M_R_P follows the Rad bar's value.
    EXPECT_EQ(t.st.M_R_P, 120);
    EXPECT_EQ(mainBar(MainWindow::band).max, 140);  // raised from Rad to max_zone
    EXPECT_EQ(mainBar(MainWindow::band).value, 140);
    // pos_zone_p follows the band bar's value.
    EXPECT_EQ(t.st.pos_zone_p, 140);
    EXPECT_EQ(t.ui[MainWindow::Label3].text, u"120"_s);
    // Each jog bar must carry the same value and maximum as its main-window bar.
    const std::pair<ControlId, ControlId> twins[] = {{XYMOVE::Xmirr8, MainWindow::Xmirr},
                                                     {XYMOVE::Ymirr8, MainWindow::Ymirr},
                                                     {XYMOVE::Rad8, MainWindow::Rad},
                                                     {XYMOVE::band8, MainWindow::band}};
    for (const auto& [twin, main] : twins) {
        EXPECT_EQ(jogBar(twin).value, t.ui[main].value) << twin.name();
        EXPECT_EQ(jogBar(twin).max, t.ui[main].max) << twin.name();
    }
}

TEST_F(MirrorBars, SettingsOutsideTheBarsAreBroughtWithin) {
    // A zero radius is raised to Rad's minimum of 1.
    t.st.MIRROR_R = 0;
    t.st.max_zone = 300;
    startUp();
    EXPECT_EQ(mainBar(MainWindow::Rad).value, 1);
    EXPECT_EQ(t.st.M_R_P, 1);
    // 300 is cut to 170, the same upper bound the dialog accepts for Text2.
    EXPECT_EQ(t.st.max_zone, 170);
    EXPECT_EQ(mainBar(MainWindow::band).value, 170);
}

// Band at 140 cannot exceed a radius of 100. Its maximum and value drop to 100, and because this
// counts as a change, pos_zone_p and the jog twin follow.
TEST_F(MirrorBars, RadBelowBandBringsBandDownAsAChange) {
    startUp();
    ASSERT_EQ(mainBar(MainWindow::band).value, 140);
    setBar(t, MainWindow::Rad, 100);
    EXPECT_EQ(mainBar(MainWindow::band).max, 100);
    EXPECT_EQ(mainBar(MainWindow::band).value, 100);
    EXPECT_EQ(t.st.pos_zone_p, 100);
    EXPECT_EQ(jogBar(XYMOVE::band8).value, 100);
    EXPECT_EQ(jogBar(XYMOVE::Rad8).value, 100);
    EXPECT_EQ(t.st.M_R_P, 100);
}

TEST_F(MirrorBars, RadZeroIsPutBackToOne) {
    startUp();
    setBar(t, MainWindow::Rad, 0);
    EXPECT_EQ(mainBar(MainWindow::Rad).value, 1);
    EXPECT_EQ(jogBar(XYMOVE::Rad8).value, 1);
    EXPECT_EQ(t.st.M_R_P, 1);
    // Band's maximum tracks the corrected radius of 1, not the 0 that was requested.
    EXPECT_EQ(mainBar(MainWindow::band).max, 1);
}

TEST_F(MirrorBars, ZoneMarkersRoundHalvesToEven) {
    startUp();
    setBar(t, MainWindow::Rad, 3);
    // A range of 0..6 over a radius of 3 makes one band step half a pixel, which exercises the
    // rounding of the markers.
    setScrollRange(t, MainWindow::band, 0, 6);
    setBar(t, MainWindow::Xmirr, 161);
    setBar(t, MainWindow::band, 1);   // reach 3 x 1 / 6 = 0.5
    EXPECT_EQ(t.zones.zone_xl, 160);  // 160.5
    EXPECT_EQ(t.zones.zone_xr, 162);  // 161.5
}

TEST_F(MirrorBars, MovingCentreDrawsRedCircleAtTheNewCentre) {
    startUp();
    t.frame.image().fill(Qt::black);
    // With centre x 100 and radius 150, x 250 is the circle's right-most point on row 120. The
    // centre at x 100 itself stays black.
    setBar(t, MainWindow::Xmirr, 100);
    EXPECT_EQ(t.frame.color(250, 120), 255);  // red: red + 256 green + 65536 blue
    EXPECT_EQ(t.frame.color(100, 120), 0);
    t.frame.image().fill(Qt::black);
    setBar(t, MainWindow::Ymirr, 100);
    // After Ymirr moves to 100, the right-most point moves to row 100 and the old row is no longer
    // drawn.
    EXPECT_EQ(t.frame.color(250, 100), 255);
    EXPECT_EQ(t.frame.color(250, 120), 0);
    EXPECT_EQ(jogBar(XYMOVE::Ymirr8).value, 100);
}

// The jog window copies its bar back to the main window and runs the main
// bar's change; the unchanged value ends the exchange after one echo.
TEST_F(MirrorBars, Band8MovesBandOnceAndTheEchoStops) {
    startUp();
    int copies = 0;
    // This handler stands in for the jog window: it copies band8's range and value onto the main
    // band bar and runs band's change, which writes back to band8.
    t.events.on(XYMOVE::band8, Event::Change, [this, &copies] {
        ++copies;
        const Control c = jogBar(XYMOVE::band8);
        setScrollRange(t, MainWindow::band, c.min, c.max);
        setScrollValue(t, MainWindow::band, c.value);
        BandChanged(t);
    });
    // Moving the jog bar to 77 starts the exchange. The counter shows the handler ran once.
    setScrollValue(t, XYMOVE::band8, 77);
    EXPECT_EQ(mainBar(MainWindow::band).value, 77);
    EXPECT_EQ(t.st.pos_zone_p, 77);
    EXPECT_EQ(copies, 1);
}
