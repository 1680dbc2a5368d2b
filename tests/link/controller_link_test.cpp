/*
 * Drives the serial exchange functions (SEND_CMD1, SEND_EXEC, SEND_OPEN, COM_START, CMDSEND_EX_GO)
 * against a board emulator process on a pseudo-terminal. The tests check the bytes the board
 * received, the echo ring and command history, the tout_flg and open_er flags, and the operator
 * messages. LinkTest gives each test one emulator, whose serial factory is put into the ports
 * before the Tester is built. start then launches it with options such as --fast, --reply-at or
 * --silent-after, which set how the board answers. Descriptor counts taken before and after an
 * exchange show that the port it opened was closed again.
 */
#include "link/controller_link.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "core/windows/cmdsend.h"
#include "core/windows/main_window.h"
#include "core/windows/workinf.h"
#include "link/link_startup.h"
#include "support/fakes.h"
#include "support/fd_count.h"
#include "support/stage_emulator_process.h"

LYRNEX_TEST_KIND(integration);

using namespace Qt::StringLiterals;

namespace {

// Joins the echo ring entries the way the internal-data label separates them.
const QString kCR = u"\r"_s;
// Builds the expected stage-error message: the fixed prefix followed by the characters around the
// error mark.
QString stageError(const QString& chars) { return u" ＸＹステージエラー ： "_s + chars; }

// A tester whose COM1 is the emulator's pseudo-terminal.
class LinkTest : public ::testing::Test {
protected:
    // Must run before any exchange: it launches the emulator and points the tester's port map at
    // its pseudo-terminal.
    void start(const QStringList& options = {u"--fast"_s}) {
        ASSERT_TRUE(emu.start(options));
        emu.attach(t);
    }
    Ports portsWithSerial() {
        Ports ports = p.ports();
        ports.serial = emu.serialFactory();
        return ports;
    }

    // Declared before t, so the emulator and fake ports exist when t's initializer calls
    // portsWithSerial.
    StageEmulatorProcess emu;
    FakePorts p;
    Tester t{portsWithSerial()};
};

}  // namespace

// Each of the seven characters is written and echoed on its own. The success clears both flags
// that were preset to 1.
TEST_F(LinkTest, SendCmd1_C13AC1E_SevenSingleByteWritesEachWithItsOwnEcho) {
    start();
    t.st.WORK_INF_FLG = 1;
    t.st.tout_flg = 1;
    t.st.open_er = 1;
    const int fds = openDescriptorCount();
    SEND_CMD1(t, u"C13AC1E"_s);

    EXPECT_EQ(emu.receivedBytes(), QByteArray("C13AC1E"));
    EXPECT_EQ(t.st.tout_flg, 0);
    EXPECT_EQ(t.st.open_er, 0);
    EXPECT_TRUE(p.op.shown.empty()) << p.op.texts().join(u'|').toStdString();
    EXPECT_EQ(openDescriptorCount(), fds);
    // One read per byte: each echo went into its own slot of the ring.
    const QStringList echoes = {u"C"_s, u"1"_s, u"3"_s, u"A"_s, u"C"_s, u"1"_s, u"E"_s};
    // The ring has sixteen slots: the label lists every slot followed by CR, the seven filled ones
    // and then nine empty ones.
    for (int i = 0; i < echoes.size(); ++i) EXPECT_EQ(t.link.ECHO_RING[i], echoes[i]);
    EXPECT_EQ(t.link.echo_slot, 7);
    EXPECT_EQ(t.ui[WORKINF::Label4].text, echoes.join(kCR) + kCR + QString(9, u'\r'));
    EXPECT_EQ(t.link.RCV_TEXT, u"E\r\n"_s);
    EXPECT_EQ(t.ui[WORKINF::Label2].text,
              u"送信チェック 1\r送信数       1\r受信チェック 1\r受信数       3\re=E\r\n"_s);
    EXPECT_TRUE(t.ui[WORKINF::window].shown);
    EXPECT_EQ(t.ui[MainWindow::Label27].text, u"COM1ｵｰﾌﾟﾝ:済"_s);
}

