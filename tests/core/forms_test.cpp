#include <gtest/gtest.h>

#include "core/controls.h"
#include "core/windows/all_windows.h"
#include "core/windows/autog.h"
#include "core/windows/main_window.h"
#include "core/windows/xymove.h"
#include "support/fakes.h"

LYRNEX_TEST_KIND(unit);

TEST(ScrollBar, ChangeFiresOnlyWhenTheValueMoves) {
    FakePorts p;
    Tester t(p.ports());
    int changes = 0;
    t.events.on(MainWindow::Rad, Event::Change, [&] { ++changes; });
    setScrollRange(t, MainWindow::Rad, 0, 160);
    EXPECT_EQ(changes, 0);
    setScrollValue(t, MainWindow::Rad, 150);
    setScrollValue(t, MainWindow::Rad, 150);
    EXPECT_EQ(changes, 1);
    setScrollValue(t, MainWindow::Rad, 500);  // clamped to the maximum
    EXPECT_EQ(t.ui[MainWindow::Rad].value, 160);
    setScrollRange(t, MainWindow::Rad, 0, 100);  // a lower maximum pulls the value with it
    EXPECT_EQ(t.ui[MainWindow::Rad].value, 100);
    EXPECT_EQ(changes, 3);
}

TEST(Forms, EveryDeclaredWindowHasItsFormWithItsControlsFindableByName) {
    FakePorts p;
    Tester t(p.ports());
    for (const WindowDecl* w : declaredWindows()) {
        Form* f = t.ui.find(QString::fromLatin1(w->name));
        ASSERT_NE(f, nullptr) << w->name;
        for (int i = 0; i < w->count; ++i) {
            const auto id = f->control(QString::fromLatin1(w->controls[i]));
            ASSERT_TRUE(id.has_value()) << w->name << " " << w->controls[i];
            EXPECT_EQ(*id, (ControlId{w, i}));
        }
    }
    EXPECT_FALSE(t.main().control(u"NoSuchControl").has_value());
    EXPECT_EQ(t.ui.find(u"NOSUCHWINDOW"), nullptr);
}

TEST(Forms, OnlyTheCoresOwnAccessCountsAsTouched) {
    FakePorts p;
    Tester t(p.ports());
    const Tester& view = t;
    EXPECT_FALSE(t.main().touched(MainWindow::Check3));
    (void)view.ui[MainWindow::Check3].checked;  // a look without the intent to change
    EXPECT_FALSE(t.main().touched(MainWindow::Check3));
    t.ui[MainWindow::Check3].checked = 1;
    EXPECT_TRUE(t.main().touched(MainWindow::Check3));
}

// The core starts with what the operator finds in a new main window, whether
// or not a window is ever built: the frame loop's zone analysis is on.
TEST(Forms, StartValuesAreTheCoresOwn) {
    FakePorts p;
    Tester t(p.ports());
    EXPECT_EQ(t.ui[MainWindow::Check1].checked, 1);
    EXPECT_EQ(t.ui[MainWindow::Text5].text, u"FX");
    EXPECT_EQ(t.ui[MainWindow::Text8].text, u"200");
    EXPECT_FALSE(t.ui[MainWindow::Label13].visible);
    EXPECT_TRUE(t.main().touched(MainWindow::Check1));
}

TEST(FormsDeathTest, AControlLookedUpInAnotherWindowStopsTheProgram) {
    FakePorts p;
    Tester t(p.ports());
    EXPECT_DEATH((void)t.ui[XYMOVE::window][MainWindow::Rad], "Rad of window MainWindow");
}

// A readable alias is the design's control under a second name: the same
// ControlId, the design name as its objectName (what the binder and the saved
// files know), and no control of its own.
TEST(ControlAliases, AnAliasIsTheDesignsControlItself) {
    static_assert(MainWindow::GoSign == MainWindow::Label47);
    FakePorts p;
    Tester t(p.ports());
    const struct {
        ControlId alias;
        ControlId design;
        const char* designName;
        const char16_t* aliasName;
    } cases[] = {
        {MainWindow::GoSign, MainWindow::Label47, "Label47", u"GoSign"},
        {MainWindow::FrameTimer, MainWindow::Timer1, "Timer1", u"FrameTimer"},
        {MainWindow::Record, MainWindow::KIROKU, "KIROKU", u"Record"},
        {MainWindow::StepOutTimer, MainWindow::Timer3, "Timer3", u"StepOutTimer"},
        {XYMOVE::Record, XYMOVE::Command18, "Command18", u"Record"},
        {AUTOG::Stop, AUTOG::Command8, "Command8", u"Stop"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.alias, c.design) << c.designName;
        EXPECT_STREQ(c.alias.name(), c.designName);
        const Form& f = t.ui[*c.design.window];
        EXPECT_EQ(f.control(QString::fromUtf8(c.designName)), c.design);
        EXPECT_FALSE(f.control(QStringView(c.aliasName)).has_value()) << c.designName;
    }
    // Every control of a window once, in the order declared.
    EXPECT_EQ(static_cast<int>(std::size(MainWindow::kAll)), MainWindow::window.count);
    for (int i = 0; i < MainWindow::window.count; ++i) EXPECT_EQ(MainWindow::kAll[i].index, i);
}
