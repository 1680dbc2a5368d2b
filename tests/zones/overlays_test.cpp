/*
 * Unit tests for the drawn overlays: the luminance-difference strip chart kdf_chart, the menu
 * commands that switch overlays, and the position and date stamp on the frame. Text is checked by
 * rendering the expected strings with the same font settings into a second image. The two images
 * are then compared as pixel masks over a box, or as dot counts.
 */
#include "zones/overlays.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QLocale>
#include <QPainter>

#include "core/controls.h"
#include "core/windows/main_window.h"
#include "core/windows/zonepm.h"
#include "zone_fixture.h"
#include "zones/zone_analysis.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

// Colours as QRgb values, to compare directly with QImage::pixel.
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kCyan = qRgb(0, 255, 255);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kYellow = qRgb(255, 255, 0);

// One string and the top-left corner of its line.
struct Piece {
    QPoint at;
    QString text;
};

// Texts as the tester prints them: unsmoothed type, each placed by the top-left
// corner of its line, on black.
QImage printed(QSize size, int points, std::initializer_list<Piece> pieces, QRgb colour) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    QFont f;
    f.setPointSize(points);
    f.setStyleStrategy(QFont::NoAntialias);
    p.setFont(f);
    p.setPen(QColor(colour));
    for (const Piece& piece : pieces)
        p.drawText(piece.at.x(), piece.at.y() + p.fontMetrics().ascent(), piece.text);
    return img;
}

// Pixels of `colour` in the box, corners included, as a mask for comparing.
QString mask(const QImage& img, QRgb colour, QRect box) {
    QString s;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            s += img.pixel(x, y) == colour ? QLatin1Char('#') : QLatin1Char('.');
        s += QLatin1Char('\n');
    }
    return s;
}

// Number of pixels of `colour` in the box, taken from its mask.
int count(const QImage& img, QRgb colour, QRect box) {
    return mask(img, colour, box).count(QLatin1Char('#'));
}

}  // namespace

struct StripChartTest : ZoneFixture, ::testing::Test {
    StripChartTest() { startUp(); }
    void setMag(int v) { setScrollValue(t, ZONEPM::Mag, v); }
    // Each call sets the four luminances of one frame and adds exactly one point to the chart.
    void frame(double left, double right, double fl = 0, double fr = 0) {
        t.st.lum_l = left;
        t.st.lum_r = right;
        t.st.lum_fl = fl;
        t.st.lum_fr = fr;
        StripChartPoint(t);
    }
    const QImage& chart() { return t.zones.kdf_chart; }
};

TEST_F(StripChartTest, FirstFrameClearsAndDrawsTheZeroLineThenTheTraceFollows) {
    ASSERT_EQ(t.ui[ZONEPM::Mag].value, 10);  // m = 1
    frame(50, 80);                           // +30: right brighter
    // The chart is 209 × 105 pixels. The zero line is row 50, and a difference d times the
    // magnification m is drawn at row 50 − d·m.
    EXPECT_EQ(chart().size(), QSize(209, 105));
    EXPECT_EQ(t.st.kdf_pos, 1);
    EXPECT_EQ(t.zones.kdf_prev, 30);
    // The zero line fills 206 columns of row 50.
    EXPECT_EQ(count(chart(), kBlue, {0, 50, 206, 1}), 206);
    EXPECT_EQ(count(chart(), kGreen, {0, 11, 180, 90}), 0);  // no segment on the first frame
    frame(50, 80);
    // 30 pixels above the zero line, from x 0 to 4.
    EXPECT_EQ(count(chart(), kGreen, {0, 20, 5, 1}), 5);
    // The zero line stays under the trace at x 2.
    EXPECT_EQ(chart().pixel(2, 50), kBlue);
}

