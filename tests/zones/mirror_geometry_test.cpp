#include <gtest/gtest.h>

#include "core/controls.h"
#include "zone_fixture.h"

namespace {
const QString kMain = QStringLiteral("MainWindow");
void setBar(Tester& t, const char* name, int v) {
    setScrollValue(t, kMain, QString::fromLatin1(name), v);
}
}  // namespace

struct MirrorBars : ZoneFixture, ::testing::Test {};

TEST_F(MirrorBars, StartUpSetsRangesThenBandOnOutermostZone) {
    t.st.MIRROR_X = 150;
    t.st.MIRROR_Y = 110;
    t.st.MIRROR_R = 120;
    startUp();
    EXPECT_EQ(mainBar("Xmirr").max, 320);
    EXPECT_EQ(mainBar("Ymirr").max, 240);
    EXPECT_EQ(mainBar("Rad").max, 160);
    EXPECT_EQ(t.st.M_R_P, 120);
    EXPECT_EQ(mainBar("band").max, 140);  // raised from Rad to max_zone
    EXPECT_EQ(mainBar("band").value, 140);
    EXPECT_EQ(t.st.pos_zone_p, 140);
    EXPECT_EQ(t.mainControl("Label3").text, QStringLiteral("120"));
    for (const char* twin : {"Xmirr8", "Ymirr8", "Rad8", "band8"}) {
        const QString main = QString::fromLatin1(twin).chopped(1);
        EXPECT_EQ(jogBar(twin).value, t.mainControl(main.toLatin1().constData()).value) << twin;
        EXPECT_EQ(jogBar(twin).max, t.mainControl(main.toLatin1().constData()).max) << twin;
    }
}

TEST_F(MirrorBars, SettingsOutsideTheBarsAreBroughtWithin) {
    t.st.MIRROR_R = 0;
    t.st.max_zone = 300;
    startUp();
    EXPECT_EQ(mainBar("Rad").value, 1);
    EXPECT_EQ(t.st.M_R_P, 1);
    EXPECT_EQ(t.st.max_zone, 170);
    EXPECT_EQ(mainBar("band").value, 170);
}

TEST_F(MirrorBars, RadBelowBandBringsBandDownAsAChange) {
    startUp();
    ASSERT_EQ(mainBar("band").value, 140);
    setBar(t, "Rad", 100);
    EXPECT_EQ(mainBar("band").max, 100);
    EXPECT_EQ(mainBar("band").value, 100);
    EXPECT_EQ(t.st.pos_zone_p, 100);
    EXPECT_EQ(jogBar("band8").value, 100);
    EXPECT_EQ(jogBar("Rad8").value, 100);
    EXPECT_EQ(t.st.M_R_P, 100);
}

TEST_F(MirrorBars, RadZeroIsPutBackToOne) {
    startUp();
    setBar(t, "Rad", 0);
    EXPECT_EQ(mainBar("Rad").value, 1);
    EXPECT_EQ(jogBar("Rad8").value, 1);
    EXPECT_EQ(t.st.M_R_P, 1);
    EXPECT_EQ(mainBar("band").max, 1);
}

TEST_F(MirrorBars, ZoneMarkersRoundHalvesToEven) {
    startUp();
    setBar(t, "Rad", 3);
    setScrollRange(t, kMain, QStringLiteral("band"), 0, 6);
    setBar(t, "Xmirr", 161);
    setBar(t, "band", 1);          // reach 3 x 1 / 6 = 0.5
    EXPECT_EQ(t.st.zone_xl, 160);  // 160.5
    EXPECT_EQ(t.st.zone_xr, 162);  // 161.5
}

TEST_F(MirrorBars, MovingCentreDrawsRedCircleAtTheNewCentre) {
    startUp();
    t.frame.image().fill(Qt::black);
    setBar(t, "Xmirr", 100);
    EXPECT_EQ(t.frame.color(250, 120), 255);  // red: red + 256 green + 65536 blue
    EXPECT_EQ(t.frame.color(100, 120), 0);
    t.frame.image().fill(Qt::black);
    setBar(t, "Ymirr", 100);
    EXPECT_EQ(t.frame.color(250, 100), 255);
    EXPECT_EQ(t.frame.color(250, 120), 0);
    EXPECT_EQ(jogBar("Ymirr8").value, 100);
}

// The jog window copies its bar back to the main window and runs the main
// bar's change; the unchanged value ends the exchange after one echo.
TEST_F(MirrorBars, Band8MovesBandOnceAndTheEchoStops) {
    startUp();
    int copies = 0;
    t.events.on("XYMOVE", "band8", Event::Change, [this, &copies] {
        ++copies;
        const Control c = jogBar("band8");
        setScrollRange(t, kMain, QStringLiteral("band"), c.min, c.max);
        setScrollValue(t, kMain, QStringLiteral("band"), c.value);
        BandChanged(t);
    });
    setScrollValue(t, QStringLiteral("XYMOVE"), QStringLiteral("band8"), 77);
    EXPECT_EQ(mainBar("band").value, 77);
    EXPECT_EQ(t.st.pos_zone_p, 77);
    EXPECT_EQ(copies, 1);
}
