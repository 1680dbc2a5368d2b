// The configuration dialogs and the step-out check as the operator sees them:
// real windows, offscreen, opened from the menu and clicked by name.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "app/registry.h"
#include "core/windows/accel.h"
#include "core/windows/cmdsend.h"
#include "core/windows/main_window.h"
#include "core/windows/minmax.h"
#include "core/windows/workinf.h"
#include "stage/drive_geometry.h"
#include "support/fakes.h"
#include "ui/window_manager.h"

LYRNEX_TEST_KIND(gui);

using namespace Qt::StringLiterals;

namespace {

// Members are built in order p, t, wm, and the window manager needs t. The constructor sets
// test_mode so that commands are only recorded in history, then builds and shows the main window
// so menu actions exist.
class ConfigWindows : public ::testing::Test {
protected:
    ConfigWindows() : t(p.ports()), wm(t) {
        registerAllEvents(t);
        t.st.test_mode = 1;  // the history shows what would be sent
        MOT_CALC(t);
        registerWindows(wm);
        main = wm.build(MainWindow::window);
        t.main().shown = true;
        wm.refreshAll();
    }
    // Returns nullptr when the menu action is missing or disabled. Otherwise it triggers the
    // action and lays the window out, with adjustSize and processEvents, so that size checks see
    // real geometry.
    QWidget* open(const char* menuItem, const WindowDecl& form) {
        auto* a = main->findChild<QAction*>(QString::fromUtf8(menuItem));
        if (!a || !a->isEnabled()) return nullptr;
        a->trigger();
        QWidget* w = wm.window(form);
        if (w) {
            w->adjustSize();
            QApplication::processEvents();
        }
        return w;
    }
    template <typename W>
    W* find(QWidget* w, const char* name) {
        return w->findChild<W*>(QString::fromUtf8(name));
    }
    // The slot at hist_pos is the most recent command recorded.
    QString lastCommand() const { return t.link.CMD_HIST[std::size_t(t.link.hist_pos)]; }

    FakePorts p;
    Tester t;
    WindowManager wm;
    QWidget* main = nullptr;
};

}  // namespace

TEST_F(ConfigWindows, EachDialogOpensFromItsMenuWithEveryControlAndReadableNotes) {
    const struct {
        const char* item;
        const WindowDecl* form;
        const char* caption;
        std::vector<const char*> controls;
        std::vector<const char*> notes;  // labels of several sentences
        const char* sentence;            // one of them, shown on a line of its own
    } dialogs[] = {
        {"MOT_MINMAX",
         &MINMAX::window,
         "モーター速度",
         {"Text1", "Text2", "Text3", "Text4", "Check1", "Check2", "Check3", "Command1", "Command2"},
         {"Label5", "Label6"},
         "ゼロの場合コマンドは送信されません。"},
        {"MOT_ACCEL",
         &ACCEL::window,
         "加速データ",
         {"Text1", "Text2", "Check1", "Check2", "Command1", "Command2", "Command3", "Label1",
          "Label3", "Label5"},
         {"Label2", "Label4"},
         "マイコンソフトは、Ver 2.0 以降が必要です。"},
        {"CMDSEND_EX",
         &CMDSEND::window,
         "任意コマンド送信",
         {"Text1", "Text2", "Text3", "Command1", "Command2", "Command3", "Label1", "Label3"},
         {"Label2", "Label4"},
         "設定を誤ると制御回路が破壊される場合があります。"},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.form->name);
        QWidget* w = open(d.item, *d.form);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(d.caption));
        for (const char* c : d.controls) EXPECT_NE(find<QWidget>(w, c), nullptr) << c;
        bool found = false;
        for (const char* n : d.notes) {
            auto* l = find<QLabel>(w, n);
            ASSERT_NE(l, nullptr) << n;
            // The label shows exactly the text held in the UI model for that control.
            EXPECT_EQ(l->text(),
                      t.ui[*d.form][t.ui[*d.form].control(QString::fromUtf8(n)).value()].text);
            EXPECT_TRUE(l->wordWrap());
            // Every wrapped line of the note fits in the height it was given.
            EXPECT_GE(l->height(), l->heightForWidth(l->width())) << n;
            // The sentence must match one whole line of the note after splitting on line breaks.
            found = found || l->text().split(u'\n').contains(QString::fromUtf8(d.sentence));
        }
        EXPECT_TRUE(found);
        // The internal-data window opens beside every one of them.
        ASSERT_NE(wm.window(WORKINF::window), nullptr);
        EXPECT_TRUE(wm.window(WORKINF::window)->isVisible());
    }
}

