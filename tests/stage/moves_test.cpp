#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "core/windows/main_window.h"
#include "core/windows/workinf.h"
#include "stage/drive_geometry.h"
#include "stage/jog.h"
#include "stage_fixture.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

using Moves = StageTest;

TEST_F(Moves, XPlus1000_FromFreshOrigin_SendsC1600FX) {
    EXPECT_TRUE(MOVE_SEND(t, X_MOVE(t, 1000)).ok());
    EXPECT_DOUBLE_EQ(t.st.POS_X_MM, 1.0);
    EXPECT_EQ(t.stage.POS_X_PLS, 1600);
    EXPECT_EQ(log.commands(), QStringList{u"C1600FX"_s});
    EXPECT_EQ(t.ui[MainWindow::Label18].text, u"1.000mm"_s);
    EXPECT_EQ(t.ui[MainWindow::Label17].text, u"0.000mm"_s);
}

TEST_F(Moves, XMinus1WithTakeUp_SendsMoveThenBackThenForwardWithHeldCount) {
    XXNN(t, 1000);
    t.st.BACKF_SB = 1;
    t.st.BACKX_SB = 50;
    log.clear();
    XXNN(t, -1);
    ASSERT_EQ(log.commands(), (QStringList{u"C2RX"_s, u"C80X"_s, u"FX"_s}));
    // 0.999 mm is 1598.4 pulses; the take-up runs to 0.949 mm and back.
    EXPECT_EQ(log.at[0].x, 1598);
    EXPECT_EQ(log.at[1].x, 1518);
    EXPECT_EQ(log.at[2].x, 1598);
    EXPECT_NEAR(t.st.POS_X_MM, 0.999, 1e-12);
    EXPECT_EQ(t.st.MOVE_X, 50);
    EXPECT_EQ(t.ui[MainWindow::Label18].text, u"0.999mm"_s);
}

TEST_F(Moves, YMotorRunsAgainstTheMillimetres) {
    YYNN(t, 10);  // take-up is off
    YYNN(t, -10);
    YYNN(t, -10);
    EXPECT_EQ(log.commands(), (QStringList{u"C16RY"_s, u"FY"_s, u"Y"_s}));
    EXPECT_EQ(t.stage.POS_Y_PLS, -16);
    EXPECT_EQ(t.ui[MainWindow::Label17].text, u"-0.010mm"_s);
}

TEST_F(Moves, ZeroPulseDifference_StillSendsTheAxisLetter) {
    t.stage.MM_PER_PLS_X = 0.005;
    // Right after an origin reset with "R" held: the letter alone.
    t.st.LAST_DIR = u"R"_s;
    X_MOVE(t, 1);
    EXPECT_EQ(t.st.CMD_TEXT, u"X"_s);
    // With a count and "F" held, both are sent again.
    t.st.SV_MV = 7;
    t.st.LAST_DIR = u"F"_s;
    X_MOVE(t, 1);
    EXPECT_EQ(t.st.CMD_TEXT, u"C0RX"_s);
    EXPECT_EQ(t.stage.POS_X_PLS, 0);
    // The accumulated millimetres catch up: 0.003 mm is 0.6 pulse.
    X_MOVE(t, 1);
    EXPECT_EQ(t.st.CMD_TEXT, u"C1FX"_s);
}

TEST_F(Moves, PulsePositionRoundsHalfToEven) {
    t.stage.MM_PER_PLS_X = 0.5;
    X_MOVE(t, 250);  // 0.5 pulse
    EXPECT_EQ(t.stage.POS_X_PLS, 0);
    X_MOVE(t, 500);  // 1.5 pulses
    EXPECT_EQ(t.stage.POS_X_PLS, 2);
    X_MOVE(t, -1500);  // -1.5 pulses
    EXPECT_EQ(t.stage.POS_X_PLS, -2);
}

