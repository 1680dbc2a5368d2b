/*
 * Tests the record table behind the main window's record buttons: a press stores the zone, knife
 * position and luminances of the moment into slots 1 to 160, cancel and clear lower only the
 * count, and the DATA window lists the table in fixed columns. The fixture gives the raw and
 * filtered luminances different values, so each test can tell which set DFCHK put into a record.
 * The later tests check the questions asked before unsaved records are dropped, and that a drawn
 * knife graph is redrawn when the table is cleared.
 */
#include "measure/records.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/registry.h"
#include "core/windows/data.h"
#include "core/windows/graph.h"
#include "core/windows/main_window.h"
#include "graphs/graph_events.h"
#include "graphs/knife_graph.h"
#include "measure/record_listing.h"
#include "support/fakes.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

// Each listing line, the header included, ends in a lone carriage return, so an empty table lists
// as this header alone and n records give n + 1 returns.
const QString kHeader =
    u"NO    Z   PIX  R:mm   %      X      Y      C     L     R   ERR "_s + QChar(13);

struct RecordsTest : ::testing::Test {
    FakePorts p;
    Tester t{p.ports()};

    RecordsTest() {
        registerAllEvents(t);
        // With pos_zone_p 120 against M_R_P 150, a record's zone_pct comes out as 80.
        t.st.M_R2 = 200;
        t.st.M_R_P = 150;
        t.st.pos_zone = 2;
        t.st.pos_zone_p = 120;
        t.st.lum_c = 90;
        // Raw luminances differ from the filtered ones below (10/20/10 against 11/21/10.5), so a
        // record shows which set it took.
        t.st.lum_l = 10, t.st.lum_r = 20, t.st.lum_d = 10;
        t.st.lum_fl = 11, t.st.lum_fr = 21, t.st.lum_fd = 10.5;
    }
    void press(ControlId control) {
        ASSERT_TRUE(t.events.fire(control, Event::Click))
            << control.window->name << " " << control.name();
    }
    const MeasurementRecord& rec(int i) { return t.st.records[i]; }
    QString listing() { return t.ui[DATA::Label1].text; }
};

TEST_F(RecordsTest, Kiroku_TakesZoneKnifeAndLuminancesOfTheMoment_FilterChosenByDfchk) {
    t.st.POS_X_MM = 0.25;
    t.st.POS_Y_MM = -0.5;
    t.st.DFCHK = 1;
    press(MainWindow::KIROKU);

    // DFCHK 0 must take the raw luminances; DFCHK 1 took the filtered ones for record 1.
    t.st.DFCHK = 0;
    t.st.pos_zone_p = 111;  // band moved by hand: radius changes, zone number stays
    t.st.lum_c = 95;
    press(MainWindow::KIROKU);

    ASSERT_EQ(t.st.records.n_kiroku, 2);
    EXPECT_EQ(rec(1).zone_no, 2);
    EXPECT_EQ(rec(1).zone_pix, 120);
    EXPECT_DOUBLE_EQ(rec(1).zone_pct, 80.0);
    EXPECT_DOUBLE_EQ(rec(1).zone_mm, 80.0);
    EXPECT_DOUBLE_EQ(rec(1).knife_x, 0.25);
    EXPECT_DOUBLE_EQ(rec(1).knife_y, -0.5);
    EXPECT_DOUBLE_EQ(rec(1).lum_centre, 90);
    EXPECT_DOUBLE_EQ(rec(1).lum_left, 11);
    EXPECT_DOUBLE_EQ(rec(1).lum_right, 21);
    EXPECT_DOUBLE_EQ(rec(1).lum_diff, 10.5);

    EXPECT_EQ(rec(2).zone_no, 2);
    EXPECT_EQ(rec(2).zone_pix, 111);
    EXPECT_DOUBLE_EQ(rec(2).lum_centre, 95);
    EXPECT_DOUBLE_EQ(rec(2).lum_left, 10);
    EXPECT_DOUBLE_EQ(rec(2).lum_right, 20);
    EXPECT_DOUBLE_EQ(rec(2).lum_diff, 10);

    EXPECT_TRUE(t.ui[DATA::window].shown);
    EXPECT_EQ(t.ui[DATA::window].caption, u"ｿﾞｰﾝ測定結果"_s);
    // Header plus two rows: three carriage returns.
    EXPECT_EQ(listing().count(QChar(13)), 3);
}