// The lower-case name is refused even though the port map resolves it. Both flags and COM_INIT
// keep their preset values, so a refusal is not treated as an open failure.
TEST_F(LinkTest, LowerCasePortName_RefusedInExchangeAndTrialOpen) {
    start();
    t.st.COMX = u"com1"_s;
    t.st.ports_map[u"com1"_s] = emu.path();
    t.st.tout_flg = 1;
    t.st.open_er = 1;
    SEND_CMD1(t, u"C1E"_s);
    t.st.COM_INIT = 0;
    SEND_OPEN(t);

    const QString refusal = u"COMx の指定形式が正しくありません。"_s;
    EXPECT_EQ(p.op.texts(), (QStringList{refusal, refusal}));
    EXPECT_TRUE(emu.receivedBytes().isEmpty());
    EXPECT_EQ(t.st.tout_flg, 1);
    EXPECT_EQ(t.st.open_er, 1);
    EXPECT_EQ(t.st.COM_INIT, 0);
}

// For the move letters X and Y the wait is 4000 + 6 × |pulses|: -1000 gives 10000 and 250 gives
// 5500. X reads the first count and Y the second, so X with (0, 99999) gives 4000. Any other
// letter, the lower-case x included, gets the plain 1000. INT_MIN gives 4000 + 6 × 2147483648
// without overflowing, so the result is wider than int.
TEST(ReplyTimeout, MoveLettersWaitInProportionToTheMove) {
    EXPECT_EQ(replyTimeoutMs(u'X', -1000, 0), 10000);
    EXPECT_EQ(replyTimeoutMs(u'Y', 0, 250), 5500);
    EXPECT_EQ(replyTimeoutMs(u'X', 0, 99999), 4000);
    EXPECT_EQ(replyTimeoutMs(u'C', 99999, 99999), 1000);
    EXPECT_EQ(replyTimeoutMs(u'x', 99999, 99999), 1000);
    EXPECT_EQ(replyTimeoutMs(u'X', INT_MIN, 0), 4000 + 6 * 2147483648LL);
}

TEST_F(LinkTest, SlowMoveReplyAfterX_IsAwaitedNotTimedOut) {
    // 1200 pulses at the board's pace answer after 1.2 s: beyond the 1000 ms
    // of a plain character, within 4000 + 6 × 1000 for the "X".
    start({u"--time-scale"_s, u"1"_s});
    t.st.MOVE_X = -1000;
    SEND_CMD1(t, u"C1200RX"_s);
    EXPECT_EQ(t.st.tout_flg, 0);
    EXPECT_TRUE(p.op.shown.empty());
    EXPECT_EQ(emu.state(), u"count=1200 dir=R x=-1200 y=0"_s);
}

// The reply escapes go to the emulator as text and are turned into CR and LF by it. Each '?' or
// '@' is reported with the character before it. A mark after the line end is not read, and the
// ring slot holds the reply up to the CR.
TEST_F(LinkTest, ErrorMarksInReply_ShowPreviousAndErrorCharacter) {
    const struct {
        const char* reply;
        QStringList messages;
        const char* echo;
    } cases[] = {
        {"?\\r\\n", {stageError(u"?"_s)}, "?"},
        {"X?\\r\\n", {stageError(u"X?"_s)}, "X?"},
        {"X@?\\r\\n", {stageError(u"X@"_s), stageError(u"@?"_s)}, "X@?"},
        {"X\\r\\n?", {}, "X"},
    };
    for (const auto& c : cases) {
        p.op.clear();
        // Restarted for each case so that receivedBytes holds only that case's "XF".
        start({u"--fast"_s, u"--reply-at"_s, u"1:"_s + QString::fromUtf8(c.reply)});
        t.st.WORK_INF_FLG = 1;
        t.link.echo_slot = 0;
        SEND_CMD1(t, u"XF"_s);
        EXPECT_EQ(p.op.texts(), c.messages) << c.reply;
        EXPECT_EQ(t.link.ECHO_RING[0], QString::fromUtf8(c.echo)) << c.reply;
        EXPECT_EQ(emu.receivedBytes(), QByteArray("XF"))
            << "an error reply does not stop the command";
        EXPECT_EQ(t.st.tout_flg, 0);
    }
}

// With the internal-data flag at 0, an error reply is neither reported nor stored, and the window
// stays hidden.
TEST_F(LinkTest, ErrorReplyWithInternalDataOff_NoMessageAndRingUnchanged) {
    start({u"--fast"_s, u"--error"_s, u"?"_s});
    t.st.WORK_INF_FLG = 0;
    SEND_CMD1(t, u"C2FX"_s);
    EXPECT_TRUE(p.op.shown.empty());
    EXPECT_EQ(t.link.echo_slot, 0);
    EXPECT_TRUE(t.link.ECHO_RING[0].isEmpty());
    EXPECT_FALSE(t.ui[WORKINF::window].shown);
}