TEST_F(Moves, OriginReturn_AtOriginSendsNothing_FarAwayIsRefused) {
    Zero_Rtn_X(t);
    EXPECT_TRUE(log.size() == 0);

    t.stage.POS_X_PLS = 40000;
    t.st.POS_X_MM = 25.0;
    Zero_Rtn_X(t);
    EXPECT_TRUE(log.size() == 0);
    EXPECT_EQ(p.op.texts(), QStringList{u"移動量が多すぎます。"_s});
    EXPECT_EQ(t.stage.POS_X_PLS, 40000);
    EXPECT_DOUBLE_EQ(t.st.POS_X_MM, 25.0);

    p.op.clear();
    t.stage.POS_Y_PLS = -32768;
    Zero_Rtn_Y(t);
    EXPECT_EQ(p.op.texts().size(), 1);
}

TEST_F(Moves, OriginReturn_DrivesBackByThePulseCountWithTakeUp) {
    XXNN(t, 1000);
    t.st.BACKF_SB = 1;
    t.st.BACKX_SB = 50;
    log.clear();
    t.ui[MainWindow::Label18].text.clear();
    click(MainWindow::Zero_Rtn_X);
    EXPECT_EQ(log.commands(), (QStringList{u"RX"_s, u"C80X"_s, u"FX"_s}));
    EXPECT_EQ(log.at[0].x, 0);
    EXPECT_EQ(t.stage.POS_X_PLS, 0);
    EXPECT_DOUBLE_EQ(t.st.POS_X_MM, 0.0);
    EXPECT_EQ(t.ui[MainWindow::Label18].text, u"0.000mm"_s);

    // Without take-up MOVE_Y keeps the pulse count of the return.
    t.st.BACKF_SB = 0;
    YYNN(t, -1000);
    click(MainWindow::Zero_Rtn_Y);
    EXPECT_EQ(log.commands().mid(3), (QStringList{u"C1600Y"_s, u"RY"_s}));
    EXPECT_EQ(t.st.MOVE_Y, 1600);
}

TEST_F(Moves, OriginReset_ZeroesReadOutsSendsNothing_NextMoveCarriesCount) {
    XXNN(t, 100);
    XXNN(t, 100);
    YYNN(t, -100);
    log.clear();
    click(MainWindow::G_RES);
    EXPECT_TRUE(log.size() == 0);
    EXPECT_EQ(t.ui[MainWindow::Label18].text, u"0.000mm"_s);
    EXPECT_EQ(t.ui[MainWindow::Label17].text, u"0.000mm"_s);
    EXPECT_EQ(t.stage.POS_X_PLS, 0);
    EXPECT_EQ(t.stage.PREV_X_PLS, 160);  // kept, like the held direction
    EXPECT_EQ(t.st.LAST_DIR, u"F"_s);
    XXNN(t, 100);
    EXPECT_EQ(log.commands(), QStringList{u"C160X"_s});
}

TEST_F(Moves, TestMode_JogChangesReadOutsButNothingIsSent) {
    t.st.test_mode = 1;
    click(MainWindow::XP1P);
    EXPECT_EQ(log.size(), 0u);
    EXPECT_EQ(t.link.CMD_HIST[static_cast<std::size_t>(t.link.hist_pos)], u"C1600FX"_s);
    EXPECT_EQ(t.ui[MainWindow::Label18].text, u"1.000mm"_s);
}

// A fine drive (gear 50: 0.0000125 mm per pulse) turns 1 mm into 80000 pulses.
TEST_F(Moves, LongMove_IsSplitIntoCommandsOfAtMost32767Pulses) {
    t.st.GIAX = t.st.GIAY = 50;
    MOT_CALC(t);
    XXNN(t, 1000);
    EXPECT_EQ(log.commands(), (QStringList{u"C32767FX"_s, u"X"_s, u"C14466X"_s}));
    EXPECT_EQ(t.stage.POS_X_PLS, 80000);
    EXPECT_DOUBLE_EQ(t.st.POS_X_MM, 1.0);
    EXPECT_EQ(t.stage.move_rest, 0);

    log.clear();
    YYNN(t, -1000);
    EXPECT_EQ(log.commands(), (QStringList{u"C32767Y"_s, u"Y"_s, u"C14466Y"_s}));
    EXPECT_EQ(t.stage.POS_Y_PLS, -80000);
}