TEST_F(RecordsTest, Kiroku_161stRecord_ShowsOverflowAndChangesNothing) {
    // Fills all 160 slots, with slot i holding knife_y i - 1 so that record 160 holds 159.
    for (int i = 0; i < 160; ++i) {
        t.st.POS_Y_MM = i;
        EXPECT_TRUE(KIROKU_Click(t));
    }
    const QString before = listing();
    t.ui[DATA::window].shown = false;
    t.st.POS_Y_MM = 999;
    // Nothing has been shown yet, so the only message after the next press must be the overflow
    // one.
    EXPECT_TRUE(p.op.shown.empty());

    press(MainWindow::KIROKU);

    EXPECT_EQ(p.op.texts(), QStringList{u" 記録数オーバー（１６０個）"_s});
    EXPECT_EQ(t.st.records.n_kiroku, 160);
    EXPECT_DOUBLE_EQ(rec(160).knife_y, 159);
    EXPECT_DOUBLE_EQ(rec(0).knife_y, 0);  // slot 0 is never used
    // The overflow neither rewrites the listing nor shows its window again.
    EXPECT_EQ(listing(), before);
    EXPECT_FALSE(t.ui[DATA::window].shown);
}

TEST_F(RecordsTest, CancelAndClear_LowerTheCountOnly_NextRecordOverwritesTheSlot) {
    t.st.POS_Y_MM = 1.5;
    press(MainWindow::KIROKU);
    // Cancel drops only the count; slot 1's data stays until the next record overwrites it.
    press(MainWindow::KIROKU_CAN);
    EXPECT_EQ(t.st.records.n_kiroku, 0);
    EXPECT_DOUBLE_EQ(rec(1).knife_y, 1.5);
    EXPECT_EQ(listing(), kHeader);

    press(MainWindow::KIROKU_CAN);  // on an empty table: still shows the listing
    EXPECT_EQ(t.st.records.n_kiroku, 0);

    t.st.POS_Y_MM = 2.5;
    press(MainWindow::KIROKU);
    // The second press fills slot 2 with the same 2.5, which the clear below must leave in place.
    press(MainWindow::KIROKU);
    EXPECT_DOUBLE_EQ(rec(1).knife_y, 2.5);

    press(MainWindow::KIROKU_RES);
    EXPECT_EQ(t.st.records.n_kiroku, 0);
    EXPECT_DOUBLE_EQ(rec(2).knife_y, 2.5);
    press(MainWindow::KIROKU);
    press(DATA::Command2);  // 記録クリア of the listing window
    EXPECT_EQ(t.st.records.n_kiroku, 0);
    EXPECT_EQ(listing(), kHeader);

    // Only ResetRecordTable zeroes the slots themselves.
    ResetRecordTable(t);
    EXPECT_DOUBLE_EQ(rec(1).knife_y, 0);
}

TEST_F(RecordsTest, Listing_KeepsTwoDecimalsOfYThreeOfXAndPadsNegatives) {
    RecordTable table;
    table.n_kiroku = 2;
    // Fields in column order: zone, pixel, %, mm, X, Y, C, L, R, ERR.
    table[1] = {1, 89, 95.24, 63.45, 0.5, -0.123, 90.5, 12.4, 9.6, -12.4};
    table[2] = {12, 130, 100, 150.06, -1.2345, 12.345, 159.4, 0, 0.49, 2.5};
    const QString cr(QChar(13));
    // Halves round away from zero here: C 90.5 lists as 091, ERR 2.5 as 003 and X -1.2345 as
    // -1.235.
    EXPECT_EQ(RecordZoneListing(table),
              kHeader + u"001   01  089  063.5  95.2  0.500  -0.12  091  012  010  -012"_s + cr +
                  u"002   12  130  150.1  100.0  -1.235  12.35  159  000  000  003"_s + cr);
}