TEST_F(ConfigWindows, AccelCheckShowsTheReportOnFiveLines_SpeedChangeFromTheButton) {
    QWidget* accel = open("MOT_ACCEL", ACCEL::window);
    ASSERT_NE(accel, nullptr);
    auto* table = find<QLineEdit>(accel, "Text1");
    table->setFocus();
    // Typed key by key, so the line edit's own change handling runs.
    QTest::keyClicks(table, u"100/090/080/060/"_s);
    QTest::mouseClick(find<QPushButton>(accel, "Command1"), Qt::LeftButton);
    auto* report = find<QLabel>(accel, "Label3");
    // Five lines, each CR LF breaking the line once.
    EXPECT_EQ(report->text().count(u"\r\n"_s), 4);
    const int line = report->fontMetrics().lineSpacing();
    EXPECT_GE(report->height(), 5 * line);
    // The upper bound allows the frame and 8 pixels of slack, but not a sixth line.
    EXPECT_LT(report->height(), 6 * line + 2 * report->frameWidth() + 8);
    // The longest line, the X speeds, fits.
    EXPECT_GE(report->contentsRect().width(),
              report->fontMetrics().horizontalAdvance(u" Ｘ　：　105 095 085 065 "_s));

    QWidget* minmax = open("MOT_MINMAX", MINMAX::window);
    ASSERT_NE(minmax, nullptr);
    // MINMAX Check2 and ACCEL Check1 share BRAK, so the click shows up in both dialogs.
    QTest::mouseClick(find<QCheckBox>(minmax, "Check2"), Qt::LeftButton);
    EXPECT_EQ(t.st.BRAK, 1);
    EXPECT_TRUE(find<QCheckBox>(accel, "Check1")->isChecked());
    QTest::mouseClick(find<QPushButton>(minmax, "Command1"), Qt::LeftButton);
    // With BRAK set, the brake command is the last one Command1 records.
    EXPECT_EQ(lastCommand(), u"C13AC1E"_s);
    QTest::mouseClick(find<QPushButton>(minmax, "Command2"), Qt::LeftButton);
    EXPECT_FALSE(minmax->isVisible());
}

// The real Timer3 makes one move per tick and stops itself at the count.
TEST_F(ConfigWindows, StepOutButton_TimerMovesThreeTimesThenStops) {
    const char* boxes[][2] = {{"Text5", "FX"}, {"Text6", "10"}, {"Text7", "3"}, {"Text8", "5"}};
    for (const auto& b : boxes) {
        auto* e = find<QLineEdit>(main, b[0]);
        ASSERT_NE(e, nullptr);
        // Selecting first makes the typed text replace what the box held.
        e->selectAll();
        QTest::keyClicks(e, QString::fromUtf8(b[1]));
    }
    auto* button = find<QPushButton>(main, "Command1");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), u"脱調チェック"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    auto* timer = main->findChild<QTimer*>(u"Timer3"_s);
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    // The expected interval, 5, matches the value typed into Text8.
    EXPECT_EQ(timer->interval(), 5);
    QElapsedTimer clock;
    // The 5-second limit keeps a timer that never stops from hanging the test.
    clock.start();
    while (timer->isActive() && clock.elapsed() < 5000) QTest::qWait(10);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(find<QLabel>(main, "Label18")->text(), u"0.030mm"_s);
    // The count typed into Text7 was 3, and exactly three moves were made.
    EXPECT_EQ(t.stage.so_count, 3);
}