// The controller stops answering at the first byte of a split move: the
// exchange times out, the rest of the move is dropped, the position keeps its
// new value and the flag stays for the caller.
TEST_F(Moves, LongMove_TimedOutExchange_DropsTheRest) {
    t.st.GIAX = 50;
    MOT_CALC(t);
    log.line.silentAt = 0;
    XXNN(t, 1000);
    EXPECT_EQ(log.commands(), QStringList{u"C"_s});
    EXPECT_EQ(p.op.texts(), QStringList{u" 受信ダイムアウト発生"_s});
    EXPECT_EQ(t.stage.move_rest, 0);
    EXPECT_EQ(t.st.tout_flg, 1);
    EXPECT_EQ(t.stage.POS_X_PLS, 80000);
}

TEST_F(Moves, StageInf_WritesElevenLinesWhileTheWindowIsOn) {
    X_MOVE(t, 1000);
    EXPECT_TRUE(t.ui[WORKINF::Label1].text.isEmpty());
    t.st.WORK_INF_FLG = 1;
    t.st.MOVE_X = 1000;
    X_MOVE(t, -500);
    EXPECT_EQ(t.ui[WORKINF::Label1].text,
              u"FT_X 0.5000\r FT_XP 800\r FT_XPS 800\r FT_XN 1000\r   \r"
              " FT_Y 0.0000\r FT_YP 0\r FT_YPS 0\r FT_YN 0\r   \r FT_CMD C800RX\r"_s);
    EXPECT_EQ(t.ui[WORKINF::Label2].text, u"  "_s);
}

TEST_F(Moves, StageInf_BringsTheMainWindowToTheFrontWhileTheWindowIsOn) {
    for (int flag : {0, 1}) {
        t.main().toFront = false;
        t.st.WORK_INF_FLG = static_cast<std::int16_t>(flag);
        XXNN(t, 10);
        EXPECT_EQ(t.main().toFront, flag == 1) << flag;
    }
}

// A refusal before anything went out (a malformed port name, the port never
// opened) ends a split move: one message, not one per piece, and nothing
// reaches the board.
TEST_F(Moves, LongMove_RefusedExchange_ToldOnceRestDropped) {
    const struct {
        const char* comx;
        int comInit;
        const char* message;
    } cases[] = {{"BAD", 1, "COMx の指定形式が正しくありません。"},
                 {"COM1", 0, "COMﾎﾟｰﾄのｵｰﾌﾟﾝが完了していません。"}};
    for (const auto& c : cases) {
        G_RES(t);
        p.op.clear();
        log.clear();
        t.st.GIAX = 50;
        MOT_CALC(t);
        t.st.test_mode = 0;
        t.st.COM_INIT = static_cast<std::int16_t>(c.comInit);
        t.st.COMX = QString::fromUtf8(c.comx);
        XXNN(t, 1000);
        EXPECT_EQ(p.op.texts(), QStringList{QString::fromUtf8(c.message)}) << c.comx;
        EXPECT_TRUE(log.commands().isEmpty()) << c.comx;
        EXPECT_EQ(t.stage.move_rest, 0) << c.comx;
    }
}

}  // namespace