TEST_F(StripChartTest, TopMagnificationPinsBeyondFiveAndShowsFullScale) {
    setMag(1);  // m = 10
    frame(0, 0);
    // Points are 4 pixels apart, so this second point lands at x 4, the third at x 8 and the
    // fourth at x 12. Rows are kept within 0..100.
    frame(0, 6);    // -10 pinned to 0
    frame(0, -7);   // 120 pinned to 100
    frame(0, 2.5);  // 25, a half rounded to the even neighbour on its own scale
    EXPECT_EQ(chart().pixel(4, 0), kGreen);
    EXPECT_EQ(chart().pixel(8, 100), kGreen);
    EXPECT_EQ(chart().pixel(12, 25), kGreen);
    EXPECT_EQ(t.zones.kdf_prev, 2);  // nearest integer of 2.5, halves to even
    // The scale text at the top right shows the full scale of 50 rows divided by m: 5.0 for m 10
    // and 50.0 for m 1.
    const QRect scale(182, 2, 24, 9);
    EXPECT_EQ(mask(chart(), kGreen, scale),
              mask(printed(chart().size(), 8, {{{182, 2}, u"5.0"_s}}, kGreen), kGreen, scale));
    setMag(10);
    frame(0, 0);
    EXPECT_EQ(mask(chart(), kGreen, scale),
              mask(printed(chart().size(), 8, {{{182, 2}, u"50.0"_s}}, kGreen), kGreen, scale));
}

TEST_F(StripChartTest, FiftiethFrameEndsAt196AndTheNextClears) {
    // Even i give −10, drawn at row 60, and odd i give +10, drawn at row 40.
    for (int i = 0; i < 50; ++i) frame(0, i % 2 ? 10 : -10);
    EXPECT_EQ(t.st.kdf_pos, 0);
    EXPECT_EQ(chart().pixel(196, 40), kGreen);                // the 50th point: +10 at x 196
    // Nothing is drawn to the right of the 50th point in the rows below the scale text.
    EXPECT_EQ(count(chart(), kGreen, {197, 16, 12, 85}), 0);  // below the scale text
    frame(0, 10);
    EXPECT_EQ(t.st.kdf_pos, 1);
    // After the clear only the lone first point exists, with no segment, so the rows below the
    // scale hold no green.
    EXPECT_EQ(count(chart(), kGreen, {0, 16, 206, 85}), 0);
    EXPECT_EQ(count(chart(), kBlue, {0, 50, 206, 1}), 206);
}

TEST_F(StripChartTest, FilterOffDrawsOnlyGreenAndKeepsTheFilteredPoint) {
    t.st.DFCHK = 0;
    t.zones.kdf_prev_f = 12;
    for (int i = 0; i < 5; ++i) frame(0, 20, 0, 20);
    // With the filter off, the stored filtered point is left untouched.
    EXPECT_EQ(t.zones.kdf_prev_f, 12);
    EXPECT_EQ(count(chart(), kCyan, chart().rect()), 0);
    // A filtered difference of 20 is drawn at row 50 − 20 = 30.
    EXPECT_GT(count(chart(), kGreen, {0, 30, 20, 1}), 0);
    // The first cyan segment starts from the old value.
    t.st.DFCHK = 1;
    frame(0, 20, 0, 20);
    // This sixth point is at x 20 and the previous one at x 16. The cyan segment runs from row 50
    // − 12 = 38 up to 50 − 20 = 30.
    EXPECT_EQ(chart().pixel(16, 38), kCyan);
    EXPECT_EQ(chart().pixel(20, 30), kCyan);
    EXPECT_EQ(t.zones.kdf_prev_f, 20);
}

TEST_F(StripChartTest, DrawnEveryAnalysedFrameAndItsPositionOutlivesTheWindow) {
    t.st.border_flg = 0;
    ZoneAnalysis(t);
    ZoneAnalysis(t);
    // Each ZoneAnalysis call adds one chart point, even while ZONEPM is closed.
    EXPECT_EQ(t.st.kdf_pos, 2);
    EXPECT_FALSE(t.ui[ZONEPM::window].shown);  // drawn although ZONEPM is closed
    t.events.fire(MainWindow::zone_diff, Event::Click);
    EXPECT_TRUE(t.ui[ZONEPM::window].shown);
    EXPECT_EQ(t.st.disp_kdf, 1);
    t.events.fire(MainWindow::zone_diff, Event::Click);
    EXPECT_FALSE(t.ui[ZONEPM::window].shown);
    EXPECT_EQ(t.st.disp_kdf, 0);
    // Opening and closing ZONEPM through zone_diff toggles disp_kdf but keeps the chart position.
    EXPECT_EQ(t.st.kdf_pos, 2);
}

