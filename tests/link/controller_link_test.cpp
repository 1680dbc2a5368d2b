#include "link/controller_link.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "link/link_startup.h"
#include "support/fakes.h"
#include "support/fd_count.h"
#include "support/stage_emulator_process.h"
#include "core/windows/cmdsend.h"
#include "core/windows/main_window.h"
#include "core/windows/workinf.h"

namespace {

const QString kCR = QStringLiteral("\r");
QString stageError(const QString& chars) {
    return QStringLiteral(" ＸＹステージエラー ： ") + chars;
}

// A tester whose COM1 is the emulator's pseudo-terminal.
class LinkTest : public ::testing::Test {
  protected:
    void start(const QStringList& options = {QStringLiteral("--fast")}) {
        ASSERT_TRUE(emu.start(options));
        emu.attach(t);
    }
    Ports portsWithSerial() {
        Ports ports = p.ports();
        ports.serial = emu.serialFactory();
        return ports;
    }

    StageEmulatorProcess emu;
    FakePorts p;
    Tester t{portsWithSerial()};
};

}  // namespace

TEST_F(LinkTest, SendCmd1_C13AC1E_SevenSingleByteWritesEachWithItsOwnEcho) {
    start();
    t.st.WORK_INF_FLG = 1;
    t.st.tout_flg = 1;
    t.st.open_er = 1;
    const int fds = openDescriptorCount();
    SEND_CMD1(t, QStringLiteral("C13AC1E"));

    EXPECT_EQ(emu.receivedBytes(), QByteArray("C13AC1E"));
    EXPECT_EQ(t.st.tout_flg, 0);
    EXPECT_EQ(t.st.open_er, 0);
    EXPECT_TRUE(p.op.shown.empty()) << p.op.texts().join(u'|').toStdString();
    EXPECT_EQ(openDescriptorCount(), fds);
    // One read per byte: each echo went into its own slot of the ring.
    const QStringList echoes = {"C", "1", "3", "A", "C", "1", "E"};
    for (int i = 0; i < echoes.size(); ++i) EXPECT_EQ(t.st.ECHO_RING[i], echoes[i]);
    EXPECT_EQ(t.st.echo_slot, 7);
    EXPECT_EQ(t.ui[WORKINF::Label4].text, echoes.join(kCR) + kCR + QString(9, u'\r'));
    EXPECT_EQ(t.st.RCV_TEXT, QStringLiteral("E\r\n"));
    EXPECT_EQ(
        t.ui[WORKINF::Label2].text,
        QStringLiteral("送信チェック 1\r送信数       1\r受信チェック 1\r受信数       3\re=E\r\n"));
    EXPECT_TRUE(t.ui[WORKINF::window].shown);
    EXPECT_EQ(t.ui[MainWindow::Label27].text, QStringLiteral("COM1ｵｰﾌﾟﾝ:済"));
}

TEST_F(LinkTest, LowerCasePortName_RefusedInExchangeAndTrialOpen) {
    start();
    t.st.COMX = QStringLiteral("com1");
    t.st.ports_map[QStringLiteral("com1")] = emu.path();
    t.st.tout_flg = 1;
    t.st.open_er = 1;
    SEND_CMD1(t, QStringLiteral("C1E"));
    t.st.COM_INIT = 0;
    SEND_OPEN(t);

    const QString refusal = QStringLiteral("COMx の指定形式が正しくありません。");
    EXPECT_EQ(p.op.texts(), (QStringList{refusal, refusal}));
    EXPECT_TRUE(emu.receivedBytes().isEmpty());
    EXPECT_EQ(t.st.tout_flg, 1);
    EXPECT_EQ(t.st.open_er, 1);
    EXPECT_EQ(t.st.COM_INIT, 0);
}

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
    start({QStringLiteral("--time-scale"), QStringLiteral("1")});
    t.st.MOVE_X = -1000;
    SEND_CMD1(t, QStringLiteral("C1200RX"));
    EXPECT_EQ(t.st.tout_flg, 0);
    EXPECT_TRUE(p.op.shown.empty());
    EXPECT_EQ(emu.state(), QStringLiteral("count=1200 dir=R x=-1200 y=0"));
}