namespace {

// A move refused before any byte reached the controller (the port never
// opened, the device gone or refusing the line, a malformed port name) leaves
// the position model and the read-outs where they were, take-up included;
// once the port works the next jog moves from the true place.
TEST_F(Moves, RefusedMove_ChangesNeitherModelNorReadOut) {
    const struct {
        const char* what;
        std::function<void(Tester&, FakeSerialLine&, bool)> refuse;  // on / off
    } refusals[] = {
        {"port not opened",
         [](Tester& t, FakeSerialLine&, bool on) { t.st.COM_INIT = on ? 0 : 1; }},
        {"device gone", [](Tester&, FakeSerialLine& l, bool on) { l.refuseOpen = on; }},
        {"rate refused", [](Tester&, FakeSerialLine& l, bool on) { l.refuseConfigure = on; }},
        {"port name",
         [](Tester& t, FakeSerialLine&, bool on) { t.st.COMX = on ? u"X1"_s : u"COM1"_s; }},
    };
    const std::function<void(Tester&)> moves[] = {
        [](Tester& t) { t.events.fire(MainWindow::XP01, Event::Click); },
        [](Tester& t) { t.events.fire(MainWindow::XM01, Event::Click); },
        [](Tester& t) { t.events.fire(MainWindow::YP01, Event::Click); },
        [](Tester& t) { KeyDown(t, kKeyDown, 0); },
        [](Tester& t) { t.events.fire(MainWindow::Zero_Rtn_Y, Event::Click); },
        [](Tester& t) { XXNN(t, -20); },
    };
    t.st.BACKF_SB = 1;
    t.st.BACKX_SB = t.st.BACKY_SB = 30;
    for (const auto& r : refusals) {
        for (std::size_t i = 0; i < std::size(moves); ++i) {
            YYNN(t, -10);  // somewhere off the origin, through a working port
            const double x = t.st.POS_X_MM, y = t.st.POS_Y_MM;
            const std::int32_t px = t.stage.POS_X_PLS, py = t.stage.POS_Y_PLS;
            const QString lx = t.ui[MainWindow::Label18].text, ly = t.ui[MainWindow::Label17].text;
            log.clear();
            p.op.clear();
            r.refuse(t, log.line, true);
            moves[i](t);
            r.refuse(t, log.line, false);
            EXPECT_EQ(p.op.shown.size(), 1u) << r.what << " move " << i;
            EXPECT_TRUE(log.line.written().isEmpty()) << r.what << " move " << i;
            EXPECT_EQ(t.st.POS_X_MM, x) << r.what << " move " << i;
            EXPECT_EQ(t.st.POS_Y_MM, y) << r.what << " move " << i;
            EXPECT_EQ(t.stage.POS_X_PLS, px) << r.what << " move " << i;
            EXPECT_EQ(t.stage.POS_Y_PLS, py) << r.what << " move " << i;
            EXPECT_EQ(t.ui[MainWindow::Label18].text, lx) << r.what << " move " << i;
            EXPECT_EQ(t.ui[MainWindow::Label17].text, ly) << r.what << " move " << i;
            t.st.open_er = t.st.tout_flg = 0;
        }
    }
    // The issue's case: refused +0.01, then +0.01 through the opened port.
    G_RES(t);
    t.st.COM_INIT = 0;
    t.events.fire(MainWindow::XP01, Event::Click);
    t.st.COM_INIT = 1;
    t.events.fire(MainWindow::XP01, Event::Click);
    EXPECT_EQ(t.ui[MainWindow::Label18].text, u"0.010mm"_s);
}

// The second part of a split move is refused (the device went away between
// the two): the model keeps only the pulses that went out.
TEST_F(Moves, SplitMove_SecondPartRefused_ModelKeepsWhatWentOut) {
    t.st.GIAX = 50;
    MOT_CALC(t);
    log.line.onOpen = [this] {
        if (log.size() == 1) log.line.refuseOpen = true;
    };
    XXNN(t, 1000);
    EXPECT_EQ(log.commands(), QStringList{u"C32767FX"_s});
    EXPECT_EQ(t.stage.POS_X_PLS, 32767);
    EXPECT_DOUBLE_EQ(t.st.POS_X_MM, 32767 * pulseSizeX(t));
}

}  // namespace