TEST(OverlaySwitches, EachMenuCommandTogglesItsFlag) {
    // A bare fixture with no start-up is enough, since only the command handlers are exercised.
    ZoneFixture f;
    TesterState& st = f.t.st;
    struct Case {
        ControlId control;
        std::int16_t* flag;
    } cases[] = {{MainWindow::border, &st.border_flg},
                 {MainWindow::ZONE2, &f.t.zones.zone2_flg},
                 {MainWindow::kidog, &st.KIDOGF}};
    for (const Case& c : cases) {
        const std::int16_t before = *c.flag;
        // fire must report true for each command before its flag is checked.
        ASSERT_TRUE(f.t.events.fire(c.control, Event::Click)) << c.control.name();
        EXPECT_EQ(*c.flag, before == 0 ? 1 : 0) << c.control.name();
        f.t.events.fire(c.control, Event::Click);
        EXPECT_EQ(*c.flag, before) << c.control.name();
    }
    st.disp_gxy = 0;
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        f.t.events.fire(MainWindow::IMG_D_XY, Event::Click);
        seen.push_back(st.disp_gxy);
    }
    // IMG_D_XY cycles the stamp mode 0 → 1 → 2 → 0.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
    st.disp_gxy = 7;  // a settings file may hold anything: the next click ends the stamp
    f.t.events.fire(MainWindow::IMG_D_XY, Event::Click);
    EXPECT_EQ(st.disp_gxy, 0);
}

struct StampTest : ZoneFixture, ::testing::Test {
    StampTest() {
        startUp();
        t.frame.image().fill(Qt::black);
        // A fixed wall clock makes the stamped date and time the same on every run.
        p.clock.wall = QDateTime(QDate(2026, 12, 13), QTime(2, 30, 5));
    }
    const QImage& img() { return t.frame.image(); }
};

TEST_F(StampTest, NegativeYStampsTheSignAndTheAbsoluteValueApart) {
    t.st.disp_gxy = 1;
    t.st.POS_Y_MM = -0.125;
    t.st.POS_X_MM = 1.5;
    PositionStamp(t);
    // Mode 1 prints X on row 220 and Y on row 230. The sign goes at x 280 and the absolute value
    // with three decimals at x 287.
    const QImage want = printed(img().size(), 9,
                                {{{287, 230}, u"0.125"_s},
                                 {{280, 230}, u"-"_s},
                                 {{287, 220}, u"1.500"_s},
                                 {{280, 220}, u"+"_s}},
                                kYellow);
    const QRect right(270, 215, 50, 30);
    EXPECT_EQ(mask(img(), kYellow, right), mask(want, kYellow, right));
}

TEST_F(StampTest, RowsAtTheBottomOrTheTopAndTheWholeDateAtTheLeftEdge) {
    const QLocale locale = QLocale::system();
    // The date and time use the system locale's short formats, so the expected text depends on the
    // machine running the test.
    const QString date = locale.toString(p.clock.wall.date(), QLocale::ShortFormat);
    const QString time = locale.toString(p.clock.wall.time(), QLocale::ShortFormat);
    for (int g : {1, 2}) {
        t.frame.image().fill(Qt::black);
        t.st.disp_gxy = static_cast<std::int16_t>(g);
        PositionStamp(t);
        // Mode 2 puts the rows at the top (1 and 11), while mode 1 puts them at the bottom (220
        // and 230).
        const int row1 = g == 2 ? 11 : 230;
        const int row2 = g == 2 ? 1 : 220;
        const QImage want =
            printed(img().size(), 9, {{{1, row2}, time}, {{1, row1}, date}}, kYellow);
        const QRect left(0, row2, 150, 24);
        EXPECT_EQ(mask(img(), kYellow, left), mask(want, kYellow, left)) << g;
        EXPECT_GT(count(img(), kYellow, left), 0) << g;
        // Nothing is cut: as many dots as time and date printed well inside a
        // wider picture.
        const QImage wide =
            printed(QSize(400, 240), 9, {{{41, row2}, time}, {{41, row1}, date}}, kYellow);
        // The counted box stops short of x 270, which leaves out the position values printed at
        // the right.
        EXPECT_EQ(count(img(), kYellow, QRect(0, 0, 270, 240)),
                  count(wide, kYellow, QRect(0, 0, 400, 240)))
            << g << " " << date.toStdString();
        // Nothing of the stamp at the other end of the image.
        const QRect other = g == 2 ? QRect(0, 200, 320, 40) : QRect(0, 0, 320, 40);
        EXPECT_EQ(count(img(), kYellow, other), 0) << g;
    }
}
