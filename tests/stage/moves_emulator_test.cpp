// Moves as the stage controller receives them: every test talks to the board
// emulator over a real pseudo-terminal, with communication on (test mode 0),
// and compares the bytes the board received and the position it holds.
#include <gtest/gtest.h>

#include <functional>

#include "app/registry.h"
#include "core/operator.h"
#include "core/windows/main_window.h"
#include "link/controller_link.h"
#include "move_scenarios.h"
#include "stage/drive_geometry.h"
#include "stage/jog.h"
#include "stage/moves.h"
#include "support/fakes.h"
#include "support/stage_emulator_process.h"

LYRNEX_TEST_KIND(integration);

using namespace Qt::StringLiterals;

namespace {

// Every handler, the default drive (0.000625 mm per pulse), a fresh origin,
// and COM1 on the emulator; moves answer at once.
class StageBytes : public ::testing::Test {
protected:
    void SetUp() override { start({u"--fast"_s}); }
    void start(const QStringList& options) {
        ASSERT_TRUE(emu.start(options));
        emu.attach(t);
        registerAllEvents(t);
        MOT_CALC(t);
        G_RES(t);
        ASSERT_EQ(t.st.test_mode, 0);
    }
    void click(ControlId control) {
        ASSERT_TRUE(t.events.fire(control, Event::Click)) << control.name();
    }
    // The held count, direction and motor positions must match the model
    // (the Y motor runs against the Y millimetres).
    void expectBoardAt(std::int32_t x, std::int32_t y) {
        EXPECT_EQ(emu.state(),
                  u"count=%1 dir=%2 x=%3 y=%4"_s.arg(t.st.SV_MV).arg(t.st.LAST_DIR).arg(x).arg(-y));
        EXPECT_EQ(t.stage.POS_X_PLS, x);
        EXPECT_EQ(t.stage.POS_Y_PLS, y);
    }
    Ports portsWithSerial() {
        Ports ports = p.ports();
        ports.serial = emu.serialFactory();
        return ports;
    }

    StageEmulatorProcess emu;
    FakePorts p;
    // A message box lets other handlers run while it is open (onShow), as a
    // modal box does with the timers.
    FakeOperator& op = p.op;
    Tester t{portsWithSerial()};
};

// The move scenarios of move_scenarios.h, each on a board emulator of its own:
// the bytes the board received after every step, the board's held count,
// direction and motor positions matching the model after every step.
class StageScenario : public StageBytes, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(StageScenario, BoardReceivesTheScenariosBytesAndStandsWhereTheModelSays) {
    const MoveScenario& s = moveScenarios()[GetParam()];
    if (s.setup) s.setup(t);
    for (std::size_t i = 0; i < s.steps.size(); ++i) {
        s.steps[i].action(t);
        EXPECT_EQ(emu.receivedBytes(), s.steps[i].receivedSoFar) << "step " << i;
        expectBoardAt(t.stage.POS_X_PLS, t.stage.POS_Y_PLS);
        EXPECT_EQ(t.st.tout_flg, 0) << "step " << i;
        EXPECT_EQ(t.st.open_er, 0) << "step " << i;
    }
    expectBoardAt(s.x, s.y);
    if (!s.label18.isEmpty()) EXPECT_EQ(t.ui[MainWindow::Label18].text, s.label18);
    if (!s.label17.isEmpty()) EXPECT_EQ(t.ui[MainWindow::Label17].text, s.label17);
    EXPECT_EQ(op.texts(), s.messages);
}

INSTANTIATE_TEST_SUITE_P(Moves, StageScenario,
                         ::testing::Range<std::size_t>(0, moveScenarios().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(moveScenarios()[info.param].name);
                         });

// The board stops answering in the middle of the first part of a split move:
// the rest of it is not sent.
TEST_F(StageBytes, LongMoveTimedOut_RestOfTheSplitIsNotSent) {
    emu.stop();
    start({u"--fast"_s, u"--silent-after"_s, u"3"_s});
    t.st.GIAX = 50;
    MOT_CALC(t);
    click(MainWindow::XP1P);
    EXPECT_EQ(emu.receivedBytes(), QByteArray("C327"));
    EXPECT_EQ(t.st.tout_flg, 1);
    EXPECT_EQ(op.texts(), QStringList{u" 受信ダイムアウト発生"_s});
    EXPECT_EQ(t.stage.move_rest, 0);
}

// A jog (a button or a key) that comes while another
// exchange holds the port, here from a message box of that exchange, is
// dropped whole: the position model must not run ahead of the board, and the
// held count and direction must stay what the board holds.
TEST_F(StageBytes, JogDuringAnotherExchange_IsDroppedWhole) {
    emu.stop();
    start({u"--fast"_s, u"--reply-at"_s, u"1:?\\r\\n"_s});
    t.st.WORK_INF_FLG = 1;  // the reply scan raises a box for the "?"
    bool busy = false;
    op.onShow = [&] {
        busy = linkBusy(t);
        click(MainWindow::XM10);
        click(MainWindow::YP1P);
        EXPECT_TRUE(KeyDown(t, kKeyRight, 0));
    };
    SEND_CMD1(t, u"C13A"_s);
    op.onShow = nullptr;

    EXPECT_TRUE(busy);
    EXPECT_EQ(op.texts().size(), 1);
    EXPECT_EQ(emu.receivedBytes(), QByteArray("C13A"));
    EXPECT_EQ(t.stage.POS_X_PLS, 0);
    EXPECT_EQ(t.stage.POS_Y_PLS, 0);
    EXPECT_EQ(t.st.POS_X_MM, 0.0);
    EXPECT_EQ(t.st.POS_Y_MM, 0.0);
    EXPECT_EQ(t.st.CMD_TEXT, u"C13A"_s);
    EXPECT_EQ(t.link.CMD_HIST[2], u"C13A"_s);
    EXPECT_TRUE(t.link.CMD_HIST[3].isEmpty()) << "a dropped jog is not in the history";
    EXPECT_EQ(t.st.SV_MV, 0);
    EXPECT_TRUE(t.st.LAST_DIR.isEmpty());

    // Once the exchange is over a jog goes out in full.
    click(MainWindow::XM10);
    EXPECT_EQ(emu.receivedBytes(), QByteArray("C13A") + "C160RX");
}

}  // namespace