TEST_F(LinkTest, ErrorMarksInReply_ShowPreviousAndErrorCharacter) {
    const struct {
        const char* reply;
        QStringList messages;
        const char* echo;
    } cases[] = {
        {"?\\r\\n", {stageError(QStringLiteral("?"))}, "?"},
        {"X?\\r\\n", {stageError(QStringLiteral("X?"))}, "X?"},
        {"X@?\\r\\n", {stageError(QStringLiteral("X@")), stageError(QStringLiteral("@?"))}, "X@?"},
        {"X\\r\\n?", {}, "X"},
    };
    for (const auto& c : cases) {
        p.op.clear();
        start({QStringLiteral("--fast"), QStringLiteral("--reply-at"),
               QStringLiteral("1:") + QString::fromUtf8(c.reply)});
        t.st.WORK_INF_FLG = 1;
        t.st.echo_slot = 0;
        SEND_CMD1(t, QStringLiteral("XF"));
        EXPECT_EQ(p.op.texts(), c.messages) << c.reply;
        EXPECT_EQ(t.st.ECHO_RING[0], QString::fromUtf8(c.echo)) << c.reply;
        EXPECT_EQ(emu.receivedBytes(), QByteArray("XF"))
            << "an error reply does not stop the command";
        EXPECT_EQ(t.st.tout_flg, 0);
    }
}

TEST_F(LinkTest, ErrorReplyWithInternalDataOff_NoMessageAndRingUnchanged) {
    start({QStringLiteral("--fast"), QStringLiteral("--error"), QStringLiteral("?")});
    t.st.WORK_INF_FLG = 0;
    SEND_CMD1(t, QStringLiteral("C2FX"));
    EXPECT_TRUE(p.op.shown.empty());
    EXPECT_EQ(t.st.echo_slot, 0);
    EXPECT_TRUE(t.st.ECHO_RING[0].isEmpty());
    EXPECT_FALSE(t.ui[WORKINF::window].shown);
}

TEST_F(LinkTest, SendExec_NoReplyOnThirdChar_LeavesRestUnsent) {
    start({QStringLiteral("--fast"), QStringLiteral("--silent-after"), QStringLiteral("2")});
    const int fds = openDescriptorCount();
    SEND_CMD1(t, QStringLiteral("C1600X"));
    EXPECT_EQ(emu.receivedBytes(), QByteArray("C16"));
    EXPECT_EQ(t.st.tout_flg, 1);
    EXPECT_EQ(t.st.open_er, 0);
    EXPECT_EQ(p.op.texts(), QStringList{QStringLiteral(" 受信ダイムアウト発生")});
    EXPECT_EQ(openDescriptorCount(), fds);
}

TEST_F(LinkTest, TestMode_RecordsButSendsNothingAndLeavesFlags) {
    start();
    t.st.test_mode = 1;
    t.st.tout_flg = 1;
    t.st.open_er = 1;
    SEND_CMD1(t, QStringLiteral("C1600FX"));
    t.st.COM_INIT = 0;
    COM_START(t);
    EXPECT_TRUE(emu.receivedBytes().isEmpty());
    EXPECT_EQ(t.st.CMD_HIST[2], QStringLiteral("C1600FX"));
    EXPECT_EQ(t.st.tout_flg, 1);
    EXPECT_EQ(t.st.open_er, 1);
    EXPECT_EQ(t.st.COM_INIT, 0);
    EXPECT_TRUE(p.op.shown.empty());
}

TEST_F(LinkTest, MissingDevice_ErrorIconOpenErAndMotorSettingsOpened) {
    t.st.ports_map[QStringLiteral("COM1")] = QStringLiteral("/nonexistent/tty");
    t.st.COM_INIT = 1;
    bool motorSettings = false;
    t.up.MOTERZ_Click = [&] { motorSettings = true; };
    const int fds = openDescriptorCount();

    SEND_CMD1(t, QStringLiteral("C1E"));
    EXPECT_EQ(t.st.open_er, 1);
    t.st.COM_INIT = 0;
    COM_START(t);

    ASSERT_EQ(p.op.shown.size(), 2u);
    for (const auto& m : p.op.shown) {
        EXPECT_EQ(m.text, QStringLiteral("COM1が使えません"));
        EXPECT_EQ(m.icon, Operator::Icon::Error);
    }
    EXPECT_EQ(t.st.COM_INIT, 0);
    EXPECT_TRUE(motorSettings);
    EXPECT_EQ(openDescriptorCount(), fds);
}

