/*
 * Unit tests of ZoneAnalysis drawing on the frame image and filling the main-window labels. The
 * profiles prof_raw and prof_flt are indexed by signed offset from the centre along the diameter.
 * The fixture writes them directly, then runs SetZoneValues for the current band followed by
 * ZoneAnalysis. The checks cover graph rows, read-outs, side indicators and GO signs, overlays,
 * and what happens when the filter profile diverges.
 */
#include "zones/zone_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "capture/profile.h"
#include "core/controls.h"
#include "core/windows/main_window.h"
#include "zone_fixture.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {
// frame.color packs a pixel as red + 256 × green + 65536 × blue, so cyan is green plus blue.
constexpr int kGreen = 255 << 8;
constexpr int kCyan = (255 << 8) | (255 << 16);
constexpr int kRed = 255;
}  // namespace

// Default mirror: centre (160, 120), Rad 150, band on zone 1 (140 of 150).
struct ZoneAnalysisTest : ZoneFixture, ::testing::Test {
    ZoneAnalysisTest() {
        startUp();
        // The border overlay is turned off so its circle adds no red or cyan pixels to the counts.
        t.st.border_flg = 0;
        t.frame.image().fill(Qt::black);
    }
    void setBar(ControlId bar, int v) { setScrollValue(t, bar, v); }
    // Writes the left and right points of the current zone at −b and +b of both profiles.
    void zonePoints(double l, double r, double fl, double fr) {
        const int b = mainBar(MainWindow::band).value;
        t.st.prof_raw[-b] = l;
        t.st.prof_raw[b] = r;
        t.st.prof_flt[-b] = fl;
        t.st.prof_flt[b] = fr;
    }
    QString label(ControlId c) { return t.ui[c].text; }
    // As the frame tick does: the zone values from the profile, then the display.
    void analyse() {
        SetZoneValues(t.st, mainBar(MainWindow::band).value);
        ZoneAnalysis(t);
    }
    // Both corners are included, unlike a QRect's width and height.
    int count(int colour, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += t.frame.color(x, y) == colour;
        return n;
    }
};

TEST_F(ZoneAnalysisTest, GraphTracesAtTheirRowsOnlyFromColumn1) {
    t.st.DFCHK = 1;
    setBar(MainWindow::Xmirr, 10);  // the diameter runs from x = -140 to 160
    t.frame.image().fill(Qt::black);
    t.st.prof_raw.fill(80);
    t.st.prof_flt.fill(50);
    // The graph is drawn at row 420 − value: raw 80 at row 340 and filtered 50 at row 370. Columns
    // left of x 1 are never drawn, so x 1..160 give 160 pixels.
    analyse();
    EXPECT_EQ(t.frame.color(0, 340), 0);
    EXPECT_EQ(t.frame.color(1, 340), kGreen);
    EXPECT_EQ(t.frame.color(160, 340), kGreen);
    EXPECT_EQ(t.frame.color(161, 340), 0);
    EXPECT_EQ(t.frame.color(0, 370), 0);
    EXPECT_EQ(t.frame.color(1, 370), kCyan);
    EXPECT_EQ(count(kGreen, 0, 300, 319, 430), 160);  // one pixel per column, nothing else
    // 30.0 here is the gap between the raw 80 and the filtered 50.
    EXPECT_EQ(label(MainWindow::Label38), u"最大輝度差:30.0"_s);
}

TEST_F(ZoneAnalysisTest, NothingPlottedShowsStartSpread) {
    setBar(MainWindow::Xmirr, 0);
    setBar(MainWindow::Rad, 1);  // only x = -1 and 0 lie on the diameter
    analyse();
    // With no column plotted, the label keeps the value the search starts from.
    EXPECT_EQ(label(MainWindow::Label38), u"最大輝度差:-160.0"_s);
    EXPECT_EQ(count(kGreen, 0, 255, 319, 430), 0);
}