namespace {

using Kind = LinkOutcome::Kind;
using Why = LinkOutcome::Why;

// A move refused before any byte went out is seen by whoever asked for it,
// with the reason: the complete moves, the jogs and MOVE_SEND alike.
TEST_F(Moves, RefusedMove_SeenByItsCallerWithTheReason) {
    const struct {
        const char* what;
        std::function<void(Tester&, FakeSerialLine&, bool)> refuse;  // on / off
        Why why;
    } refusals[] = {
        {"port not opened", [](Tester& t, FakeSerialLine&, bool on) { t.st.COM_INIT = on ? 0 : 1; },
         Why::NotOpened},
        {"port name",
         [](Tester& t, FakeSerialLine&, bool on) { t.st.COMX = on ? u"X1"_s : u"COM1"_s; },
         Why::BadPortName},
        {"device gone", [](Tester&, FakeSerialLine& l, bool on) { l.refuseOpen = on; },
         Why::CannotOpen},
        {"another move on its way",
         [](Tester& t, FakeSerialLine&, bool on) { t.stage.move_busy = on; }, Why::Busy},
    };
    const struct {
        const char* what;
        std::function<LinkOutcome(Tester&)> move;
    } moves[] = {
        {"XXNN", [](Tester& t) { return XXNN(t, -20); }},
        {"YYNN", [](Tester& t) { return YYNN(t, 20); }},
        {"jog", [](Tester& t) { return jog(t, 'Y', -100); }},
    };
    t.st.BACKF_SB = 1;
    t.st.BACKX_SB = t.st.BACKY_SB = 30;
    for (const auto& r : refusals) {
        for (const auto& m : moves) {
            SCOPED_TRACE(std::string(r.what) + ", " + m.what);
            log.clear();
            r.refuse(t, log.line, true);
            const LinkOutcome out = m.move(t);
            r.refuse(t, log.line, false);
            EXPECT_EQ(out.kind, Kind::Refused);
            EXPECT_EQ(out.why, r.why);
            EXPECT_FALSE(out.ok());
            EXPECT_TRUE(log.line.written().isEmpty());
        }
    }
    // MOVE_SEND has no guard of its own: the link's refusal.
    t.st.COM_INIT = 0;
    EXPECT_EQ(MOVE_SEND(t, X_MOVE(t, 10)), LinkOutcome::refused(Why::NotOpened));
}

// A jog asked for while a move's message is on screen (the time-out of its
// take-up) is refused as the port is held, and its caller learns so; the
// move's own caller learns of the time-out, and the take-up's second step is
// not made.
TEST_F(Moves, TimedOutTakeUp_ReturnedToTheMove_JogDuringItsMessageRefused) {
    t.st.BACKF_SB = 1;
    t.st.BACKY_SB = 30;
    YYNN(t, -10);  // "C16FY": the count is held from here on
    log.clear();
    // "RY", then the take-up's "C48Y" and "FY": silence from the "Y" of "C48Y".
    log.line.silentAt = log.line.byteCount() + 5;
    std::optional<LinkOutcome> duringMessage;
    p.op.onShow = [&] { duringMessage = jog(t, 'X', 10); };
    const LinkOutcome r = YYNN(t, 10);
    EXPECT_EQ(r.kind, Kind::TimedOut);
    ASSERT_TRUE(duringMessage.has_value());
    EXPECT_EQ(*duringMessage, LinkOutcome::refused(Why::Busy));
    EXPECT_EQ(log.size(), 2u);  // the move and the take-up's first step only
}

// A split move whose second part cannot be sent: MOVE_SEND and XXNN return
// that part's outcome.
TEST_F(Moves, SplitMove_OutcomeOfTheLastPart) {
    t.st.GIAX = 50;
    MOT_CALC(t);
    log.line.onOpen = [this] {
        if (log.size() == 1) log.line.refuseOpen = true;
    };
    EXPECT_EQ(XXNN(t, 1000), LinkOutcome::refused(Why::CannotOpen));
    log.line.onOpen = nullptr;
    log.line.refuseOpen = false;
    log.clear();
    // The refusal left the held count unknown: "C32767FX", then "X" gets no reply.
    log.line.silentAt = log.line.byteCount() + 8;
    EXPECT_EQ(MOVE_SEND(t, X_MOVE(t, 1000)).kind, Kind::TimedOut);
    EXPECT_EQ(log.commands(), (QStringList{u"C32767FX"_s, u"X"_s}));
}

}  // namespace
