// The move scenarios against the fake line: the bytes each operator action
// sends, the position model and the read-outs, without a pseudo-terminal.
#include "move_scenarios.h"

#include <gtest/gtest.h>

#include "app/registry.h"
#include "core/windows/main_window.h"
#include "support/fake_serial.h"
#include "support/fakes.h"

LYRNEX_TEST_KIND(unit);

namespace {

// A new tester with every handler, the default drive and the port opened,
// on a fake line of its own.
struct FakeLineRig {
    FakePorts p;
    FakeSerialLine line;
    FakeSerialPortFactory factory{line};
    Tester t{ports()};

    FakeLineRig() {
        registerAllEvents(t);
        t.st.COM_INIT = 1;
        MOT_CALC(t);
        G_RES(t);
    }
    Ports ports() {
        Ports r = p.ports();
        r.serial = &factory;
        return r;
    }
};

}  // namespace

TEST(MoveScenarios, EachScenario_SendsItsBytesAndEndsWhereTheModelSays) {
    for (const MoveScenario& s : moveScenarios()) {
        SCOPED_TRACE(s.name);
        FakeLineRig rig;
        Tester& t = rig.t;
        if (s.setup) s.setup(t);
        for (std::size_t i = 0; i < s.steps.size(); ++i) {
            s.steps[i].action(t);
            EXPECT_EQ(rig.line.written(), s.steps[i].receivedSoFar) << "step " << i;
            EXPECT_EQ(t.st.tout_flg, 0) << "step " << i;
            EXPECT_EQ(t.st.open_er, 0) << "step " << i;
        }
        EXPECT_EQ(t.stage.POS_X_PLS, s.x);
        EXPECT_EQ(t.stage.POS_Y_PLS, s.y);
        if (!s.label18.isEmpty()) EXPECT_EQ(t.ui[MainWindow::Label18].text, s.label18);
        if (!s.label17.isEmpty()) EXPECT_EQ(t.ui[MainWindow::Label17].text, s.label17);
        EXPECT_EQ(rig.p.op.texts(), s.messages);
    }
}
