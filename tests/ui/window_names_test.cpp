#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <QWidget>

#include "core/windows/data.h"
#include "core/windows/xymove.h"
#include "support/fakes.h"
#include "ui/widgets.h"
#include "ui/window_manager.h"

LYRNEX_TEST_KIND(gui);

using namespace Qt::StringLiterals;

namespace {

// Builds the DATA window from the given controls, each a button of its own.
void buildDataFrom(std::initializer_list<ControlId> controls) {
    FakePorts p;
    Tester t(p.ports());
    WindowManager wm(t);
    const std::vector<ControlId> list(controls);
    wm.add(DATA::window, [list](Tester&) {
        auto* w = new QWidget;
        auto* v = new QVBoxLayout(w);
        for (ControlId c : list) v->addWidget(ui::button(c, u"x"_s));
        return w;
    });
    wm.build(DATA::window);
}

}  // namespace

// A layout mistake is a fault of the code: the window stops the program the
// moment it is built, naming the window and the widget, as a control looked
// up in another window's form does.
TEST(WindowNamesDeathTest, TwoWidgetsOfOneNameInAWindowStopTheProgram) {
    EXPECT_DEATH(buildDataFrom({DATA::Close, DATA::ClearRecords, DATA::Close}),
                 "window DATA has two widgets named Command1");
}

// XYMOVE's Command1 (a jog button) spelt into the DATA window would take the
// place of DATA's own Command1 (its close button).
TEST(WindowNamesDeathTest, AWidgetBuiltFromAnotherWindowsControlStopsTheProgram) {
    EXPECT_DEATH(buildDataFrom({XYMOVE::JogXPlus1mm}),
                 "control Command1 of window XYMOVE built in window DATA");
}

TEST(WindowNames, AWindowOfDistinctOwnControlsIsBuilt) {
    FakePorts p;
    Tester t(p.ports());
    WindowManager wm(t);
    wm.add(DATA::window, [](Tester&) {
        auto* w = new QWidget;
        auto* v = new QVBoxLayout(w);
        v->addWidget(ui::button(DATA::Close, u"終了"_s));
        v->addWidget(ui::button(DATA::ClearRecords, u"記録クリア"_s));
        return w;
    });
    QWidget* w = wm.build(DATA::window);
    ASSERT_NE(w, nullptr);
    // The alias names the design's control: the widget carries the design name.
    EXPECT_NE(w->findChild<QWidget*>(u"Command1"_s), nullptr);
    EXPECT_EQ(w->findChild<QWidget*>(u"Close"_s), nullptr);
}