// The board echoes two characters and takes the third without answering. The timeout leaves
// tout_flg at 1 and the remaining "00X" unsent, and the port is still closed afterwards.
TEST_F(LinkTest, SendExec_NoReplyOnThirdChar_LeavesRestUnsent) {
    start({u"--fast"_s, u"--silent-after"_s, u"2"_s});
    const int fds = openDescriptorCount();
    SEND_CMD1(t, u"C1600X"_s);
    EXPECT_EQ(emu.receivedBytes(), QByteArray("C16"));
    EXPECT_EQ(t.st.tout_flg, 1);
    EXPECT_EQ(t.st.open_er, 0);
    EXPECT_EQ(p.op.texts(), QStringList{u" 受信ダイムアウト発生"_s});
    EXPECT_EQ(openDescriptorCount(), fds);
}

// In test mode the command is recorded in history slot 2 but no byte goes out, and the preset
// flags and COM_INIT stay as they were.
TEST_F(LinkTest, TestMode_RecordsButSendsNothingAndLeavesFlags) {
    start();
    t.st.test_mode = 1;
    t.st.tout_flg = 1;
    t.st.open_er = 1;
    SEND_CMD1(t, u"C1600FX"_s);
    t.st.COM_INIT = 0;
    COM_START(t);
    EXPECT_TRUE(emu.receivedBytes().isEmpty());
    EXPECT_EQ(t.link.CMD_HIST[2], u"C1600FX"_s);
    EXPECT_EQ(t.st.tout_flg, 1);
    EXPECT_EQ(t.st.open_er, 1);
    EXPECT_EQ(t.st.COM_INIT, 0);
    EXPECT_TRUE(p.op.shown.empty());
}

// The port map points at a path that does not exist. Both the exchange and the trial open report
// the Error icon, and the motor-settings handler is called.
TEST_F(LinkTest, MissingDevice_ErrorIconOpenErAndMotorSettingsOpened) {
    t.st.ports_map[u"COM1"_s] = u"/nonexistent/tty"_s;
    t.st.COM_INIT = 1;
    bool motorSettings = false;
    t.up.MOTERZ_Click = [&] { motorSettings = true; };
    const int fds = openDescriptorCount();

    SEND_CMD1(t, u"C1E"_s);
    EXPECT_EQ(t.st.open_er, 1);
    t.st.COM_INIT = 0;
    COM_START(t);

    ASSERT_EQ(p.op.shown.size(), 2u);
    for (const auto& m : p.op.shown) {
        EXPECT_EQ(m.text, u"COM1が使えません"_s);
        EXPECT_EQ(m.icon, Operator::Icon::Error);
    }
    EXPECT_EQ(t.st.COM_INIT, 0);
    EXPECT_TRUE(motorSettings);
    EXPECT_EQ(openDescriptorCount(), fds);
}

TEST_F(LinkTest, ExchangeBeforeOpening_RefusedWithNothingSent) {
    start();
    t.st.COM_INIT = 0;
    SEND_CMD1(t, u"C1E"_s);
    EXPECT_EQ(p.op.texts(), QStringList{u"COMﾎﾟｰﾄのｵｰﾌﾟﾝが完了していません。"_s});
    EXPECT_TRUE(emu.receivedBytes().isEmpty());
}

TEST_F(LinkTest, EmptyCommand_OpensAndClosesSendingNothing) {
    start();
    t.st.open_er = 1;
    // An empty command still opens and closes the port, clearing open_er and updating the status
    // label.
    EXPECT_TRUE(SEND_EXEC(t, QString()).ok());
    EXPECT_EQ(t.st.open_er, 0);
    EXPECT_EQ(t.ui[MainWindow::Label27].text, u"COM1ｵｰﾌﾟﾝ:済"_s);
    EXPECT_TRUE(emu.receivedBytes().isEmpty());
    EXPECT_TRUE(p.op.shown.empty());
}

TEST_F(LinkTest, NonAsciiCommand_RefusedBeforeAnyByte) {
    start();
    SEND_CMD1(t, u"Ｃ１４Ａ１Ｅ"_s);
    EXPECT_EQ(p.op.texts(), QStringList{u"半角文字以外はコマンドに使えません。"_s});
    EXPECT_TRUE(emu.receivedBytes().isEmpty());
}