TEST_F(LinkTest, ExchangeBeforeOpening_RefusedWithNothingSent) {
    start();
    t.st.COM_INIT = 0;
    SEND_CMD1(t, QStringLiteral("C1E"));
    EXPECT_EQ(p.op.texts(), QStringList{QStringLiteral("COMﾎﾟｰﾄのｵｰﾌﾟﾝが完了していません。")});
    EXPECT_TRUE(emu.receivedBytes().isEmpty());
}

TEST_F(LinkTest, EmptyCommand_OpensAndClosesSendingNothing) {
    start();
    t.st.open_er = 1;
    t.st.CMD_TEXT.clear();
    SEND_EXEC(t);
    EXPECT_EQ(t.st.open_er, 0);
    EXPECT_EQ(t.ui[MainWindow::Label27].text, QStringLiteral("COM1ｵｰﾌﾟﾝ:済"));
    EXPECT_TRUE(emu.receivedBytes().isEmpty());
    EXPECT_TRUE(p.op.shown.empty());
}

TEST_F(LinkTest, NonAsciiCommand_RefusedBeforeAnyByte) {
    start();
    SEND_CMD1(t, QStringLiteral("Ｃ１４Ａ１Ｅ"));
    EXPECT_EQ(p.op.texts(), QStringList{QStringLiteral("半角文字以外はコマンドに使えません。")});
    EXPECT_TRUE(emu.receivedBytes().isEmpty());
}

TEST_F(LinkTest, ComStart_SendsOpeningCommandsThenRefusesSecondOpen) {
    start();
    t.st.COM_INIT = 0;
    t.st.STCMD1 = QStringLiteral("C5H");
    t.st.STCMD2.clear();
    COM_START(t);
    EXPECT_EQ(t.st.COM_INIT, 1);
    EXPECT_EQ(emu.receivedBytes(), QByteArray("C0C0C0C5H"));
    EXPECT_EQ(t.st.CMD_HIST[2], QStringLiteral("C0C0C0"));
    EXPECT_EQ(t.st.CMD_HIST[3], QStringLiteral("C5H"));
    EXPECT_TRUE(p.op.shown.empty());

    COM_START(t);
    EXPECT_EQ(p.op.texts(), QStringList{QStringLiteral("COMﾎﾟｰﾄはすでにｵｰﾌﾟﾝ操作されています。")});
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
    ASSERT_TRUE(emu.start(
        {QStringLiteral("--fast"), QStringLiteral("--reply-at"), QStringLiteral("1:?\\r\\n")}));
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
        SEND_CMD1(t, QStringLiteral("Y"));
    };
    SEND_CMD1(t, QStringLiteral("XF"));
    EXPECT_EQ(op.messages, 1);
    EXPECT_TRUE(busyInside);
    EXPECT_FALSE(linkBusy(t));
    EXPECT_EQ(emu.receivedBytes(), QByteArray("XF"));
    EXPECT_EQ(t.st.tout_flg, 0);
    EXPECT_EQ(t.st.open_er, 0);
}

TEST_F(LinkTest, FreeCommand_EmptyBoxSendsAndRecordsNothing) {
    start();
    StartUpCommandHistory(t);
    t.ui[CMDSEND::Text1].text.clear();
    CMDSEND_EX_GO(t);
    EXPECT_EQ(t.st.hist_pos, 1);
    t.ui[CMDSEND::Text1].text = QStringLiteral("C14A1E");
    CMDSEND_EX_GO(t);
    EXPECT_EQ(t.st.CMD_HIST[2], QStringLiteral("C14A1E"));
    EXPECT_EQ(emu.receivedBytes(), QByteArray("C14A1E"));
}

// A rate the line cannot run at is an open failure naming the rate: nothing is
// sent, and the trial open of COM_START fails too.
TEST_F(LinkTest, RateRefused_OpenFailureNamingTheRateNothingSent) {
    start();
    t.st.BRATE = 0;
    SEND_CMD1(t, QStringLiteral("C1E"));
    EXPECT_EQ(t.st.open_er, 1);
    t.st.COM_INIT = 0;
    COM_START(t);
    EXPECT_EQ(t.st.COM_INIT, 0);
    ASSERT_EQ(p.op.shown.size(), 2u);
    for (const auto& m : p.op.shown) {
        EXPECT_EQ(m.text, QStringLiteral("COM1が使えません（通信速度 0 bps に設定できません）"));
        EXPECT_EQ(m.icon, Operator::Icon::Error);
    }
    EXPECT_TRUE(emu.receivedBytes().isEmpty());
}