// After an exchange the board never completed (refused before the port was
// opened, a time-out part-way, the port held by another program), the held
// count and direction are unknown: the next move carries both, and the board
// ends holding what the model says it holds.
TEST(StageBytesAfterFailure, NextMoveCarriesCountAndDirection) {
    struct Case {
        const char* what;
        QStringList options;
        std::function<void(Tester&, StageEmulatorProcess&)> fail;
    };
    const Case cases[] = {
        {"refused before opening, then COM_START",
         {u"--fast"_s},
         [](Tester& t, StageEmulatorProcess&) {
             t.st.COM_INIT = 0;
             t.events.fire(MainWindow::XP1P, Event::Click);
             COM_START(t);
         }},
        {"time-out part-way",
         {u"--fast"_s, u"--reply-at"_s, u"2:"_s},
         [](Tester& t, StageEmulatorProcess&) { t.events.fire(MainWindow::XP1P, Event::Click); }},
        {"port held by another program",
         {u"--fast"_s},
         [](Tester& t, StageEmulatorProcess& emu) {
             TermiosSerialPortFactory other;
             auto held = other.open(emu.path());
             ASSERT_TRUE(held);
             t.events.fire(MainWindow::XP1P, Event::Click);
         }},
    };
    for (const auto& c : cases) {
        StageEmulatorProcess emu;
        ASSERT_TRUE(emu.start(c.options)) << c.what;
        FakePorts p;
        Ports ports = p.ports();
        ports.serial = emu.serialFactory();
        Tester t(ports);
        emu.attach(t);
        registerAllEvents(t);
        MOT_CALC(t);
        G_RES(t);

        c.fail(t, emu);
        EXPECT_FALSE(p.op.shown.empty()) << c.what;
        const QByteArray before = emu.receivedBytes();
        t.events.fire(MainWindow::XP1P, Event::Click);
        EXPECT_EQ(emu.receivedBytes().mid(before.size()), QByteArray("C1600FX")) << c.what;
        EXPECT_TRUE(
            emu.state().startsWith(u"count=%1 dir=%2 "_s.arg(t.st.SV_MV).arg(t.st.LAST_DIR)))
            << c.what << " " << emu.state().toStdString();
    }
}
