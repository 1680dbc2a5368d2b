// The command exchange against the in-process fake line: every way the serial
// layer can fail, and what the operator and the callers see of it.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <functional>

#include "core/windows/cmdsend.h"
#include "link/controller_link.h"
#include "support/fake_serial.h"
#include "support/fakes.h"

LYRNEX_TEST_KIND(unit);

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
    EXPECT_EQ(t.link.WR_OK, 1);
    EXPECT_EQ(t.link.RD_OK, 1);
    EXPECT_EQ(t.link.RCV_TEXT, u"A\r\n"_s);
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
        EXPECT_EQ(t.link.WR_OK, c.wrOk);
        EXPECT_EQ(t.link.RD_OK, c.rdOk);
        EXPECT_EQ(t.link.RD_COUNT, 0u);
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

// A peer that is not the controller (another device, a wrong line speed)
// answers every byte with bytes of its own. Each command stops at its first
// byte as after a time-out: the caller sees tout_flg and the operator is told
// what came back, a control byte written out.
TEST_F(FakeLink, RepliesThatAreNotTheEcho_FailTheExchangeAtTheFirstByte) {
    QRandomGenerator random(22);
    auto garbage = [&random] {
        QByteArray b;
        while (b.size() < 3) {
            const char c = static_cast<char>(random.bounded(256));
            if (c != '@' && c != '?' && c != 'C') b += c;
        }
        return b;
    };
    for (int i = 0; i < 40; ++i) line.scripted.push_back({i, garbage()});
    line.scripted[0].second = "#\x01z";
    bool first = true;
    for (const QString& cmd : {u"C1"_s, u"C13AC1E"_s, u"C1600FX"_s}) {
        p.op.clear();
        t.st.tout_flg = 0;
        const int before = line.byteCount();
        EXPECT_EQ(SEND_EXEC(t, cmd).kind, LinkOutcome::Kind::Failed) << cmd.toStdString();
        EXPECT_EQ(line.byteCount() - before, 1) << cmd.toStdString();
        EXPECT_EQ(t.st.tout_flg, 1);
        ASSERT_EQ(p.op.shown.size(), 1u);
        EXPECT_TRUE(p.op.shown[0].text.startsWith(u" ＸＹステージエラー ： 「C」の応答「"_s));
        if (first)
            EXPECT_EQ(p.op.shown[0].text,
                      u" ＸＹステージエラー ： 「C」の応答「#\\x01z」がエコーではありません。"
                      "マイコンが接続されているか、通信速度を確認して下さい。"_s);
        first = false;
    }
}

// The echo is the character itself, with or without its line end, also when
// the line end of the previous reply came late; the error marks keep their
// own path (the command goes on).
TEST_F(FakeLink, EchoForms_TakenAsAnswers) {
    line.scripted = {{0, "C"}, {1, "\r\n1\r\n"}, {2, "\n3"}, {3, "A?\r\n"}};
    const LinkOutcome r = SEND_EXEC(t, u"C13A"_s);
    EXPECT_EQ(r.kind, LinkOutcome::Kind::Sent);
    EXPECT_EQ(r.errorMark, u"A?"_s);
    EXPECT_EQ(t.st.tout_flg, 0);
    EXPECT_EQ(line.written(), QByteArray("C13A"));
}

namespace {

// Counts the times the window events were let run, and what the line had
// received by then.
struct CountingPump final : EventPump {
    FakeSerialLine* line = nullptr;
    std::vector<int> bytesAt;
    void processEvents() override { bytesAt.push_back(line->byteCount()); }
};

}  // namespace

// The free command: control characters (which would reach the wire raw) and
// more than 20 characters are refused with a message and nothing goes out,
// not even to the history; a command that goes out lets the windows run after
// every character.
TEST(FreeCommand, ControlCharactersAndOverlongRefused_WindowsRunWhileSending) {
    FakePorts p;
    FakeSerialLine line;
    FakeSerialPortFactory factory{line};
    CountingPump pump;
    pump.line = &line;
    Ports ports(p.op, p.clock, pump, p.os);
    ports.serial = &factory;
    Tester t(ports);
    t.st.COM_INIT = 1;
    const QString kControl = u"制御文字（改行、タブなど）はコマンドに使えません。"_s;
    const struct {
        QString cmd;
        QString message;
    } refused[] = {
        {u"C1\r\nW"_s, kControl},
        {u"C14A\t2E"_s, kControl},
        {u"C1"_s + QChar(0x7F), kControl},
        {QString(21, u'C'),
         u"コマンドは20文字以内にして下さい（入力は21文字）。マイコンは１文字ずつ応答します。"_s},
        {QString(10000, u'C'),
         u"コマンドは20文字以内にして下さい（入力は10000文字）。マイコンは１文字ずつ応答します。"_s},
    };
    const int hist = t.link.hist_pos;
    for (const auto& r : refused) {
        p.op.clear();
        t.ui[CMDSEND::Text1].text = r.cmd;
        CMDSEND_EX_GO(t);
        EXPECT_EQ(p.op.texts(), QStringList{r.message}) << r.cmd.left(30).toStdString();
        EXPECT_TRUE(line.exchanges.empty());
        EXPECT_EQ(t.link.hist_pos, hist);
    }
    p.op.clear();
    t.ui[CMDSEND::Text1].text = QString(20, u'C');
    CMDSEND_EX_GO(t);
    EXPECT_TRUE(p.op.shown.empty());
    EXPECT_EQ(line.written(), QByteArray(20, 'C'));
    std::vector<int> every(20);
    for (int i = 0; i < 20; ++i) every[std::size_t(i)] = i + 1;
    EXPECT_EQ(pump.bytesAt, every);
}