TEST_F(RecordsTest, ZoneDispaa_ShowsListing_Command1ClosesItAndKeepsTheTable) {
    press(MainWindow::KIROKU);
    t.ui[DATA::window].shown = false;
    press(MainWindow::ZONE_DISPAA);
    EXPECT_TRUE(t.ui[DATA::window].shown);
    EXPECT_TRUE(listing().startsWith(kHeader + u"001   02  120"_s));
    // Closing the listing hides its window but keeps every record.
    press(DATA::Command1);
    EXPECT_FALSE(t.ui[DATA::window].shown);
    EXPECT_EQ(t.st.records.n_kiroku, 1);
}

}  // namespace

// Records that no LIST file or workbook holds are not lost without a question:
// 記録クリア and the main window's close ask, No keeps everything. Once the
// LIST holds them nothing is asked; a record taken after that is unsaved again.
TEST_F(RecordsTest, UnsavedRecords_ClearAndCloseAskFirst_NoKeepsThem) {
    QTemporaryDir dir;
    t.st.program_folder = dir.path();
    t.main()[MainWindow::Text1].text = dir.filePath(u"m"_s);
    t.ui[MainWindow::window].shown = true;
    press(MainWindow::KIROKU);
    press(MainWindow::KIROKU);

    struct Case {
        ControlId control;  // a click, or the main window's close box when null
        const char* question;
    } cases[] = {
        {MainWindow::KIROKU_RES, kUnsavedClearQuestion},
        {DATA::Command2, kUnsavedClearQuestion},
        {ControlId{}, kUnsavedEndQuestion},
    };
    for (const Case& c : cases) {
        p.op.shown.clear();
        // A single No answers the one question each case must ask.
        p.op.answers = {false};
        if (c.control.window)
            press(c.control);
        else
            t.events.fire(MainWindow::window, Event::Close);
        // The question carries the count of unsaved records, 2 here.
        ASSERT_EQ(p.op.texts(), QStringList{QString::fromUtf8(c.question).arg(2)});
        EXPECT_EQ(t.st.records.n_kiroku, 2);
        EXPECT_FALSE(t.quitRequested);
        EXPECT_TRUE(t.ui[MainWindow::window].shown);
    }
    // 終了 asks its own question first, then about the records.
    p.op.shown.clear();
    // Yes to the quit question, then No to the one about records, so the program stays open.
    p.op.answers = {true, false};
    press(MainWindow::END_PGM);
    EXPECT_EQ(p.op.texts().size(), 2);
    EXPECT_FALSE(t.quitRequested);

    // Once the LIST file is written the records count as saved, so cancel and clear go ahead
    // without asking.
    press(MainWindow::SAVE_LIST);
    p.op.shown.clear();
    press(MainWindow::KIROKU_CAN);
    press(MainWindow::KIROKU_RES);
    EXPECT_TRUE(p.op.texts().isEmpty());
    EXPECT_EQ(t.st.records.n_kiroku, 0);

    // A record taken after the save is unsaved again: the close asks with a count of 1, and Yes
    // lets the program quit.
    press(MainWindow::KIROKU);
    p.op.answers = {true};
    t.events.fire(MainWindow::window, Event::Close);
    EXPECT_EQ(p.op.texts(), QStringList{QString::fromUtf8(kUnsavedEndQuestion).arg(1)});
    EXPECT_TRUE(t.quitRequested);
}

// The knife graph, once drawn, follows the table: after a clear it shows no
// record, as a graph drawn anew on the empty table does.
TEST_F(RecordsTest, Clear_KnifeGraphFollows) {
    t.st.FL = 1000;
    press(MainWindow::KIROKU);
    t.st.pos_zone_p = 60;
    t.st.POS_Y_MM = -0.4;
    press(MainWindow::KIROKU);
    ShowKnifeGraph(t);
    for (int i = 0; i < 4; ++i) t.events.fire(graph::Timer1, Event::Timer);
    // The image is copied so that the redraw on clear cannot change what it is compared with.
    const QImage withRecords = t.graphs.graph.image.copy();

    press(MainWindow::KIROKU_RES);
    const QImage afterClear = t.graphs.graph.image.copy();
    EXPECT_NE(afterClear, withRecords);
    // A graph drawn anew on the empty table must give the same image as the one redrawn by the
    // clear.
    KnifeGraph(t, 0);
    EXPECT_EQ(afterClear, t.graphs.graph.image);
}
