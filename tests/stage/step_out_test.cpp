// The step-out check: every test talks to the board emulator over a real
// pseudo-terminal and drives Timer3 tick by tick.
#include "stage/step_out.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/registry.h"
#include "core/operator.h"
#include "core/windows/main_window.h"
#include "link/controller_link.h"
#include "stage/drive_geometry.h"
#include "stage/moves.h"
#include "support/fakes.h"
#include "support/stage_emulator_process.h"

LYRNEX_TEST_KIND(integration);

using namespace Qt::StringLiterals;

namespace {

class StepOut : public ::testing::Test {
protected:
    void start(const QStringList& options = {u"--fast"_s}) {
        ASSERT_TRUE(emu.start(options));
        emu.attach(t);
        registerAllEvents(t);
        MOT_CALC(t);
        G_RES(t);
        t.ui[MainWindow::Timer3].enabled = false;  // as start-up leaves it
    }
    Ports portsWithSerial() {
        Ports ports = p.ports();
        ports.serial = emu.serialFactory();
        return ports;
    }
    void boxes(const char* dir, const char* amount, const char* count, const char* interval) {
        Form& m = t.main();
        m[MainWindow::Text5].text = QString::fromUtf8(dir);
        m[MainWindow::Text6].text = QString::fromUtf8(amount);
        m[MainWindow::Text7].text = QString::fromUtf8(count);
        m[MainWindow::Text8].text = QString::fromUtf8(interval);
    }
    void press() { ASSERT_TRUE(t.events.fire(MainWindow::Command1, Event::Click)); }
    bool running() { return t.ui[MainWindow::Timer3].enabled; }
    // Ticks until the timer stops (at most `limit` ticks); returns the ticks.
    int runToEnd(int limit = 1000) {
        int n = 0;
        while (running() && n < limit) {
            t.events.fire(MainWindow::Timer3, Event::Timer);
            ++n;
        }
        return n;
    }

    StageEmulatorProcess emu;
    FakePorts p;
    // A message box lets other handlers run while it is open (onShow), as a
    // modal box does with the timers.
    FakeOperator& op = p.op;
    Tester t{portsWithSerial()};
};

}  // namespace

TEST_F(StepOut, Defaults_100MovesOfPlus10ThenTheTimerStops) {
    start();
    boxes("FX", "10", "100", "200");
    press();
    EXPECT_TRUE(running());
    EXPECT_EQ(t.ui[MainWindow::Timer3].value, 200);
    EXPECT_EQ(runToEnd(), 100);
    EXPECT_EQ(emu.receivedBytes(), QByteArray("C16FX") + QByteArray(99, 'X'));
    EXPECT_EQ(t.ui[MainWindow::Label18].text, u"1.000mm"_s);
    EXPECT_EQ(emu.state(), u"count=16 dir=F x=1600 y=0"_s);
    EXPECT_TRUE(op.texts().isEmpty()) << op.texts().join(u'|').toStdString();
}

TEST_F(StepOut, EachCodeMovesItsMotorAndDirection_TakeUpWhereDue) {
    start();
    t.st.BACKF_SB = 1;
    t.st.BACKX_SB = 50;
    t.st.BACKY_SB = 50;
    const struct {
        const char* dir;
        const char* amount;
        QByteArray bytes;
        const char* x;
        const char* y;
    } cases[] = {
        // X minus: the move, then the take-up back and forth, on every tick.
        {"RX", "10",
         "C16RXC80XFX"
         "C16RXC80XFX",
         "-0.020mm", "0.000mm"},
        {"FX", "-10",
         "C16RXC80XFX"
         "C16RXC80XFX",
         "-0.040mm", "0.000mm"},
        // Y minus turns the motor "F", which the board already holds.
        {"FY", "10",
         "C16Y"
         "Y",
         "-0.040mm", "-0.020mm"},
        // Y plus turns it "R", then the take-up.
        {"RY", "10",
         "RYC80YFY"
         "C16RYC80YFY",
         "-0.040mm", "0.000mm"},
    };
    qsizetype seen = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        boxes(c.dir, c.amount, "2", "50");
        press();
        EXPECT_EQ(runToEnd(), 2);
        const QByteArray all = emu.receivedBytes();
        EXPECT_EQ(all.mid(seen), c.bytes);
        seen = all.size();
        EXPECT_EQ(t.ui[MainWindow::Label18].text, QString::fromUtf8(c.x));
        EXPECT_EQ(t.ui[MainWindow::Label17].text, QString::fromUtf8(c.y));
    }
    EXPECT_TRUE(op.texts().isEmpty()) << op.texts().join(u'|').toStdString();
}