// Every way an exchange ends comes back to its caller as the exchange's own
// outcome, whatever an earlier exchange left in the flags of the read-outs
// (here a time-out, a port that could not be opened and an error mark).
TEST_F(FakeLink, EveryEnding_ReturnedAsItsOutcome) {
    using K = LinkOutcome::Kind;
    using W = LinkOutcome::Why;
    struct Case {
        const char* what;
        std::function<void(Tester&, FakeSerialLine&)> set;
        QString cmd;
        LinkOutcome want;
        QByteArray written;
    };
    const auto nothing = [](Tester&, FakeSerialLine&) {};
    const Case cases[] = {
        {"every byte answered", nothing, u"C13A"_s, {}, "C13A"},
        {"error mark",
         [](Tester&, FakeSerialLine& l) {
             l.scripted = {{1, "1@\r\n"}};
         },
         u"C1E"_s,
         {K::Sent, W::None, u"1@"_s},
         "C1E"},
        {"port not opened", [](Tester& t, FakeSerialLine&) { t.st.COM_INIT = 0; }, u"C1"_s,
         LinkOutcome::refused(W::NotOpened), ""},
        {"port name", [](Tester& t, FakeSerialLine&) { t.st.COMX = u"X1"_s; }, u"C1"_s,
         LinkOutcome::refused(W::BadPortName), ""},
        {"port held", [](Tester& t, FakeSerialLine&) { t.link.link_busy = true; }, u"C1"_s,
         LinkOutcome::refused(W::Busy), ""},
        {"not ASCII", nothing, u"C1é"_s, LinkOutcome::refused(W::NotAscii), ""},
        {"device gone", [](Tester&, FakeSerialLine& l) { l.refuseOpen = true; }, u"C1"_s,
         LinkOutcome::refused(W::CannotOpen), ""},
        {"rate refused", [](Tester&, FakeSerialLine& l) { l.refuseConfigure = true; }, u"C1"_s,
         LinkOutcome::refused(W::CannotOpen), ""},
        {"first write fails", [](Tester&, FakeSerialLine& l) { l.failWriteAt = 0; }, u"C1"_s,
         LinkOutcome::refused(W::NotWritten), ""},
        {"silent at the second byte",
         [](Tester&, FakeSerialLine& l) { l.silentAt = 1; },
         u"C16RX"_s,
         {K::TimedOut, W::None, {}},
         "C1"},
        {"error mark, then silence",
         [](Tester&, FakeSerialLine& l) {
             l.scripted = {{0, "C?\r\n"}};
             l.silentAt = 1;
         },
         u"C16RX"_s,
         {K::TimedOut, W::None, u"C?"_s},
         "C1"},
        {"not the echo",
         [](Tester&, FakeSerialLine& l) {
             l.scripted = {{1, "#"}};
         },
         u"C16RX"_s,
         {K::Failed, W::None, {}},
         "C1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        line = FakeSerialLine{};
        t.st.COM_INIT = 1;
        t.st.COMX = u"COM1"_s;
        t.link.link_busy = false;
        t.st.tout_flg = 1;
        t.st.open_er = 1;
        t.st.reply_err = u"Y@"_s;
        c.set(t, line);
        const LinkOutcome r = SEND_EXEC(t, c.cmd);
        t.link.link_busy = false;
        EXPECT_EQ(r.kind, c.want.kind);
        EXPECT_EQ(r.why, c.want.why);
        EXPECT_EQ(r.errorMark, c.want.errorMark);
        EXPECT_EQ(r.ok(), c.want.kind == K::Sent && c.want.errorMark.isEmpty());
        EXPECT_EQ(line.written(), c.written);
    }
}
