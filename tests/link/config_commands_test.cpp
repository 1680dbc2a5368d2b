// The configuration commands as the stage controller receives them: the board
// emulator on a pseudo-terminal, communication on.
#include "link/config_commands.h"

#include <gtest/gtest.h>

#include "app/registry.h"
#include "core/windows/accel.h"
#include "core/windows/cmdsend.h"
#include "core/windows/main_window.h"
#include "core/windows/minmax.h"
#include "core/windows/workinf.h"
#include "link/accel_table.h"
#include "link/controller_link.h"
#include "stage/moves.h"
#include "support/fakes.h"
#include "support/stage_emulator_process.h"

LYRNEX_TEST_KIND(integration);

using namespace Qt::StringLiterals;

namespace {

// Expected operator messages, compared as whole strings. The leading blank in the first two is
// part of the text and must be kept.
const char* const kTooHigh = " 速度は２５５以下にして下さい。";
const char* const kTooFew = " テーブルのデータ数は、最低２個必要｡";
const char* const kRange = "速度は、２５５から１５までの値｡";
const char* const kOrder = "データは、降順でなければなりません｡";
const char* const kOffset = "Ｘモ－ターの速度は２５５から１５までに(オフセット値不正)｡";

// Each test owns one emulator process and one Tester. Member order matters: emu and p are declared
// before t, so portsWithSerial can use both while t is being built.
class ConfigTest : public ::testing::Test {
protected:
    // Call first in every test: it launches the emulator (--fast by default), routes COM1 to it
    // and registers the handlers that click fires.
    void start(const QStringList& options = {u"--fast"_s}) {
        ASSERT_TRUE(emu.start(options));
        emu.attach(t);
        registerAllEvents(t);
    }
    Ports portsWithSerial() {
        Ports ports = p.ports();
        ports.serial = emu.serialFactory();
        return ports;
    }
    // Fails with the window and control name when no handler is registered for the click.
    void click(ControlId control) {
        ASSERT_TRUE(t.events.fire(control, Event::Click))
            << control.window->name << "." << control.name();
    }
    // Writes straight into the UI model, so no change event fires. A check box's new state
    // likewise has to be set before its click.
    void type(ControlId box, const QString& text) { t.ui[box].text = text; }
    // The bytes the board received since the last call.
    QByteArray newBytes() {
        // receivedBytes holds everything since start, and seen_ marks how much was already
        // returned. For example, with 14 bytes in total and seen_ at 7, the last 7 are returned
        // and seen_ becomes 14.
        const QByteArray all = emu.receivedBytes();
        const QByteArray fresh = all.mid(seen_);
        seen_ = all.size();
        return fresh;
    }
    // The commands recorded in the history since the last call.
    QStringList newCommands() {
        QStringList l;
        int pos = lastHist_;
        // The history uses slots 1 to 17, and after 17 it goes back to 1. For example, with
        // lastHist_ at 16 and hist_pos at 2, slots 17, 1 and 2 are read in that order.
        while (pos != t.link.hist_pos) {
            pos = pos == 17 ? 1 : pos + 1;
            l << t.link.CMD_HIST[static_cast<std::size_t>(pos)];
        }
        lastHist_ = t.link.hist_pos;
        return l;
    }

    StageEmulatorProcess emu;
    FakePorts p;
    Tester t{portsWithSerial()};

private:
    qsizetype seen_ = 0;
    // Starts at 1, the position the history holds before any command, so the first command
    // recorded is read from slot 2.
    int lastHist_ = 1;
};

}  // namespace