TEST_F(StepOut, UnusableBoxes_RefusedWithTheirMessageTimerStaysOff) {
    start();
    const char* badMove = " 回転方向、移動量が不可";
    const char* badCount = " 実行回数が不可";
    const char* badInterval = " コマンド間隔が不可";
    const struct {
        const char* boxes[4];
        const char* message;
    } cases[] = {
        {{"fx", "10", "100", "200"}, badMove},     {{"", "10", "100", "200"}, badMove},
        {{"FX ", "10", "100", "200"}, badMove},    {{"FX", "0", "100", "200"}, badMove},
        {{"FX", "1.5", "100", "200"}, badMove},    {{"FX", "abc", "100", "200"}, badMove},
        {{"FX", "40000", "100", "200"}, badMove},  {{"FX", "10", "0", "200"}, badCount},
        {{"FX", "10", "-3", "200"}, badCount},     {{"FX", "10", "0.4", "200"}, badCount},
        {{"FX", "10", "99999", "200"}, badCount},  {{"FX", "10", "100", "0"}, badInterval},
        {{"FX", "10", "100", "-50"}, badInterval}, {{"FX", "10", "100", "65536"}, badInterval},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.boxes[0] << "|" << c.boxes[1] << "|" << c.boxes[2] << "|" << c.boxes[3]);
        op.clear();
        boxes(c.boxes[0], c.boxes[1], c.boxes[2], c.boxes[3]);
        press();
        EXPECT_EQ(op.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_FALSE(running());
    }
    // Rounded values within range start the check: 2.5 moves is 2, 0.6 ms is 1.
    boxes("FX", "10", "2.5", "0.6");
    press();
    EXPECT_TRUE(running());
    EXPECT_EQ(t.ui[MainWindow::Timer3].value, 1);
    EXPECT_EQ(runToEnd(), 2);
    EXPECT_TRUE(emu.receivedBytes() == QByteArray("C16FXX"));
}

// The first character gets no reply: the timer stops after that tick and both
// flags are back at 0. A tick that falls due while the message is on screen
// starts no second exchange and is not counted.
TEST_F(StepOut, TimeOut_StopsTheTimer_TickDuringTheMessageIsSkipped) {
    start({u"--fast"_s, u"--silent-after"_s, u"0"_s});
    boxes("FX", "10", "100", "200");
    press();
    int ticksDuringMessage = 0;
    op.onShow = [&] {
        ++ticksDuringMessage;
        t.events.fire(MainWindow::Timer3, Event::Timer);
    };
    EXPECT_EQ(runToEnd(), 1);
    EXPECT_EQ(ticksDuringMessage, 1);
    EXPECT_EQ(op.texts(), QStringList{u" 受信ダイムアウト発生"_s});
    EXPECT_EQ(emu.receivedBytes(), QByteArray("C"));
    EXPECT_EQ(t.stage.so_count, 1);
    EXPECT_EQ(t.st.tout_flg, 0);
    EXPECT_EQ(t.st.open_er, 0);
}

// A running check stops at a second click of the button or at MAN; the next
// click starts afresh from a count of 0 with the boxes as they are then.
TEST_F(StepOut, SecondClickOrMan_StopsTheCheck_NextClickStartsAfresh) {
    start();
    for (ControlId stopper : {MainWindow::Command1, MainWindow::MAN}) {
        SCOPED_TRACE(stopper.name());
        boxes("FX", "10", "32767", "1");
        press();
        runToEnd(2);
        EXPECT_EQ(t.stage.so_count, 2);
        ASSERT_TRUE(t.events.fire(stopper, Event::Click));
        EXPECT_FALSE(running());
        EXPECT_EQ(runToEnd(), 0);
    }
    const QByteArray before = emu.receivedBytes();
    boxes("FY", "10", "1", "100");
    press();
    EXPECT_EQ(t.stage.so_count, 0);
    EXPECT_EQ(t.ui[MainWindow::Timer3].value, 100);
    EXPECT_EQ(runToEnd(), 1);
    EXPECT_EQ(emu.receivedBytes().mid(before.size()), QByteArray("Y"));
}

// A move refused before any byte went out (the port never opened, or a port
// name made unusable after it was) stops the check at its tick: one message,
// not one per tick.
TEST_F(StepOut, PortNeverOpened_OneRefusalAndTheCheckStops) {
    start();
    const struct {
        const char* what;
        std::function<void(bool)> refuse;
        QString told;
    } cases[] = {
        {"port not opened", [this](bool on) { t.st.COM_INIT = on ? 0 : 1; },
         u"COMﾎﾟｰﾄのｵｰﾌﾟﾝが完了していません。"_s},
        {"port name", [this](bool on) { t.st.COMX = on ? u"X1"_s : u"COM1"_s; },
         u"COMx の指定形式が正しくありません。"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        op.clear();
        c.refuse(true);
        boxes("FX", "10", "100", "200");
        press();
        EXPECT_EQ(runToEnd(), 1);
        EXPECT_EQ(op.texts(), QStringList{c.told});
        EXPECT_TRUE(emu.receivedBytes().isEmpty());
        c.refuse(false);
    }
}

TEST_F(StepOut, TestMode_PositionFollowsNothingSent) {
    start();
    t.st.test_mode = 1;
    t.st.COM_INIT = 0;
    boxes("RY", "10", "5", "200");
    press();
    EXPECT_EQ(runToEnd(), 5);
    EXPECT_EQ(t.ui[MainWindow::Label17].text, u"0.050mm"_s);
    EXPECT_TRUE(emu.receivedBytes().isEmpty());
    EXPECT_TRUE(op.texts().isEmpty());
}