// Each case gives the two raw points (the filtered points are set equal), the GO settings, and the
// expected labels.
TEST_F(ZoneAnalysisTest, SideIndicatorsAndGoSigns) {
    struct Case {
        double l, r;
        int gosign, goval;
        const char *go, *up, *down, *fup, *fdown;
    } cases[] = {
        {80.0, 80.0, 1, 30, "GO", "　", "● ", "　", "■ "},  // equal counts as left
        {80.0, 110.0, 1, 30, "", "●", " ", "■", " "},       // |d| = GOVAL: no GO
        {80.0, 109.9, 1, 30, "GO", "●", " ", "■", " "},
        {100.0, 80.0, 1, 30, "GO", "　", "● ", "　", "■ "},  // negative difference
        {80.0, 81.0, 0, 30, "", "●", " ", "■", " "},         // GOSIGN off
    };
    t.st.DFCHK = 1;
    // GO appears only when GOSIGN is set and |r − l| is below GOVAL: 30 gives no GO, 29.9 gives
    // GO. A difference of zero or less marks the left side.
    for (const auto& c : cases) {
        t.st.GOSIGN = static_cast<std::int16_t>(c.gosign);
        t.st.GOVAL = static_cast<std::int16_t>(c.goval);
        zonePoints(c.l, c.r, c.l, c.r);
        analyse();
        SCOPED_TRACE(testing::Message() << c.l << " " << c.r << " GOSIGN " << c.gosign);
        EXPECT_EQ(label(MainWindow::Label47), QString::fromUtf8(c.go));
        EXPECT_EQ(label(MainWindow::Label48), QString::fromUtf8(c.go));
        EXPECT_EQ(label(MainWindow::Label10), QString::fromUtf8(c.up));
        EXPECT_EQ(label(MainWindow::Label11), QString::fromUtf8(c.down));
        EXPECT_EQ(label(MainWindow::Label31), QString::fromUtf8(c.fup));
        EXPECT_EQ(label(MainWindow::Label32), QString::fromUtf8(c.fdown));
        // The stored difference is right minus left.
        EXPECT_DOUBLE_EQ(t.st.lum_d, c.r - c.l);
        EXPECT_DOUBLE_EQ(t.st.lum_fd, c.r - c.l);
    }
}

// With the filter off the filtered signs are blank, and what the measurement
// reads as the filtered values is this frame's unfiltered ones, never a value
// left from when the filter was on.
TEST_F(ZoneAnalysisTest, FilterOffBlanksFilteredSignsAndReadsTheFramesOwnDifference) {
    t.st.GOSIGN = 1;
    t.st.DFCHK = 1;
    zonePoints(80, 80, 80, 80);
    analyse();
    // The first pass, with the filter on, puts GO on Label48 so the second pass can show it
    // cleared.
    ASSERT_EQ(label(MainWindow::Label48), u"GO"_s);
    t.st.DFCHK = 0;
    t.frame.image().fill(Qt::black);
    // The filtered points alone would give 150 − 10 = 140, but with the filter off the frame's raw
    // 80 and 90 are read instead.
    zonePoints(80, 90, 10, 150);
    analyse();
    EXPECT_EQ(label(MainWindow::Label31), u" "_s);
    EXPECT_EQ(label(MainWindow::Label32), u" "_s);
    EXPECT_EQ(label(MainWindow::Label48), QString());
    EXPECT_EQ(t.st.lum_fd, 10.0);
    EXPECT_EQ(t.st.lum_fl, 80.0);
    EXPECT_EQ(t.st.lum_fr, 90.0);
    EXPECT_EQ(label(MainWindow::Label30), u"0.0"_s);
    // Rows 251..263 hold the filtered value row, which is not printed while the filter is off.
    EXPECT_EQ(count(kCyan, 0, 251, 319, 263), 0);  // no filtered row
}

TEST_F(ZoneAnalysisTest, ReadOutsAndStatusLine) {
    const int b = 140;
    ASSERT_EQ(mainBar(MainWindow::band).value, b);
    t.st.prof_raw[-b] = 70;
    // The left slope is taken over 3 pixels: (76 − 70) / 3 = 2.00.
    t.st.prof_raw[3 - b] = 76;
    t.st.prof_raw[b] = 90;
    t.st.prof_raw[0] = 100;
    analyse();
    EXPECT_EQ(label(MainWindow::Label39), u"70.0"_s);
    EXPECT_EQ(label(MainWindow::Label40), u"90.0"_s);
    EXPECT_EQ(label(MainWindow::Label12), u"20.0"_s);
    EXPECT_EQ(label(MainWindow::Label23), u"輝度傾（左側）: 2.00"_s);
    EXPECT_EQ(label(MainWindow::Label6), u"中心輝度差:20.0"_s);
    EXPECT_EQ(label(MainWindow::Label9), u"140"_s);
    EXPECT_EQ(label(MainWindow::Label20), u"93.3%"_s);
    EXPECT_EQ(label(MainWindow::Label3), u"150"_s);
    // Zone 140 of a radius of 150 is 93.3%. Applied to the 100 mm half-aperture, that is 93.3 mm.
    EXPECT_EQ(label(MainWindow::Label34), u"93.3mm"_s);
    EXPECT_EQ(label(MainWindow::Label15),
              u"z=1 pix=140  zone=93.3%  r=93.3mm  中=100  左= 70.0   右= 90.0   差=20.0"_s);
}

