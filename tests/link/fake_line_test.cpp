// The command exchange against the in-process fake line: every way the serial
// layer can fail, and what the operator and the callers see of it.
#include <gtest/gtest.h>

#include "link/controller_link.h"
#include "support/fake_serial.h"
#include "support/fakes.h"

using namespace Qt::StringLiterals;

namespace {

// A tester whose port opened at start-up, on a fake line.
struct FakeLink : ::testing::Test {
    FakePorts p;
    FakeSerialLine line;
    FakeSerialPortFactory factory{line};
    Tester t{ports()};

    FakeLink() { t.st.COM_INIT = 1; }
    Ports ports() {
        Ports r = p.ports();
        r.serial = &factory;
        return r;
    }
    const QString kNoReply = u" 受信ダイムアウト発生"_s;
};

}  // namespace

TEST_F(FakeLink, EveryByteAnswered_OneExchangeAtTheSetRate) {
    t.st.BRATE = 19200;
    SEND_CMD1(t, u"C13A"_s);
    ASSERT_EQ(line.exchanges.size(), 1u);
    EXPECT_EQ(line.exchanges[0].written, QByteArray("C13A"));
    EXPECT_EQ(line.exchanges[0].baud, 19200);
    EXPECT_EQ(line.exchanges[0].device, u"/dev/ttyS0"_s);
    EXPECT_EQ(t.st.tout_flg, 0);
    EXPECT_EQ(t.st.open_er, 0);
    EXPECT_EQ(t.st.WR_OK, 1);
    EXPECT_EQ(t.st.RD_OK, 1);
    EXPECT_EQ(t.st.RCV_TEXT, u"A\r\n"_s);
    EXPECT_TRUE(p.op.shown.empty());
}

// The port cannot be opened: nothing is sent, open_er tells the caller, and the
// operator is told with the error icon.
TEST_F(FakeLink, OpenRefused_NothingSentOpenErrorReported) {
    line.refuseOpen = true;
    SEND_CMD1(t, u"C1"_s);
    EXPECT_TRUE(line.exchanges.empty());
    EXPECT_EQ(t.st.open_er, 1);
    ASSERT_EQ(p.op.shown.size(), 1u);
    EXPECT_EQ(p.op.shown[0].text, u"COM1が使えません"_s);
    EXPECT_EQ(p.op.shown[0].icon, Operator::Icon::Error);
}

// A device that refuses the line speed is not used: nothing is sent and the
// operator is told which speed it refused.
TEST_F(FakeLink, ConfigureRefused_NothingSentSpeedReported) {
    line.refuseConfigure = true;
    t.st.BRATE = 9600;
    SEND_CMD1(t, u"FX"_s);
    EXPECT_TRUE(line.written().isEmpty());
    EXPECT_EQ(t.st.open_er, 1);
    ASSERT_EQ(p.op.shown.size(), 1u);
    EXPECT_EQ(p.op.shown[0].text, u"COM1が使えません（通信速度 9600 bps に設定できません）"_s);
    EXPECT_EQ(p.op.shown[0].icon, Operator::Icon::Error);
}

// Each failure at the second byte ends the exchange as a time-out: the rest of
// the command is not sent and the caller reads tout_flg.
TEST_F(FakeLink, FailureAtTheSecondByte_TimeOutAndRestUnsent) {
    struct Case {
        const char* what;
        void (*inject)(FakeSerialLine&);
        QByteArray written;
        std::int16_t wrOk, rdOk;
    } cases[] = {
        {"write fails", [](FakeSerialLine& l) { l.failWriteAt = 1; }, "C", 0, 1},
        {"read fails", [](FakeSerialLine& l) { l.failReadAt = 1; }, "C1", 1, 0},
        {"board silent", [](FakeSerialLine& l) { l.silentAt = 1; }, "C1", 1, 1},
        {"hang-up", [](FakeSerialLine& l) { l.hangUpAt = 1; }, "C", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSerialLine fresh;
        line.exchanges.clear();
        line = fresh;
        c.inject(line);
        p.op.clear();
        SEND_CMD1(t, u"C16RX"_s);
        EXPECT_EQ(line.written(), c.written);
        EXPECT_EQ(t.st.tout_flg, 1);
        EXPECT_EQ(t.st.WR_OK, c.wrOk);
        EXPECT_EQ(t.st.RD_OK, c.rdOk);
        EXPECT_EQ(t.st.RD_COUNT, 0u);
        EXPECT_EQ(p.op.texts(), QStringList{kNoReply});
    }
}

// The controller's error marks in a reply are shown with the character before
// them while the internal-data window is on.
TEST_F(FakeLink, ScriptedErrorReply_ShownToTheOperator) {
    t.st.WORK_INF_FLG = 1;
    line.scripted = {{1, QByteArray("1@\r\n")}};
    SEND_CMD1(t, u"C1"_s);
    EXPECT_EQ(t.st.tout_flg, 0);
    EXPECT_EQ(p.op.texts(), QStringList{u" ＸＹステージエラー ： 1@"_s});
}

// A move letter waits for the motion: 4000 ms and 6 ms per pulse requested.
TEST_F(FakeLink, MoveLetterReadWaitsForTheMotion) {
    t.st.MOVE_X = 1000;
    SEND_CMD1(t, u"CX"_s);
    EXPECT_EQ(line.readLimits, (std::vector<std::int64_t>{1000, 4000 + 6 * 1000}));
}
