/*
 * GUI tests of the MIRROR dialog as real Qt widgets. WindowManager builds the windows from the
 * tester's controls. The fixture opens the dialog through the M_ZONE click and calls refreshAll to
 * push control state into the widgets. Children are found by object names equal to the control
 * names and are driven with QTest key and mouse events.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/windows/main_window.h"
#include "core/windows/mirror.h"
#include "ui/window_manager.h"
#include "zone_fixture.h"

LYRNEX_TEST_KIND(gui);

using namespace Qt::StringLiterals;

// The MIRROR dialog as the operator sees it, opened from the main window's menu.
struct MirrorWindowTest : ZoneFixture, ::testing::Test {
    // The fixture base is built before this member, so t already exists when the manager takes it.
    WindowManager wm{t};
    MirrorWindowTest() {
        registerWindows(wm);
        startUp();
        t.events.fire(MainWindow::M_ZONE, Event::Click);
        // Run after the click so that the widgets show the opened dialog and its filled fields.
        wm.refreshAll();
    }
    QWidget* dialog() { return wm.window(MIRROR::window); }
    template <typename W>
    W* child(const char* name) {
        // findChild returns nullptr when no child has that name.
        return dialog()->findChild<W*>(QString::fromLatin1(name));
    }
};

TEST_F(MirrorWindowTest, OpensWithValuesAndZoneCountOnTwoLines) {
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_EQ(dialog()->windowTitle(), u"測定ｿﾞｰﾝ"_s);
    EXPECT_EQ(child<QLineEdit>("Text2")->text(), u"140"_s);
    EXPECT_EQ(child<QLabel>("Label6")->text(), u"093.3%"_s);
    EXPECT_EQ(child<QLabel>("Label5")->text(), u"pix半径: 150"_s);
    QLabel* zones = child<QLabel>("Label10");
    const int line = zones->fontMetrics().height();
    // The \r in Label10 has to render as a line break, so the label is at least two text lines
    // tall.
    EXPECT_GE(zones->sizeHint().height(), 2 * line);
}

TEST_F(MirrorWindowTest, TypedCountTooLargeKeepsItOpenThenConfirmCloses) {
    QLineEdit* count = child<QLineEdit>("Text6");
    // Selecting everything first makes the typed keys replace the old text rather than append to
    // it.
    count->selectAll();
    QTest::keyClicks(count, u"15"_s);
    QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
    EXPECT_EQ(p.op.texts(), QStringList{u" 自動測定の測定ゾーン数が最大数を超えています。"_s});
    EXPECT_TRUE(dialog()->isVisible());
    // 14 is exactly the zone count for 140 in steps of 10, so this second confirm is accepted and
    // closes the dialog.
    count->selectAll();
    QTest::keyClicks(count, u"14"_s);
    QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(t.st.n_zone, 14);
}