TEST_F(ConfigTest, SpeedChange_SendsSpeedsAboveZeroThenTableOffBrakeAndReset) {
    start();
    click(MainWindow::MOT_MINMAX);
    // Per case: the four boxes, the brake and reset flags, the exact bytes expected, and the
    // values stored. A zero speed sends no command. C11AC0E and C13AC<brake>E always follow, and W
    // comes last only when reset is on. The letters H, L, h and l carry the X maximum, X minimum,
    // Y maximum and Y minimum. " 60 " is read as 60, and 255 is the highest speed taken.
    const struct {
        const char* speeds[4];
        int brak, reset;
        const char* bytes;
        std::int16_t stored[4];
    } cases[] = {
        {{"0", "0", "0", "0"}, 0, 0, "C11AC0EC13AC0E", {0, 0, 0, 0}},
        {{"0", "0", "0", "0"}, 1, 1, "C11AC0EC13AC1EW", {0, 0, 0, 0}},
        {{"10", "20", "30", "40"}, 0, 0, "C10HC20LC30hC40lC11AC0EC13AC0E", {10, 20, 30, 40}},
        {{"0", " 60 ", "0", "0"}, 0, 0, "C60LC11AC0EC13AC0E", {0, 60, 0, 0}},
        {{"255", "0", "0", "0"}, 0, 0, "C255HC11AC0EC13AC0E", {255, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const ControlId boxes[4] = {MINMAX::Text1, MINMAX::Text2, MINMAX::Text3, MINMAX::Text4};
        for (int i = 0; i < 4; ++i) type(boxes[i], QString::fromUtf8(c.speeds[i]));
        t.st.BRAK = static_cast<std::int16_t>(c.brak);
        t.st.WReset = static_cast<std::int16_t>(c.reset);
        // A nonzero start value shows that the click sets SV_MV to 0 or -1 rather than leaving it.
        t.st.SV_MV = 7;
        click(MINMAX::Command1);
        EXPECT_EQ(newBytes(), QByteArray(c.bytes));
        EXPECT_EQ(t.st.MSPEED_X, c.stored[0]);
        EXPECT_EQ(t.st.LSPEED_X, c.stored[1]);
        EXPECT_EQ(t.st.MSPEED_Y, c.stored[2]);
        EXPECT_EQ(t.st.LSPEED_Y, c.stored[3]);
        // After a reset the held count is unknown, else the controller holds 0.
        EXPECT_EQ(t.st.SV_MV, c.reset ? -1 : 0);
    }
    // No case may have shown any message.
    EXPECT_TRUE(p.op.shown.empty()) << p.op.texts().join(u'|').toStdString();
}

// A speed the controller does not take (above 255, or negative) is refused
// with the one message: nothing is stored (so nothing reaches the settings),
// nothing is sent, not even the brake command.
TEST_F(ConfigTest, SpeedAbove255OrNegative_RefusedNothingStoredNothingSent) {
    start();
    click(MainWindow::MOT_MINMAX);
    const struct {
        const char* speeds[4];
    } cases[] = {{{"300", "20", "0", "0"}},
                 {{"0", "256", "0", "0"}},
                 {{"-5", "20", "0", "0"}},
                 {{"0", "20", "30", "-1"}}};
    for (const auto& c : cases) {
        // Traces the first, second and fourth boxes, which between them hold each refused value.
        SCOPED_TRACE(c.speeds[0] + std::string(" ") + c.speeds[1] + " " + c.speeds[3]);
        p.op.clear();
        const ControlId boxes[4] = {MINMAX::Text1, MINMAX::Text2, MINMAX::Text3, MINMAX::Text4};
        for (int i = 0; i < 4; ++i) type(boxes[i], QString::fromUtf8(c.speeds[i]));
        click(MINMAX::Command1);
        EXPECT_EQ(p.op.texts(), QStringList{QString::fromUtf8(kTooHigh)});
        // 50 is the value the fixture starts with, so unchanged values prove that the refusal
        // stored nothing.
        EXPECT_EQ(t.st.MSPEED_X, 50);
        EXPECT_EQ(t.st.LSPEED_X, 50);
        EXPECT_EQ(t.st.MSPEED_Y, 50);
        EXPECT_EQ(t.st.LSPEED_Y, 50);
        EXPECT_TRUE(emu.receivedBytes().isEmpty());
    }
}

// A refused speed or offset box quotes only the start of what was typed.
TEST_F(ConfigTest, LongRefusedBoxes_MessageQuotesTheirStartOnly) {
    start();
    // Two thousand digits, a letter, a line break and two thousand Q's. The message must quote the
    // start, stay under 250 characters, end the quote with an ellipsis and show no Q.
    const QString typed = QString(2000, u'9') + u"x\n"_s + QString(2000, u'Q');
    const struct {
        ControlId open, box, button;
    } cases[] = {{MainWindow::MOT_MINMAX, MINMAX::Text1, MINMAX::Command1},
                 {MainWindow::MOT_ACCEL, ACCEL::Text2, ACCEL::Command1},
                 {MainWindow::MOT_ACCEL, ACCEL::Text2, ACCEL::Command3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button.name());
        p.op.clear();
        // Reopened in each case, so the box typed into belongs to the dialog being clicked.
        click(c.open);
        type(c.box, typed);
        click(c.button);
        ASSERT_EQ(p.op.shown.size(), 1u);
        const QString m = p.op.shown[0].text;
        EXPECT_LT(m.size(), 250) << m.toStdString();
        EXPECT_TRUE(m.contains(u"「9999"_s) && m.contains(u"…」"_s)) << m.toStdString();
        EXPECT_FALSE(m.contains(u'Q'));
    }
    EXPECT_TRUE(emu.receivedBytes().isEmpty());
}

// However a speed outside 0 ... 255 got into the state, the speed commands
// never carry it.
TEST_F(ConfigTest, SpeedCommands_NeverSendASpeedTheBoardDoesNotTake) {
    start();
    // Written straight into the state, bypassing the dialog's checks. Both values above 255 and
    // below 0 must be held back at send time.
    for (std::int16_t bad : {std::int16_t(300), std::int16_t(-4)}) {
        t.st.MSPEED_X = bad;
        SPEED_CNG_Click(t);
        EXPECT_TRUE(emu.receivedBytes().isEmpty()) << bad;
    }
}

// The two unusable boxes are reported together in one Warning message. 70000 is refused because it
// does not fit 16 bits, and no value is stored, the valid 40 included.
TEST_F(ConfigTest, SpeedBoxNotA16BitInteger_RefusedChangingNothing) {
    start();
    click(MainWindow::MOT_MINMAX);
    type(MINMAX::Text1, u"40"_s);
    type(MINMAX::Text2, u"abc"_s);
    type(MINMAX::Text4, u"70000"_s);
    click(MINMAX::Command1);
    ASSERT_EQ(p.op.shown.size(), 1u);
    const QString m = p.op.shown[0].text;
    EXPECT_TRUE(m.contains(u"Ｘモーター最低速度の「abc」は使えません。"_s)) << m.toStdString();
    EXPECT_TRUE(m.contains(u"Ｙモーター最低速度の「70000」は使えません。"_s)) << m.toStdString();
    EXPECT_TRUE(m.endsWith(u"設定は変更されていません。"_s));
    EXPECT_EQ(p.op.shown[0].icon, Operator::Icon::Warning);
    EXPECT_EQ(t.st.MSPEED_X, 50);
    EXPECT_EQ(t.st.LSPEED_X, 50);
    EXPECT_EQ(t.st.LSPEED_Y, 50);
    EXPECT_TRUE(emu.receivedBytes().isEmpty());
}

// The first X speed gets no reply: the speeds end there and the flags go back
// to 0, yet the brake command and the reset still go out.
TEST_F(ConfigTest, SpeedTimedOut_BrakeAndResetStillSent) {
    // The board does not answer the first character. Only "C" of C40H arrives, yet the history
    // holds the whole command.
    start({u"--fast"_s, u"--reply-at"_s, u"1:"_s});
    click(MainWindow::MOT_MINMAX);
    for (ControlId box : {MINMAX::Text1, MINMAX::Text2, MINMAX::Text3, MINMAX::Text4})
        type(box, u"40"_s);
    t.st.WReset = 1;
    click(MINMAX::Command1);
    EXPECT_EQ(newCommands(), (QStringList{u"C40H"_s, u"C13AC0E"_s, u"W"_s}));
    EXPECT_EQ(emu.receivedBytes(), QByteArray("C") + "C13AC0E" + "W");
    EXPECT_EQ(p.op.texts(), QStringList{u" 受信ダイムアウト発生"_s});
    // Unlike a plain exchange, the speed change clears both flags after its timeout so that later
    // commands still go out.
    EXPECT_EQ(t.st.tout_flg, 0);
    EXPECT_EQ(t.st.open_er, 0);
}

// ST_SP at 1 makes the opening send the speeds after STCMD1. MSPEED_Y at 0 is skipped, so there is
// no h command, and C11A then C0E close the sequence.
TEST_F(ConfigTest, PortOpening_WithStSp_SendsSpeedsAfterTheOpeningCommands) {
    start();
    t.st.COM_INIT = 0;
    t.st.ST_SP = 1;
    t.st.STCMD1 = u"C14A1E"_s;
    t.st.MSPEED_Y = 0;
    COM_START(t);
    EXPECT_EQ(emu.receivedBytes(),
              QByteArray("C0C0C0") + "C14A1E" + "C50H" + "C50L" + "C50l" + "C11A" + "C0E");
    EXPECT_TRUE(p.op.shown.empty()) << p.op.texts().join(u'|').toStdString();
}

TEST_F(ConfigTest, TableSend_100_090_080_060_Offset5) {
    start();
    click(MainWindow::MOT_ACCEL);
    type(ACCEL::Text1, u"100/090/080/060/"_s);
    type(ACCEL::Text2, u"5"_s);
    click(ACCEL::Command2);
    // Each entry goes as C<n>E, with its leading zero dropped (090 becomes C90E). Then comes the
    // count, C4E, then the offset plus 128 (5 + 128 = 133). C06A follows with the X minimum, 100 +
    // 5 = 105, and the Y minimum 100, and the brake command comes last.
    const QStringList sent = {u"C16A"_s, u"C100E"_s, u"C90E"_s,  u"C80E"_s,
                              u"C60E"_s, u"C11A"_s,  u"C4E"_s,   u"C133E"_s,
                              u"C06A"_s, u"C105E"_s, u"C100E"_s, u"C13AC0E"_s};
    EXPECT_EQ(newCommands(), sent);
    EXPECT_EQ(emu.receivedBytes(), sent.join(QString()).toLatin1());
    EXPECT_EQ(t.st.LSPEED_X, 105);
    EXPECT_EQ(t.st.LSPEED_Y, 100);
    EXPECT_EQ(t.st.acctb, u"100/090/080/060/"_s);
    EXPECT_EQ(t.st.XOFF, 5);
    EXPECT_EQ(t.st.SV_MV, 0);
    // The X row is every Y entry plus the offset of 5.
    EXPECT_EQ(t.ui[ACCEL::Label3].text,
              u"データ数＝ 4\r\n Ｙ　：　100 090 080 060 \r\n\r\nＸオフセット＝5\r\n"
              " Ｘ　：　105 095 085 065 "_s);
    EXPECT_TRUE(p.op.shown.empty()) << p.op.texts().join(u'|').toStdString();
}

TEST_F(ConfigTest, TableSend_FirstCommandTimedOut_NothingMoreSent) {
    // The board answers nothing after start, so only the first byte of C16A is sent. The flags are
    // cleared, and the stored minimum stays at 50.
    start({u"--fast"_s, u"--silent-after"_s, u"0"_s});
    click(MainWindow::MOT_ACCEL);
    type(ACCEL::Text1, u"100/090/"_s);
    click(ACCEL::Command2);
    EXPECT_EQ(emu.receivedBytes(), QByteArray("C"));
    EXPECT_EQ(newCommands(), QStringList{u"C16A"_s});
    EXPECT_EQ(t.st.tout_flg, 0);
    EXPECT_EQ(t.st.LSPEED_X, 50);
}

TEST_F(ConfigTest, TableCheckFails_OrOffsetNotAnInteger_NothingSent) {
    start();
    click(MainWindow::MOT_ACCEL);
    // Equal entries are refused as not descending, yet the typed table is still stored in acctb.
    type(ACCEL::Text1, u"100/100/"_s);
    click(ACCEL::Command2);
    EXPECT_EQ(p.op.texts(), QStringList{QString::fromUtf8(kOrder)});
    EXPECT_EQ(t.st.acctb, u"100/100/"_s);

    p.op.clear();
    type(ACCEL::Text1, u"100/090/"_s);
    type(ACCEL::Text2, u"1.5"_s);
    // Taken before the refused clicks, to prove that neither of them rewrote the report.
    const QString report = t.ui[ACCEL::Label3].text;
    click(ACCEL::Command2);
    click(ACCEL::Command3);  // "終了" keeps the dialog open for the correction
    ASSERT_EQ(p.op.shown.size(), 2u);
    EXPECT_TRUE(
        p.op.shown[0].text.startsWith(u"Xモーター　速度オフセットの「1.5」は使えません。"_s));
    EXPECT_EQ(t.st.acctb, u"100/100/"_s);
    EXPECT_EQ(t.st.XOFF, 0);
    EXPECT_EQ(t.ui[ACCEL::Label3].text, report);
    EXPECT_TRUE(t.ui[ACCEL::window].shown);
    EXPECT_TRUE(emu.receivedBytes().isEmpty());

    // Command3 with a valid integer offset stores the table and the offset and closes the dialog.
    // A negative offset is accepted here.
    type(ACCEL::Text2, u"-3"_s);
    click(ACCEL::Command3);
    EXPECT_EQ(t.st.acctb, u"100/090/"_s);
    EXPECT_EQ(t.st.XOFF, -3);
    EXPECT_FALSE(t.ui[ACCEL::window].shown);
}

LYRNEX_TEST_KIND(unit);

// An entry is three characters and counts only when a '/' follows it. A blank where a separator
// belongs ends the table, and a blank inside an entry is read as part of the number (" 80" gives
// 80). At most 16 entries are read. The offset is valid from -128, since -128 + 128 = 0 fits one
// byte and -129 does not. An unreadable or out-of-range first entry raises both the range and the
// offset messages.
TEST(AccelTableCheck, SeparatorsCountsAndTheFourMessages) {
    const QString r = QString::fromUtf8(kRange), o = QString::fromUtf8(kOrder),
                  x = QString::fromUtf8(kOffset), f = QString::fromUtf8(kTooFew);
    const struct {
        const char* table;
        int offset;
        int n;
        QStringList messages;
    } cases[] = {
        {"100/090/080/060/", 5, 4, {}},
        // Only a blank at a separator place ends the table.
        {"100/090/080 070/", 0, 2, {}},
        {"100/090/ 80/060/", 0, 4, {}},
        {"100/090/080", 0, 2, {}},
        {"100/100/", 0, 2, {o}},
        // Both faults of the first entry, and the check stops there.
        {"300/200/", 0, 2, {r, x}},
        {"020/016/", -5, 2, {x}},
        {"", 0, 0, {f}},
        {"100/", 0, 1, {f}},
        {"010/", 0, 1, {f, r, x}},
        {"abc/090/", 0, 2, {r, x}},
        // 17 descending groups: the 17th is not read.
        {"200/190/180/170/160/150/140/130/120/110/100/090/080/070/060/050/040/", 0, 16, {}},
        // The offset reaches the controller as offset + 128 in one byte.
        {"250/200/", -129, 2, {x}},
        {"250/200/", -128, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const AccelTable a =
            checkAccelTable(QString::fromUtf8(c.table), static_cast<std::int16_t>(c.offset));
        EXPECT_EQ(a.n, c.n);
        EXPECT_EQ(a.messages, c.messages);
        EXPECT_EQ(a.error, !c.messages.isEmpty());
    }
    EXPECT_EQ(checkAccelTable(u"100/090/ 80/060/"_s, 0).T[3], 80);
    // The report is built even when the check fails, with the X row equal to the Y row at offset
    // 0.
    EXPECT_EQ(checkAccelTable(u"300/200/"_s, 0).report,
              u"データ数＝ 2\r\n Ｙ　：　300 200 \r\n\r\nＸオフセット＝0\r\n Ｘ　：　300 200 "_s);
}

LYRNEX_TEST_KIND(integration);

TEST_F(ConfigTest, OpeningAnyDialog_ShowsInternalDataAndForgetsTheHeldCount) {
    start();
    t.st.acctb = u"100/090/"_s;
    t.st.XOFF = -4;
    t.st.STCMD1 = u"C14A1E"_s;
    t.st.BRAK = 1;
    t.st.ST_SP = 1;
    // Each of the three menu items shows the internal-data window and sets SV_MV back to 0. Both
    // are reset before every item, so each item is checked on its own.
    for (ControlId item : {MainWindow::MOT_MINMAX, MainWindow::MOT_ACCEL, MainWindow::CMDSEND_EX}) {
        SCOPED_TRACE(item.name());
        t.st.WORK_INF_FLG = 0;
        t.ui[WORKINF::window].shown = false;
        t.st.SV_MV = 16;
        click(item);
        EXPECT_EQ(t.st.WORK_INF_FLG, 1);
        EXPECT_TRUE(t.ui[WORKINF::window].shown);
        EXPECT_EQ(t.st.SV_MV, 0);
    }
    EXPECT_TRUE(t.ui[MINMAX::window].shown);
    EXPECT_EQ(t.ui[MINMAX::Text1].text, u"50"_s);
    // Check1 shows ST_SP, Check2 shows BRAK and Check3 shows WReset, as preset above.
    EXPECT_EQ(t.ui[MINMAX::Check1].checked, 1);
    EXPECT_EQ(t.ui[MINMAX::Check2].checked, 1);
    EXPECT_EQ(t.ui[MINMAX::Check3].checked, 0);
    EXPECT_EQ(t.ui[ACCEL::Text1].text, u"100/090/"_s);
    EXPECT_EQ(t.ui[ACCEL::Text2].text, u"-4"_s);
    EXPECT_EQ(t.ui[ACCEL::Check1].checked, 1);
    EXPECT_EQ(t.ui[CMDSEND::Text2].text, u"C14A1E"_s);
    EXPECT_TRUE(t.ui[CMDSEND::Text1].text.isEmpty());

    // A check box stores its flag at once, and the other dialog shows it.
    t.ui[ACCEL::Check1].checked = 0;
    // ACCEL Check1 and MINMAX Check2 both hold BRAK, so clearing one refreshes the other. No byte
    // is sent for any of this.
    click(ACCEL::Check1);
    EXPECT_EQ(t.st.BRAK, 0);
    EXPECT_EQ(t.ui[MINMAX::Check2].checked, 0);
    t.ui[MINMAX::Check3].checked = 1;
    click(MINMAX::Check3);
    EXPECT_EQ(t.st.WReset, 1);
    EXPECT_TRUE(emu.receivedBytes().isEmpty());
}

TEST_F(ConfigTest, FreeCommand_SendRegisterAndClose) {
    start();
    click(MainWindow::XP01);
    EXPECT_EQ(newBytes(), QByteArray("C16FX"));
    // Discards the XP01 command so that the next read starts after it.
    newCommands();
    click(MainWindow::CMDSEND_EX);
    click(CMDSEND::Command2);  // empty box: nothing
    EXPECT_EQ(newCommands(), QStringList{});
    type(CMDSEND::Text1, u"C16RX"_s);
    click(CMDSEND::Command2);
    EXPECT_EQ(newBytes(), QByteArray("C16RX"));
    // The board holds what the operator sent: the next move states its own
    // count and direction, or it would run the wrong way.
    click(MainWindow::XP01);
    EXPECT_EQ(newBytes(), QByteArray("C16FX"));

    // Command3 stores the two opening-command boxes, and an empty third box leaves STCMD2 empty.
    type(CMDSEND::Text2, u"C14A2E"_s);
    type(CMDSEND::Text3, QString());
    click(CMDSEND::Command3);
    EXPECT_EQ(t.st.STCMD1, u"C14A2E"_s);
    EXPECT_TRUE(t.st.STCMD2.isEmpty());
    // Command1 empties the free-command box and closes the dialog.
    click(CMDSEND::Command1);
    EXPECT_TRUE(t.ui[CMDSEND::Text1].text.isEmpty());
    EXPECT_FALSE(t.ui[CMDSEND::window].shown);
}
