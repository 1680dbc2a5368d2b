#include "graphs/knife_graph.h"

#include <gtest/gtest.h>

#include <set>

#include "app/registry.h"
#include "core/scan_table.h"
#include "core/windows/graph.h"
#include "core/windows/main_window.h"
#include "graphs/graph_events.h"
#include "support/fakes.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(220, 0, 0);
const QRgb kGreen = qRgb(0, 220, 0);
const QRgb kBlue = qRgb(0, 0, 220);

// A paraboloid of radius 100 mm and focal length 1000 mm: T_edge = 2.5 mm.
struct GraphTest : ::testing::Test {
    FakePorts p;
    Tester t{p.ports()};

    GraphTest() {
        registerAllEvents(t);
        t.st.PARAB = 10000000;
        t.st.FL = 1000;
        t.st.M_R2 = 200;
        t.st.M_R_P = 150;
        t.st.max_zone = 150;  // r1 = M_R: zone 1 at the edge
        ShowKnifeGraph(t);
    }
    const QImage& image() { return t.graphs.graph.image; }
    void addRecord(double pct, double knifeY) {
        MeasurementRecord& r = t.st.records[++t.st.records.n_kiroku];
        r.zone_pct = pct;
        r.knife_y = knifeY;
    }
    // Rows of a column above the knife graph's x labels holding exactly this colour.
    std::set<int> rowsOf(int col, QRgb colour) {
        std::set<int> rows;
        for (int y = 0; y < 500; ++y)
            if (image().pixel(col, y) == colour) rows.insert(y);
        return rows;
    }
    bool anyNear(QPoint c, QRgb colour) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image().pixel(c.x() + dx, c.y() + dy) == colour) return true;
        return false;
    }
    int count(QRgb colour) {
        int n = 0;
        for (int y = 0; y < image().height(); ++y)
            for (int x = 0; x < image().width(); ++x) n += image().pixel(x, y) == colour;
        return n;
    }
};

TEST_F(GraphTest, TheoreticalCurve_RunsFromPlottedOneAtEdgeToThreeAndAHalfAtCentre) {
    KnifeGraph(t, 0);
    // Knife scale: column = (x + 20) x 2, row = (540 - 40) - 40 y.
    EXPECT_EQ(rowsOf(40, kBlack), std::set<int>{460});   // x = 0, y = 1
    EXPECT_EQ(rowsOf(240, kBlack), std::set<int>{360});  // x = 100, y = 3.5 (label -2.5)
    EXPECT_EQ(count(kRed), 0);                           // no records, no measured points
}

TEST_F(GraphTest, RecordsOutOfZoneOrder_JoinedInTableOrder) {
    addRecord(90, 0);      // zone 1
    addRecord(70, -1.5);   // zone 3
    addRecord(80, -0.25);  // zone 2
    KnifeGraph(t, 2);
    // Knife scale again (KnifeGraph leaves the error scale set).
    GraphPicture knife = t.graphs.graph;
    knife.gy_base = 500;
    knife.gy_scale = 40;
    const double base = 1 + 2.5 - 2.5;  // 1 + T_edge - T1 with r1 = M_R
    auto at = [&](double pct, double y) { return *graphPoint(knife, 100 - pct, base - y); };
    auto mid = [](QPoint a, QPoint b) { return (a + b) / 2; };
    const QPoint z1 = at(90, 0), z3 = at(70, -1.5), z2 = at(80, -0.25);
    EXPECT_TRUE(anyNear(z1, kRed) && anyNear(z2, kRed) && anyNear(z3, kRed));
    EXPECT_TRUE(anyNear(mid(z1, z3), kRed));
    EXPECT_TRUE(anyNear(mid(z3, z2), kRed));
    EXPECT_FALSE(anyNear(mid(z1, z2), kRed));  // a sorted join would pass here
    EXPECT_GT(count(kGreen), 0);
}

TEST_F(GraphTest, FewerThanTwoRecords_NoMeasuredOrErrorCurve_ZeroLineForEveryKind) {
    addRecord(90, 0.1);
    for (int kind : {0, 1, 2}) {
        KnifeGraph(t, kind);
        EXPECT_EQ(count(kRed), 0) << kind;
        EXPECT_EQ(count(kGreen), 0) << kind;
        EXPECT_EQ(image().pixel(100, 540 - 300), kBlue) << kind;
    }
}

TEST_F(GraphTest, PointMapping_RoundsHalvesToEven) {
    GraphPicture g;
    g.gx_off = 20, g.gx_scale = 2, g.gy_base = 500, g.gy_scale = 40;
    EXPECT_EQ(*graphPoint(g, -19.75, 0.0125), QPoint(0, 500));  // 0.5 -> 0, 499.5 -> 500
    EXPECT_EQ(*graphPoint(g, -19.25, 0.0375), QPoint(2, 498));  // 1.5 -> 2, 498.5 -> 498
    g.gy_scale = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(graphPoint(g, 0, 1).has_value());
}

TEST_F(GraphTest, ImpossibleMirror_DrawsGridWithoutCurves) {
    t.st.FL = 0;
    addRecord(90, 0);
    addRecord(80, 0);
    KnifeGraph(t, 2);
    EXPECT_EQ(count(kRed), 0);
    EXPECT_EQ(image().pixel(100, 240), kBlue);
}