// The three-C wake-up sequence goes to history slot 2 and STCMD1 to slot 3. The empty STCMD2 adds
// nothing.
TEST_F(LinkTest, ComStart_SendsOpeningCommandsThenRefusesSecondOpen) {
    start();
    t.st.COM_INIT = 0;
    t.st.STCMD1 = u"C5H"_s;
    t.st.STCMD2.clear();
    COM_START(t);
    EXPECT_EQ(t.st.COM_INIT, 1);
    EXPECT_EQ(emu.receivedBytes(), QByteArray("C0C0C0C5H"));
    EXPECT_EQ(t.link.CMD_HIST[2], u"C0C0C0"_s);
    EXPECT_EQ(t.link.CMD_HIST[3], u"C5H"_s);
    EXPECT_TRUE(p.op.shown.empty());

    COM_START(t);
    EXPECT_EQ(p.op.texts(), QStringList{u"COMﾎﾟｰﾄはすでにｵｰﾌﾟﾝ操作されています。"_s});
    EXPECT_EQ(emu.receivedBytes(), QByteArray("C0C0C0C5H"));
}

namespace {
// An operator whose message box lets a timer run, as a modal box does.
class TimerDuringMessage final : public Operator {
public:
    std::function<void()> timer;
    int messages = 0;
    void message(const QString&, Icon) override {
        ++messages;
        if (timer) timer();
    }
    bool ask(const QString&) override { return true; }
};
}  // namespace

TEST(LinkNesting, ExchangeDuringAnotherExchange_SendsNothingAndKeepsFlags) {
    StageEmulatorProcess emu;
    // The "?" reply to the first character makes the outer exchange show a message, and during
    // that message the nested SEND_CMD1 runs.
    ASSERT_TRUE(emu.start({u"--fast"_s, u"--reply-at"_s, u"1:?\\r\\n"_s}));
    FakePorts p;
    TimerDuringMessage op;
    Ports ports{op, p.clock, p.pump, p.os};
    ports.serial = emu.serialFactory();
    Tester t(ports);
    emu.attach(t);
    t.st.WORK_INF_FLG = 1;
    bool busyInside = false;
    op.timer = [&] {
        busyInside = linkBusy(t);
        SEND_CMD1(t, u"Y"_s);
    };
    SEND_CMD1(t, u"XF"_s);
    EXPECT_EQ(op.messages, 1);
    EXPECT_TRUE(busyInside);
    EXPECT_FALSE(linkBusy(t));
    EXPECT_EQ(emu.receivedBytes(), QByteArray("XF"));
    EXPECT_EQ(t.st.tout_flg, 0);
    EXPECT_EQ(t.st.open_er, 0);
}

// After StartUpCommandHistory the position is 1, and an empty box must leave it there.
TEST_F(LinkTest, FreeCommand_EmptyBoxSendsAndRecordsNothing) {
    start();
    StartUpCommandHistory(t);
    t.ui[CMDSEND::Text1].text.clear();
    CMDSEND_EX_GO(t);
    EXPECT_EQ(t.link.hist_pos, 1);
    t.ui[CMDSEND::Text1].text = u"C14A1E"_s;
    CMDSEND_EX_GO(t);
    EXPECT_EQ(t.link.CMD_HIST[2], u"C14A1E"_s);
    EXPECT_EQ(emu.receivedBytes(), QByteArray("C14A1E"));
}

// A rate the line cannot run at is an open failure naming the rate: nothing is
// sent, and the trial open of COM_START fails too.
TEST_F(LinkTest, RateRefused_OpenFailureNamingTheRateNothingSent) {
    start();
    t.st.BRATE = 0;
    SEND_CMD1(t, u"C1E"_s);
    EXPECT_EQ(t.st.open_er, 1);
    t.st.COM_INIT = 0;
    COM_START(t);
    EXPECT_EQ(t.st.COM_INIT, 0);
    ASSERT_EQ(p.op.shown.size(), 2u);
    for (const auto& m : p.op.shown) {
        EXPECT_EQ(m.text, u"COM1が使えません（通信速度 0 bps に設定できません）"_s);
        EXPECT_EQ(m.icon, Operator::Icon::Error);
    }
    EXPECT_TRUE(emu.receivedBytes().isEmpty());
}