TEST_F(ZoneAnalysisTest, BandZeroReadsTheCentreOnBothSides) {
    setBar(MainWindow::band, 0);
    t.st.prof_raw[0] = 64;
    t.st.prof_raw[3] = 70;
    analyse();
    EXPECT_EQ(t.st.lum_l, 64);
    // At band 0 both sides read the centre value, so the difference is 0.
    EXPECT_EQ(t.st.lum_r, 64);
    EXPECT_EQ(t.st.lum_d, 0);
    EXPECT_EQ(label(MainWindow::Label20), u"00.0%"_s);
    // The slope is still taken 3 pixels in: (70 − 64) / 3 = 2.00.
    EXPECT_EQ(label(MainWindow::Label23), u"輝度傾（左側）: 2.00"_s);
}

TEST_F(ZoneAnalysisTest, ValueRowsPrintedInTheirColours) {
    t.st.prof_raw.fill(0);  // graph on row 420, away from the value rows
    analyse();
    // The three raw read-outs print in green on rows 240..251.
    EXPECT_GT(count(kGreen, 20, 240, 60, 251), 0);
    EXPECT_GT(count(kGreen, 150, 240, 190, 251), 0);
    EXPECT_GT(count(kGreen, 280, 240, 319, 251), 0);
    EXPECT_EQ(count(kGreen, 0, 241, 15, 300), 0);
    EXPECT_EQ(count(kCyan, 0, 240, 319, 300), 0);
    t.st.DFCHK = 1;
    analyse();
    // With the filter on, the filtered read-outs print in cyan on the row below, 251..263.
    EXPECT_GT(count(kCyan, 20, 251, 60, 263), 0);
    EXPECT_EQ(count(kCyan, 0, 240, 319, 250), 0);
}

TEST_F(ZoneAnalysisTest, OverlaysFollowTheirFlags) {
    t.st.prof_raw.fill(0);
    t.st.border_flg = 1;
    analyse();
    // 160 + 150 = 310 is the circle's right-most point on the diameter row 120.
    EXPECT_EQ(t.frame.color(310, 120), kRed);  // circle at Xmirr + Rad
    // Zone markers at 160 ∓ 140 = 20 and 300 run down from row 120, and nothing is drawn above it.
    EXPECT_EQ(t.frame.color(20, 121), kCyan);  // marker from the diameter down
    EXPECT_EQ(t.frame.color(300, 430), kCyan);
    EXPECT_EQ(t.frame.color(20, 119), 0);

    t.frame.image().fill(Qt::black);
    t.st.border_flg = 0;
    t.zones.zone2_flg = 1;
    analyse();
    EXPECT_EQ(t.frame.color(310, 120), 0);
    EXPECT_EQ(t.frame.color(20, 260), 0);
    // With zone2_flg instead of the border, the markers start at row 261 rather than at the
    // diameter.
    EXPECT_EQ(t.frame.color(20, 261), kCyan);
    EXPECT_EQ(t.frame.color(300, 300), kCyan);
}

TEST_F(ZoneAnalysisTest, DivergedFilterNeverShowsOrKeepsNonFiniteValues) {
    t.st.DFCHK = 1;
    t.st.prof_raw.fill(40);
    t.st.prof_flt.fill(std::numeric_limits<double>::infinity());
    // The centre is NaN and every other filtered point is infinite; the previous centre value is
    // NaN too.
    t.st.prof_flt[0] = std::numeric_limits<double>::quiet_NaN();
    t.st.lum_c = 40;
    t.st.lum_fc = std::numeric_limits<double>::quiet_NaN();
    analyse();
    for (double v : {t.st.lum_fl, t.st.lum_fr, t.st.lum_fc, t.st.lum_fd})
        EXPECT_TRUE(std::isfinite(v));
    // The filtered values fall back to the raw 40, so the difference is 0 and no cyan trace is
    // drawn.
    EXPECT_EQ(t.st.lum_fl, 40);
    EXPECT_EQ(label(MainWindow::Label28), u"40.0"_s);
    EXPECT_EQ(label(MainWindow::Label38), u"最大輝度差:0.0"_s);
    EXPECT_EQ(count(kCyan, 0, 264, 319, 430), 0);  // no trace of the diverged profile
}