TEST_F(GraphTest, Load_FirstDrawingOnFourthTickOfTheDelayTimer) {
    Control& timer = t.ui[graph::Timer1];
    EXPECT_TRUE(t.ui[graph::window].shown);
    EXPECT_EQ(t.ui[graph::window].caption, u"ナイフ位置グラフ"_s);
    EXPECT_TRUE(timer.enabled);
    EXPECT_EQ(timer.value, 600);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(t.events.fire(graph::Timer1, Event::Timer));
    EXPECT_EQ(count(qRgb(255, 255, 255)), 380 * 540);  // still blank
    t.events.fire(graph::Timer1, Event::Timer);
    EXPECT_FALSE(timer.enabled);
    EXPECT_EQ(rowsOf(40, kBlack), std::set<int>{460});
    EXPECT_EQ(count(kBlue), 261);  // kind 0 still draws the error zero line, 40 ... 300

    ShowKnifeGraph(t);  // already loaded: no new load, no redraw
    EXPECT_FALSE(timer.enabled);
}

TEST_F(GraphTest, ScaleButtons_KeepErrorScaleBetween200And1600) {
    struct Step {
        ControlId button;
        double after;
    } steps[] = {{graph::Command4, 200}, {graph::Command4, 200},  {graph::Command5, 400},
                 {graph::Command5, 800}, {graph::Command5, 1600}, {graph::Command5, 1600},
                 {graph::Command4, 800}};
    EXPECT_DOUBLE_EQ(t.graphs.ER_SCL, 400);
    for (const auto& s : steps) {
        ASSERT_TRUE(t.events.fire(s.button, Event::Click));
        EXPECT_DOUBLE_EQ(t.graphs.ER_SCL, s.after) << s.button.name();
    }
    ASSERT_TRUE(t.events.fire(MainWindow::stop, Event::Click));  // reload: scale back to 400
    EXPECT_DOUBLE_EQ(t.graphs.ER_SCL, 400);
    EXPECT_EQ(t.graphs.graph.tick_n, 0);
    EXPECT_TRUE(t.ui[graph::Timer1].enabled);
}

TEST_F(GraphTest, CloseBox_UnloadsAndLosesThePicture) {
    KnifeGraph(t, 0);
    ASSERT_TRUE(t.events.fire(graph::window, Event::Close));
    EXPECT_FALSE(t.ui[graph::window].shown);
    EXPECT_TRUE(image().isNull());
    EXPECT_FALSE(t.ui[graph::Timer1].enabled);
}

}  // namespace

namespace {

// The scale labels never hide what was measured: a record whose square falls
// on a label of the zone scale, the knife scale or the error scale is shown
// whole, and so is the theoretical curve of a conic below 0 where it crosses.
TEST_F(GraphTest, RecordsUnderScaleLabels_SquaresShownWhole) {
    // Knife scale: column = (x + 20) x 2, row = 500 - 40 y, x = 100 - zone %,
    // y = 1 - knife Y here (r1 = M_R). The label "50" of the zone scale
    // starts at column 135 and row 510.
    const struct { double pct, knifeY; } under[] = {{50, 1.3}, {70, 1.32}, {30, 1.28}};
    addRecord(90, 0);
    for (const auto& r : under) addRecord(r.pct, r.knifeY);
    KnifeGraph(t, 0);
    GraphPicture knife = t.graphs.graph;
    knife.gy_base = 500;
    knife.gy_scale = 40;
    for (const auto& r : under) {
        const QPoint c = *graphPoint(knife, 100 - r.pct, 1 - r.knifeY);
        ASSERT_GE(c.y(), 510) << r.pct;  // on the zone labels' line
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                EXPECT_EQ(image().pixel(c.x() + dx, c.y() + dy), kRed) << r.pct;
    }
}

// The error scale's labels at the right: the topmost row (y = 0.6 mm at the
// scale of 400 pixels per mm) is the picture's first row, and its label
// "-0.600" is read whole below it instead of losing its top to the border.
TEST_F(GraphTest, ErrorScale_TopLabelShownWhole) {
    KnifeGraph(t, 1);
    auto darkIn = [&](int top, int bottom) {
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = 280; x < image().width(); ++x) n += qGray(image().pixel(x, y)) < 128;
        return n;
    };
    EXPECT_EQ(darkIn(0, 1), 0);
    EXPECT_GT(darkIn(2, 14), 10);
}

}  // namespace

// The newest sweep: a line through its crossings on the knife graph, drawn
// before the records, which still show over it.
TEST_F(GraphTest, NewestSweep_ALineThroughItsCrossingsUnderTheRecords) {
    const QRgb kScan = qRgb(240, 150, 0);
    ScanTable old, sweep;
    old.rows = {{10, -3.0, 0.001, -100}, {90, -3.0, 0.001, -100}};
    // A perfect paraboloid relative to the edge: T(r) - T(100).
    for (double r = 20; r <= 95; r += 5) sweep.rows.push_back({r, r * r / 4000 - 2.5, 0.001, -100});
    t.st.scans = {old, sweep};
    addRecord(80, 80 * 80 / 4000.0 - 2.5);
    addRecord(60, 60 * 60 / 4000.0 - 2.5);
    KnifeGraph(t, 0);
    // Knife scale again (KnifeGraph leaves the error scale set).
    GraphPicture knife = t.graphs.graph;
    knife.gy_base = 500;
    knife.gy_scale = 40;
    auto at = [&](double pct, double y) { return *graphPoint(knife, 100 - pct, 1 - y); };
    // The sweep lies on the ideal curve: a plotted y of 1 + 2.5 - 2.5 - (T - 2.5).
    EXPECT_TRUE(anyNear(at(50, 50 * 50 / 4000.0 - 2.5), kScan));
    EXPECT_TRUE(anyNear(at(90, 90 * 90 / 4000.0 - 2.5), kScan));
    EXPECT_FALSE(anyNear(at(10, -3.0), kScan)) << "only the newest sweep";
    EXPECT_TRUE(anyNear(at(80, 80 * 80 / 4000.0 - 2.5), kRed)) << "the record still shows";
}
