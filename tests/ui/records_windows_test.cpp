/*
 * Drives the record windows by real clicks on widgets the window manager builds over fake ports.
 * The fixture registers every event handler and window, builds the main window and refreshes it
 * once, so each test starts from the main form. click() presses a control by its design name in
 * the window that owns it. The tests check that the listing grows by a line per record, that the
 * stop button opens a knife graph whose buttons scale and draw, and that the close box asks before
 * ending with unsaved records.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "app/registry.h"
#include "core/windows/data.h"
#include "core/windows/graph.h"
#include "core/windows/main_window.h"
#include "graphs/graph_events.h"
#include "support/fakes.h"
#include "ui/window_manager.h"

LYRNEX_TEST_KIND(gui);

using namespace Qt::StringLiterals;

namespace {

struct RecordWindowsTest : ::testing::Test {
    FakePorts p;
    Tester t{p.ports()};
    WindowManager wm{t};

    RecordWindowsTest() {
        registerAllEvents(t);
        registerWindows(wm);
        wm.build(MainWindow::window);
        wm.refreshAll();
    }
    // Searches only the control's own window, so a widget of the same name in another window never
    // matches. The enabled assertion keeps a click on a disabled button from passing silently.
    void click(ControlId control) {
        const char* name = control.name();
        auto* b = wm.window(*control.window)->findChild<QPushButton*>(QString::fromUtf8(name));
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

TEST_F(RecordWindowsTest, Kiroku_OpensListingInFixedPitchIpaGothic_OneLinePerRecord) {
    click(MainWindow::KIROKU);
    QWidget* data = wm.window(DATA::window);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->isVisible());
    EXPECT_EQ(data->windowTitle(), u"ｿﾞｰﾝ測定結果"_s);
    auto* label = data->findChild<QLabel*>(u"Label1"_s);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(QFontInfo(label->font()).family(), u"IPAGothic"_s);
    const int oneRecord = label->sizeHint().height();
    // The first click added one record and this adds another, so the label's height hint should
    // grow by exactly one line spacing of its font.
    click(MainWindow::KIROKU);
    EXPECT_EQ(label->sizeHint().height() - oneRecord, QFontMetrics(label->font()).lineSpacing());

    click(DATA::Command1);
    EXPECT_FALSE(data->isVisible());
}

TEST_F(RecordWindowsTest, StopButton_OpensGraphWhoseButtonsDraw) {
    click(MainWindow::stop);
    QWidget* graph = wm.window(graph::window);
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(graph->isVisible());
    EXPECT_EQ(graph->windowTitle(), u"ナイフ位置グラフ"_s);
    auto* timer = graph->findChild<QTimer*>(u"Timer1"_s);
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 600);
    QWidget* picture = graph->findChild<QWidget*>(u"Picture1"_s);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(380, 540));

    t.st.M_R2 = 200;
    t.st.M_R_P = 150;
    t.st.max_zone = 140;
    // Nulls of a paraboloid a little under-corrected: ideal (r^2 - r1^2) / 4000.
    const double knifeY[] = {0, -0.573, -1.058, -1.452, -1.755, -1.968};
    // Records six zones, 1 to 6, with pos_zone_p stepping down 140, 120 and so on to 40 (i = 5
    // gives 140 − 100), each at its knifeY reading. Firing Click directly records without
    // click()'s enabled check.
    for (int i = 0; i < 6; ++i) {
        t.st.pos_zone = static_cast<std::int16_t>(i + 1);
        t.st.pos_zone_p = static_cast<std::int16_t>(140 - 20 * i);
        t.st.POS_Y_MM = knifeY[i];
        t.events.fire(MainWindow::KIROKU, Event::Click);
    }
    // Command5 is expected to set the error scale to 800 before Command3 draws with it.
    click(graph::Command5);
    EXPECT_DOUBLE_EQ(t.graphs.ER_SCL, 800);
    click(graph::Command3);
    // Drawn over the blank load picture: the measured curve is in it.
    EXPECT_TRUE(t.graphs.graph.image.pixelColor(40, 460) != QColor(Qt::white));

    // Windows are grabbed only when this variable names a folder, so by default the test writes no
    // files.
    if (const char* dir = std::getenv("LYRNEX_SNAPSHOT_DIR")) {
        QDir().mkpath(QString::fromUtf8(dir));
        graph->grab().save(QString::fromUtf8(dir) + u"/graph_window.png"_s);
        wm.window(DATA::window)->grab().save(QString::fromUtf8(dir) + u"/data_window.png"_s);
    }
}

}  // namespace

// The main window's close box with records no file holds: answered No, the
// window stays open and the program goes on; answered Yes, it ends.
TEST_F(RecordWindowsTest, CloseBoxWithUnsavedRecords_NoKeepsTheWindowOpen) {
    QWidget* main = wm.window(MainWindow::window);
    ASSERT_NE(main, nullptr);
    t.ui[MainWindow::window].shown = true;  // as start-up shows it
    wm.refreshAll();
    ASSERT_TRUE(main->isVisible());
    click(MainWindow::KIROKU);
    // The fake operator answers the question with No, so close() is refused and quitRequested
    // stays false. The second close answers Yes and ends the program.
    p.op.answers = {false};
    EXPECT_FALSE(main->close());
    wm.refreshAll();
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(t.quitRequested);
    p.op.answers = {true};
    EXPECT_TRUE(main->close());
    EXPECT_TRUE(t.quitRequested);
}
