/*
 * Tests the work-information window that the window manager builds over fake ports. The main
 * window's menu action opens it, its four captions use a fixed-pitch font, and its hide button
 * closes it and clears the tester's WORK_INF_FLG. A second test checks that key presses made in
 * that window reach the main window, seen through an event filter installed there.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include "app/registry.h"
#include "core/windows/main_window.h"
#include "core/windows/workinf.h"
#include "support/fakes.h"
#include "ui/window_manager.h"

LYRNEX_TEST_KIND(gui);

using namespace Qt::StringLiterals;

namespace {

class KeyRecorder : public QObject {
public:
    std::vector<int> keys;
    Qt::KeyboardModifiers firstModifiers;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Control's own press is skipped, so keys holds only the clicked keys and
            // firstModifiers comes from the first of them.
            if (k->key() == Qt::Key_Control) return false;
            if (keys.empty()) firstModifiers = k->modifiers();
            keys.push_back(k->key());
        }
        // Returning false lets every event go on to the main window as usual.
        return false;
    }
};

struct Windows {
    FakePorts p;
    Tester t{p.ports()};
    WindowManager wm{t};
    QWidget* main = nullptr;

    Windows() {
        registerAllEvents(t);
        registerWindows(wm);
        main = wm.build(MainWindow::window);
        t.main().shown = true;
        wm.refreshAll();
    }
    // Menu actions are found among the main window's children by object name.
    void menu(const char* name) { main->findChild<QAction*>(QString::fromUtf8(name))->trigger(); }
    QWidget* workInfo() const { return wm.window(WORKINF::window); }
};

}  // namespace

TEST(WorkInfoWindow, MenuOpensFourFixedPitchPanelsAndHideButtonCloses) {
    Windows w;
    w.menu("WORK_INF_DISP");
    QWidget* wi = w.workInfo();
    ASSERT_NE(wi, nullptr);
    EXPECT_TRUE(wi->isVisible());
    EXPECT_EQ(wi->windowTitle(), u"内部データ表示"_s);
    const QStringList captions = {u"内部データ"_s, u"送受信情報"_s, u"履歴"_s, u"ｴｺｰ"_s};
    for (int i = 0; i < 4; ++i) {
        auto* l = wi->findChild<QLabel*>(u"Label%1"_s.arg(i + 1));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->text(), captions[i]);
        EXPECT_EQ(l->font().family(), u"IPAGothic"_s);
        EXPECT_TRUE(l->font().fixedPitch());
    }
    auto* hide = wi->findChild<QPushButton*>(u"Command1"_s);
    ASSERT_NE(hide, nullptr);
    EXPECT_EQ(hide->text(), u"非表示"_s);
    QTest::mouseClick(hide, Qt::LeftButton);
    EXPECT_FALSE(wi->isVisible());
    EXPECT_EQ(w.t.st.WORK_INF_FLG, 0);
}

TEST(WorkInfoWindow, KeyPressesGoToTheMainWindow) {
    Windows w;
    w.menu("WORK_INF_DISP");
    QWidget* wi = w.workInfo();
    ASSERT_NE(wi, nullptr);
    KeyRecorder rec;
    w.main->installEventFilter(&rec);
    // The first key goes to the hide button with Control held, the second to the window itself;
    // the filter must see both, in that order.
    QTest::keyClick(wi->findChild<QPushButton*>(u"Command1"_s), Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(wi, Qt::Key_Up);
    ASSERT_EQ(rec.keys, (std::vector<int>{Qt::Key_Left, Qt::Key_Up}));
    EXPECT_EQ(rec.firstModifiers, Qt::ControlModifier);
    EXPECT_TRUE(wi->isVisible()) << "the key did not reach the button";
}
