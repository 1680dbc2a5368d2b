#include "measure/auto_measure.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

#include "app/auto_headless.h"
#include "app/registry.h"
#include "app/settings.h"
#include "core/cp932.h"
#include "core/settings_file.h"
#include "core/windows/autog.h"
#include "core/windows/cmdsend.h"
#include "core/windows/graph.h"
#include "core/windows/main_window.h"
#include "link/controller_link.h"
#include "measure/auto_dialog.h"
#include "measure/auto_log.h"
#include "measure/records.h"
#include "stage/drive_geometry.h"
#include "stage/moves.h"
#include "support/auto_fakes.h"
#include "support/fake_serial.h"
#include "support/fakes.h"
#include "support/records_fakes.h"
#include "zones/mirror_geometry.h"
#include "zones/zone_table.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

// Runs a scripted action at a chosen call of "let pending events run".
class ScriptedPump final : public EventPump {
public:
    int calls = 0;
    int at = -1;
    std::function<void()> action;
    void processEvents() override {
        if (++calls == at && action) action();
    }
};

// Every move command the board received, on a fake line that answers each byte.
struct Moves {
    FakeSerialLine line;
    FakeSerialPortFactory factory{line};
    QStringList commands() const { return line.commands(); }
    void clear() { line.exchanges.clear(); }
    int count(QChar axis) const {
        int n = 0;
        for (const QString& c : commands())
            if (c.endsWith(axis)) ++n;
        return n;
    }
};

// A tester after start-up in a working folder of its own: mirror bars set,
// zone 1 current, the zone analysis and the digital filter on, no frame
// source, the live view running.
class AutoTest : public ::testing::Test {
protected:
    AutoTest() {
        old_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        build();
    }
    ~AutoTest() override { QDir::setCurrent(old_); }

    // A fresh tester on the same ports and folder.
    void build() {
        Ports ports{p.op, p.clock, pump, p.os};
        ports.starter = &starter;
        ports.sound = &sound;
        ports.serial = &moves.factory;
        t = std::make_unique<Tester>(ports);
        registerAllEvents(*t);
        SetupMirrorBars(*t);
        ResetZoneTable(*t);
        MOT_CALC(*t);
        TesterState& s = t->st;
        s.f_stop = 1;
        s.C_stop = 1;
        s.DFCHK = 1;
        s.test_mode = 0;
        s.COM_INIT = 1;  // the port-opening sequence ran
        s.program_folder = dir_.path();
        t->main()[MainWindow::Check1].checked = 1;
        t->main()[MainWindow::Timer1].enabled = true;
        // The data-file prefix: each recorded zone's image goes beside the log.
        t->main()[MainWindow::Text1].text = dir_.filePath(u"m"_s);
    }

    // Luminances that no frame changes (NSAMP = 0): the null test passes on
    // them when `pass`, and a difference of `diff` drives the level moves.
    void holdLuminances(double left, double right, double diff) {
        TesterState& s = t->st;
        s.NSAMP = 0;
        s.lum_fl = left;
        s.lum_fr = right;
        s.lum_fd = diff;
    }

    QStringList logLines() const {
        QFile f(dir_.filePath(u"AUTOLOG.TXT"_s));
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList l = cp932::decode(f.readAll()).split(u"\r\n"_s);
        if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }
    QByteArray logBytes() const {
        QFile f(dir_.filePath(u"AUTOLOG.TXT"_s));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList messages() const { return p.op.texts(); }
    bool endSignalGiven() const {
        for (const auto& c : starter.calls)
            if (c.args == QStringList{u"3"_s}) return true;
        return false;
    }
    int records() const { return t->st.records.n_kiroku; }
    const MeasurementRecord& record(int i) const { return t->st.records[i]; }

    QTemporaryDir dir_;
    QString old_;
    FakePorts p;
    ScriptedPump pump;
    FakeProgramStarter starter;
    FakeSoundPlayer sound;
    Moves moves;
    std::unique_ptr<Tester> t;
};

int countOf(const QStringList& lines, const QString& prefix) {
    int n = 0;
    for (const QString& l : lines)
        if (l.startsWith(prefix)) ++n;
    return n;
}

}  // namespace

// テストモード１ with the simulated profile: nothing reaches a controller, the
// moves only change the position model, and the simulated luminances follow.
TEST_F(AutoTest, TestModeOne_WholeRun_RecordsEachZoneInwardFromTheFirstNull) {
    t->st.test_mode = 0;
    t->st.n_zone = 4;
    t->st.OKERR = 5;
    AutogLoad(*t);
    const auto outcome = AutogTestMode(*t, 1);
    ASSERT_EQ(outcome, AutoOutcome::Finished);
    EXPECT_EQ(t->st.test_mode, 1);
    EXPECT_EQ(t->st.KIDOGF, 1);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();

    ASSERT_EQ(records(), 4);
    EXPECT_DOUBLE_EQ(record(1).knife_x, 0.0);
    EXPECT_DOUBLE_EQ(record(1).knife_y, 0.0);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(record(i).zone_no, i);
        EXPECT_EQ(record(i).zone_pix, 140 - 10 * (i - 1));
    }
    EXPECT_EQ(t->st.pos_zone, 5);

    const QStringList log = logLines();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.first().startsWith(u"  z= 1 CN=1,FT_Y=-0.01,FT_X=0.000,ZV_DIFFU="_s))
        << log.first().toStdString();
    const int steps = countOf(log, u"  z= "_s);
    const QString count = u"輝度測定回数"_s + QString::number(steps) + u"回"_s;
    EXPECT_EQ(log.last(), count);
    EXPECT_EQ(t->ui[AUTOG::Label10].text, count);
    EXPECT_EQ(countOf(log, u"     ***** OKOKOK *****"_s), 4);
    EXPECT_GT(countOf(log, QString(68, QLatin1Char(' ')) + u"LVL= "_s), 0);
    EXPECT_TRUE(logBytes().endsWith("\r\n"));

    EXPECT_TRUE(t->ui[graph::window].shown);
    // The live image comes back after the run.
    EXPECT_TRUE(t->main()[MainWindow::Timer1].enabled);
    EXPECT_EQ(t->st.JIDOUF, 0);
    // The zone bar's read-out shows the zone the last step selected, as the status line does.
    EXPECT_EQ(t->main()[MainWindow::Label9].text, u"100"_s);
    EXPECT_TRUE(t->main()[MainWindow::Label15].text.startsWith(u"z=5 pix=100 "_s));
    EXPECT_EQ(t->ui[AUTOG::Label16].text, u"測定したゾーン 4"_s);
    // Test mode moves the knife in the model only: nothing reaches the board.
    EXPECT_TRUE(moves.commands().isEmpty());
    // One image of the displayed picture per recorded zone.
    EXPECT_EQ(QDir(dir_.path()).entryList({u"m01_*.bmp"_s}).size(), 4);
}

// Without the data folder each zone's image save says so and the run goes on.
TEST_F(AutoTest, DataFolderMissing_EachZoneToldRunGoesOn) {
    t->main()[MainWindow::Text1].text = dir_.filePath(u"gone/m"_s);
    t->st.n_zone = 2;
    holdLuminances(80, 80, 0);
    ASSERT_EQ(auto_Click(*t), AutoOutcome::Finished);
    EXPECT_EQ(records(), 2);
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[1].startsWith(u"フォルダが存在しません。データは保存できません。"_s));
}

// The log's four lines, field after field.
TEST(AutoLogLines, Layouts) {
    TesterState s;
    s.POS_Y_MM = -0.125;
    s.POS_X_MM = 0.0304;
    s.lum_fd = -3.456;
    s.lum_fl = 61.25;
    s.lum_fr = 57.8;
    EXPECT_EQ(autolog::stepLine(2, 13, s),
              u"  z= 2 CN=13,FT_Y=-0.13,FT_X=0.030,ZV_DIFFU=-3.46,ZVLU=61.3,ZVRU=57.8"_s);
    EXPECT_EQ(autolog::levelLine(3, -1), QString(68, QLatin1Char(' ')) + u"LVL= 3,YD=-1"_s);
    EXPECT_EQ(autolog::levelLine(1, 1), QString(68, QLatin1Char(' ')) + u"LVL= 1,YD=1"_s);
    EXPECT_EQ(autolog::okLine(), u"     ***** OKOKOK *****"_s);
    EXPECT_EQ(cp932::encode(autolog::countLine(0)), cp932::encode(u"輝度測定回数0回"_s));
}

TEST_F(AutoTest, NoZones_OnlyTheCountLineThenGraphAndEndSignal) {
    t->st.n_zone = 0;
    t->st.auto_bz = 1;
    ASSERT_EQ(auto_Click(*t), AutoOutcome::Finished);
    EXPECT_EQ(logLines(), QStringList{u"輝度測定回数0回"_s});
    EXPECT_EQ(logBytes(), cp932::encode(u"輝度測定回数0回"_s) + "\r\n");
    EXPECT_TRUE(t->ui[graph::window].shown);
    ASSERT_EQ(starter.calls.size(), 2u);
    EXPECT_EQ(starter.calls[0].program, u"beep.exe"_s);
    EXPECT_TRUE(starter.calls[0].args.isEmpty());
    EXPECT_TRUE(endSignalGiven());
    EXPECT_EQ(records(), 0);
}

// With no frame cycles the readings stay what the last frame left, and with
// no tolerance no reading is a null: every zone runs its whole step limit and
// is recorded where its last step left the knife.
TEST_F(AutoTest, NoSamplesNoTolerance_EveryZoneRunsItsStepLimit) {
    t->st.n_zone = 3;
    t->st.OKERR = 0;
    holdLuminances(80, 80, 0);
    const std::int32_t ticks = t->capture.rcnt;
    ASSERT_EQ(auto_Click(*t), AutoOutcome::Finished);
    EXPECT_EQ(t->capture.rcnt, ticks);
    const QStringList log = logLines();
    EXPECT_EQ(countOf(log, u"  z= 1 "_s), 40);
    EXPECT_EQ(countOf(log, u"  z= 2 "_s), 20);
    EXPECT_EQ(countOf(log, u"  z= 3 "_s), 20);
    EXPECT_EQ(countOf(log, u"     *****"_s), 0);
    EXPECT_EQ(log.last(), u"輝度測定回数80回"_s);
    // Each zone is marked where its steps end: its null test never passed.
    EXPECT_EQ(countOf(log, autolog::noNullLine()), 3);
    EXPECT_EQ(log[40], autolog::noNullLine());
    EXPECT_EQ(t->ui[AUTOG::Label16].text, u"測定したゾーン 3　ヌル未検出 3（ゾーン 1, 2, 3）"_s);
    ASSERT_EQ(records(), 3);
    // lum_fd = 0: only the -0.01 mm step of each step moves the knife.
    EXPECT_NEAR(record(2).knife_y, -0.20, 1e-9);
    EXPECT_NEAR(record(3).knife_y, -0.40, 1e-9);
}

// A passing null test makes none of its step's moves: the zone is recorded
// where the reading was taken.
TEST_F(AutoTest, NullAtFirstReading_RecordedWhereRead) {
    t->st.n_zone = 2;
    holdLuminances(80, 80.5, 0.5);
    ASSERT_EQ(auto_Click(*t), AutoOutcome::Finished);
    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 5);
    EXPECT_TRUE(log[0].startsWith(u"  z= 1 CN=1,FT_Y=-0.01,"_s));
    EXPECT_EQ(log[1], u"     ***** OKOKOK *****"_s);
    EXPECT_TRUE(log[2].startsWith(u"  z= 2 CN=1,FT_Y=-0.01,"_s));
    EXPECT_EQ(record(2).knife_y, -0.01);
}

// The null test's bounds are strict.
TEST(AutoNullTest, StrictBounds) {
    struct Case {
        double fl, fr, fd;
        int okerr;
        bool passes;
    } cases[] = {
        {80, 80, 4.99, 5, true}, {80, 80, 5, 5, false},   {80, 80, -5, 5, false},
        {30, 80, 0, 5, false},   {30.01, 80, 0, 5, true}, {80, 130, 0, 5, false},
        {80, 129.9, 0, 5, true}, {80, 80, 0, 0, false},   {80, 80, 0, -3, false},
    };
    for (const Case& c : cases) {
        TesterState s;
        s.lum_fl = c.fl;
        s.lum_fr = c.fr;
        s.lum_fd = c.fd;
        s.OKERR = static_cast<std::int16_t>(c.okerr);
        EXPECT_EQ(NullTestPasses(s), c.passes) << c.fl << " " << c.fr << " " << c.fd;
    }
}

// A level of 10 or more moves in 0.10 mm jogs, their count rounded half to
// even; a smaller one in 0.01 mm jogs.
TEST_F(AutoTest, LevelStep_Amounts_MoveInWholeJogs) {
    struct Case {
        std::int16_t amount;
        int direction;
        double moved;
        const char* jog;  // the command of one jog
        int jogs;
    } cases[] = {
        {15, 1, 0.20, "C160RY", 2}, {25, 1, 0.20, "C160RY", 2},   {35, 1, 0.40, "C160RY", 4},
        {9, 1, 0.09, "C16RY", 9},   {15, -1, -0.20, "C160FY", 2}, {9, 0, -0.09, "C16FY", 9},
    };
    AutoLog closed;
    for (const Case& c : cases) {
        G_RES(*t);
        t->st.LAST_DIR.clear();
        moves.clear();
        t->st.LV2 = c.amount;
        ASSERT_TRUE(LEVEL_STEP(*t, closed, 2, c.direction).ok());
        EXPECT_NEAR(t->st.POS_Y_MM, c.moved, 1e-9) << c.amount;
        EXPECT_EQ(moves.count(QLatin1Char('Y')), c.jogs) << c.amount;
        EXPECT_EQ(moves.commands().value(0), QString::fromLatin1(c.jog)) << c.amount;
    }
    G_RES(*t);
    EXPECT_TRUE(LEVEL_STEP(*t, closed, 4, 1).ok());
    EXPECT_EQ(t->st.POS_Y_MM, 0.0);
}

// From zone 2 on, XU jogs of 0.001 mm after every step keep the centre at its
// brightness of the first null (rounded half to even); none with XU = 0.
TEST_F(AutoTest, XCorrection_FromZoneTwoTowardsTheReferenceCentre) {
    struct Case {
        double centre;
        std::int16_t xu;
        double zone2x;
    } cases[] = {{50.5, 3, 0.060}, {49.5, 3, -0.060}, {49.5, 0, 0.0}};
    for (const Case& c : cases) {
        ResetZoneTable(*t);
        t->st.records = RecordTable{};
        t->main()[MainWindow::Timer1].enabled = true;
        moves.clear();
        t->st.n_zone = 2;
        t->st.OKERR = 0;
        t->st.XU = c.xu;
        t->st.lum_c = c.centre;
        holdLuminances(80, 80, 0);
        ASSERT_EQ(auto_Click(*t), AutoOutcome::Finished);
        ASSERT_EQ(records(), 2);
        EXPECT_EQ(record(1).knife_x, 0.0);
        EXPECT_NEAR(record(2).knife_x, c.zone2x, 1e-9) << c.centre << " " << c.xu;
        EXPECT_EQ(moves.count(QLatin1Char('X')), c.xu * 20);
    }
}

// The range limits are whole millimetres; X is tested first. Zone 1 is tested
// from where the run began, later zones from zone 1's null.
TEST_F(AutoTest, RangeLimits_StopWithoutRecordCountOrEndSignal) {
    struct Case {
        std::int16_t obx, oby;
        double startX, startY;
        const char* message;  // nullptr: the run finishes
        int records;
    } cases[] = {
        {0, 10, 0, -12, nullptr, 2},  // 7.6 mm, then 9.8 mm from the new origin
        {0, 8, 0, -12, kRangeY, 1},   // zone 2 ends 9.8 mm out
        {2, 0, 3, 0, kRangeX, 0},     // zone 1 ends 3 mm out in X
        {2, 1, 3, -12, kRangeX, 0},   // both out: X is told
    };
    for (const Case& c : cases) {
        p.op.clear();
        starter.calls.clear();
        ResetZoneTable(*t);
        t->st.records = RecordTable{};
        t->ui[graph::window].shown = false;
        t->main()[MainWindow::Timer1].enabled = true;
        G_RES(*t);
        t->st.POS_X_MM = c.startX;
        t->st.POS_Y_MM = c.startY;
        t->st.OBX = c.obx;
        t->st.OBY = c.oby;
        t->st.n_zone = 2;
        t->st.OKERR = 0;
        t->st.auto_bz = 1;
        holdLuminances(80, 80, 5);  // right brighter: +0.50 - 0.01 mm a step
        const auto outcome = auto_Click(*t);
        EXPECT_EQ(records(), c.records) << c.oby;
        const QStringList log = logLines();
        if (!c.message) {
            EXPECT_EQ(outcome, AutoOutcome::Finished);
            EXPECT_TRUE(messages().isEmpty());
            continue;
        }
        EXPECT_EQ(outcome, AutoOutcome::RangeStop);
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_FALSE(log.last().startsWith(u"輝度測定回数"_s));
        EXPECT_FALSE(t->ui[graph::window].shown);
        EXPECT_FALSE(endSignalGiven());
        EXPECT_TRUE(t->main()[MainWindow::Timer1].enabled);
    }
}

// Fewer zones inward than asked for: the run ends with the innermost zone,
// measured once, and says how many zones it measured.
TEST_F(AutoTest, MoreZonesThanInward_EndsAtTheInnermostSayingHowMany) {
    t->st.pos_zone = 13;
    t->st.pos_zone_p = 20;
    t->st.n_zone = 4;
    holdLuminances(80, 80, 0);
    ASSERT_EQ(auto_Click(*t), AutoOutcome::Finished);
    ASSERT_EQ(records(), 2);
    EXPECT_EQ(record(1).zone_no, 13);
    EXPECT_EQ(record(2).zone_no, 14);
    EXPECT_EQ(record(2).zone_pix, 10);
    EXPECT_EQ(countOf(logLines(), u"  z= 3 "_s), 0);
    EXPECT_EQ(t->ui[AUTOG::Label16].text, u"測定したゾーン 2（最内ゾーンまで）"_s);
}

// After a run the live image runs again, and the next start runs again.
TEST_F(AutoTest, AfterRun_LiveImageRunsAndTheNextStartRuns) {
    t->st.n_zone = 1;
    holdLuminances(80, 80, 0);
    ASSERT_TRUE(auto_Click(*t).has_value());
    EXPECT_TRUE(t->main()[MainWindow::Timer1].enabled);
    t->ui[MainWindow::Text1].text = dir_.filePath(u"n"_s);
    EXPECT_TRUE(auto_Click(*t).has_value());
    EXPECT_EQ(records(), 2);
}

// The count of the previous run is gone while the next one goes.
TEST_F(AutoTest, PreviousCount_ClearedAtTheStart) {
    t->st.n_zone = 1;
    t->st.NSAMP = 1;
    t->st.OKERR = 0;
    // One new frame of the test profile at every tick, read as it comes.
    t->st.KIDOGF = 1;
    t->st.SETTLE = 0;
    t->ui[AUTOG::Label10].text = u"輝度測定回数12回"_s;
    QString during = u"unset"_s;
    pump.at = 1;
    pump.action = [this, &during] { during = t->ui[AUTOG::Label10].text; };
    ASSERT_EQ(auto_Click(*t), AutoOutcome::Finished);
    EXPECT_EQ(during, QString());
}

// Records taken by hand before a run move to the run's origin (the first
// zone's null): one origin for the whole table.
TEST_F(AutoTest, EarlierRecords_MoveToTheRunsOrigin) {
    t->st.test_mode = 1;
    t->st.n_zone = 1;
    holdLuminances(80, 80, 0);
    t->st.POS_X_MM = 0.05;
    t->st.POS_Y_MM = 0.30;
    ASSERT_TRUE(KIROKU_Click(*t));
    t->st.POS_Y_MM = 0.59;  // the run's first reading is at 0.58
    ASSERT_EQ(auto_Click(*t), AutoOutcome::Finished);
    ASSERT_EQ(records(), 2);
    EXPECT_NEAR(record(1).knife_x, 0.0, 1e-9);
    EXPECT_NEAR(record(1).knife_y, -0.28, 1e-9);
    EXPECT_DOUBLE_EQ(record(2).knife_y, 0.0);
}

// A measurement number whose files exist is not used again: the run takes
// the next free number, and the earlier files stay as they were.
TEST_F(AutoTest, UsedMeasurementNumber_RunTakesTheNextFree) {
    for (const char* name : {"m01.TXT", "m02_01_ft_P0.00.bmp", "m03x.TXT"}) {
        QFile f(dir_.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    t->st.kiroku_no = 1;
    t->st.n_zone = 2;
    holdLuminances(80, 80, 0);
    ASSERT_EQ(auto_Click(*t), AutoOutcome::Finished);
    EXPECT_EQ(t->st.kiroku_no, 3);
    EXPECT_EQ(t->main()[MainWindow::Text3].text, u"3"_s);
    EXPECT_EQ(QDir(dir_.path()).entryList({u"m03_*.bmp"_s}).size(), 2);
    EXPECT_EQ(QDir(dir_.path()).entryList({u"m01_*.bmp"_s}).size(), 0);
    QFile old(dir_.filePath(u"m01.TXT"_s));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}

// MAN during a run: the step ends, then the run; records stay, the last log
// line says so, no graph, no end signal; the live image runs again.
TEST_F(AutoTest, ManDuringRun_StopsAfterTheStep) {
    t->st.n_zone = 3;
    t->st.NSAMP = 2;
    t->st.OKERR = 0;
    t->st.auto_bz = 1;
    t->st.KIDOGF = 1;
    t->st.test_mode = 1;
    pump.at = 2 * 45;  // zone 2, step 5, second frame
    pump.action = [this] { t->events.fire(MainWindow::MAN, Event::Click); };
    ASSERT_EQ(auto_Click(*t), AutoOutcome::Stopped);
    EXPECT_EQ(records(), 1);
    const QStringList log = logLines();
    QString lastStep;
    for (const QString& l : log)
        if (l.startsWith(u"  z= "_s)) lastStep = l;
    EXPECT_TRUE(lastStep.startsWith(u"  z= 2 CN=5,"_s)) << lastStep.toStdString();
    EXPECT_EQ(log.last(), u"自動測定を中止しました。　輝度測定回数45回"_s);
    EXPECT_EQ(t->ui[AUTOG::Label10].text, log.last());
    EXPECT_FALSE(t->ui[graph::window].shown);
    EXPECT_FALSE(endSignalGiven());
    EXPECT_TRUE(t->main()[MainWindow::Timer1].enabled);
    EXPECT_EQ(t->st.JIDOUF, 0);
}

// The dialog's stop button does what MAN does.
TEST_F(AutoTest, StopButton_StopsLikeMan) {
    t->st.n_zone = 2;
    t->st.NSAMP = 1;
    t->st.OKERR = 0;
    // One new frame of the test profile at every tick, read as it comes.
    t->st.KIDOGF = 1;
    t->st.SETTLE = 0;
    AutogLoad(*t);
    pump.at = 3;
    pump.action = [this] {
        EXPECT_TRUE(t->ui[AUTOG::Command8].enabled);
        EXPECT_FALSE(t->ui[AUTOG::Command2].enabled);
        EXPECT_FALSE(AutogStart(*t).has_value());  // no second run inside the first
        t->events.fire(AUTOG::Command8, Event::Click);
    };
    ASSERT_EQ(AutogStart(*t), AutoOutcome::Stopped);
    EXPECT_EQ(countOf(logLines(), u"  z= "_s), 3);
    EXPECT_FALSE(t->ui[AUTOG::Command8].enabled);
    EXPECT_TRUE(t->ui[AUTOG::Command2].enabled);
}

// Start and end signals: the buzzer program is not waited for and a missing
// one is told once; the sounds play to their end and a failure is ignored.
TEST_F(AutoTest, Signals_BuzzerToldOnceSoundsIgnoredWhenFailing) {
    t->st.n_zone = 1;
    holdLuminances(80, 80, 0);
    t->st.auto_bz = 1;
    starter.ok = false;
    ASSERT_EQ(auto_Click(*t), AutoOutcome::Finished);
    ASSERT_EQ(starter.calls.size(), 2u);
    EXPECT_EQ(starter.calls[1].args, QStringList{u"3"_s});
    EXPECT_EQ(starter.calls[0].folder, t->st.program_folder);
    EXPECT_EQ(messages(),
              QStringList{u"beep.exe を起動できません。ブザーなしで測定を続けます。"_s});

    p.op.clear();
    t->st.auto_bz = 0;
    t->st.auto_sd = 1;
    t->st.NM_SOUND = u"/snd/"_s;
    t->st.ST_SOUND = u"go.wav"_s;
    t->st.EN_SOUND = u"end.wav"_s;
    sound.ok = false;
    t->main()[MainWindow::Timer1].enabled = true;
    ASSERT_EQ(auto_Click(*t), AutoOutcome::Finished);
    EXPECT_EQ(sound.played, (QStringList{u"/snd/go.wav"_s, u"/snd/end.wav"_s}));
    EXPECT_TRUE(messages().isEmpty());
}

// A log that cannot be created: the run goes on, the operator is told once.
TEST_F(AutoTest, LogCannotBeCreated_RunGoesOnToldOnce) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir(u"AUTOLOG.TXT"_s));
    t->st.n_zone = 2;
    holdLuminances(80, 80, 0);
    ASSERT_EQ(auto_Click(*t), AutoOutcome::Finished);
    EXPECT_EQ(records(), 2);
    EXPECT_EQ(messages(),
              QStringList{u"AUTOLOG.TXT を作成できません。ログなしで測定を続けます。\n"_s +
                          dir_.filePath(u"AUTOLOG.TXT"_s)});
}

TEST_F(AutoTest, SoundTests_ReportSuccessAndFailure) {
    t->st.NM_SOUND = u"/snd/"_s;
    t->st.ST_SOUND = u"a.wav"_s;
    t->st.EN_SOUND = u"b.wav"_s;
    AutogLoad(*t);
    t->ui[AUTOG::Text9].text = u"typed.wav"_s;  // counts only after 設定
    t->events.fire(AUTOG::Command6, Event::Click);
    sound.ok = false;
    t->events.fire(AUTOG::Command7, Event::Click);
    EXPECT_EQ(sound.played, (QStringList{u"/snd/a.wav"_s, u"/snd/b.wav"_s}));
    EXPECT_EQ(messages(),
              (QStringList{u"開始サウンドテスト　成功"_s, u"終了サウンドテスト　失敗"_s}));
}

// "設定": the values are stored even when a check fails; every check that
// fails shows its message, in order; a box that holds no whole number keeps
// its setting.
TEST_F(AutoTest, Settings_ChecksShowTheirMessagesInOrder) {
    const QString order = u" レベル1 > レベル2 > レベル3 となっていない。"_s;
    const QString value = u" レベル1、レベル2、レベル3 の値不適。"_s;
    const QString xu = u" X移動量の値が不適。"_s;
    const QString unread = u"整数として読めない欄があります（前の値のままです）："_s;
    struct Case {
        const char *lv1, *lv2, *lv3, *xu;
        QStringList shown;
        std::int16_t storedLv1;
    } cases[] = {
        {"50", "10", "2", "0", {}, 50},
        {"10", "10", "2", "0", {order}, 10},
        {"0", "10", "2", "0", {order, value}, 0},
        {"101", "100", "99", "0", {value}, 101},
        {"50", "10", "2", "11", {xu}, 50},
        {"50", "10", "2", "-1", {xu}, 50},
        {"60", "10", "2", "10", {}, 60},
        {"5x", "10", "2", "0", {unread + u"レベル１"_s}, 60},
        {"", "10", "2", "99999", {unread + u"レベル１、Ｘ方向移動量"_s}, 60},
    };
    AutogLoad(*t);
    Form& f = t->ui[AUTOG::window];
    for (const Case& c : cases) {
        p.op.clear();
        f[AUTOG::Text1].text = QString::fromUtf8(c.lv1);
        f[AUTOG::Text2].text = QString::fromUtf8(c.lv2);
        f[AUTOG::Text3].text = QString::fromUtf8(c.lv3);
        f[AUTOG::Text6].text = QString::fromUtf8(c.xu);
        t->events.fire(AUTOG::Command1, Event::Click);
        EXPECT_EQ(messages(), c.shown) << c.lv1 << " " << c.xu;
        EXPECT_EQ(t->st.LV1, c.storedLv1) << c.lv1;
        EXPECT_EQ(t->measure.autog_invalid, c.shown.isEmpty() ? 0 : 1) << c.lv1;
    }
}

// The settle time after a move: shown, taken from 0 to 10 000 ms, refused
// outside with the dialog's message; read from the settings file likewise.
TEST_F(AutoTest, Settings_SettleTimeInItsBoxAndTheFile) {
    const QString refused = u" 移動後の静定時間の値が不適（０～１００００ ms）。"_s;
    AutogLoad(*t);
    Form& f = t->ui[AUTOG::window];
    EXPECT_EQ(f[AUTOG::Text14].text, u"200"_s);
    for (const auto& [typed, ok] : {std::pair{"0", true}, std::pair{"10000", true},
                                    std::pair{"10001", false}, std::pair{"-1", false}}) {
        p.op.clear();
        f[AUTOG::Text14].text = QString::fromLatin1(typed);
        EXPECT_EQ(AutogSet(*t), ok) << typed;
        EXPECT_EQ(messages(), ok ? QStringList{} : QStringList{refused}) << typed;
    }
    f[AUTOG::Text14].text = u"350"_s;
    ASSERT_TRUE(AutogSet(*t));
    EXPECT_EQ(t->st.SETTLE, 350);
    for (const auto& [line, read] : {std::pair{"SETTLE= 500", 500}, std::pair{"SETTLE= 10001", 200},
                                     std::pair{"SETTLE= -5", 200}}) {
        ReadSettings(*t, SettingsFile::fromBytes(QByteArray("[AUTOG]\r\n") + line + "\r\n"));
        EXPECT_EQ(t->st.SETTLE, read) << line;
    }
}

// A sound folder longer than 77 characters keeps the old one and does not
// stop the start.
TEST_F(AutoTest, Settings_LongSoundFolderKeepsTheOld) {
    t->st.NM_SOUND = u"/old/"_s;
    AutogLoad(*t);
    Form& f = t->ui[AUTOG::window];
    f[AUTOG::Text8].text = QString(77, QLatin1Char('a'));
    EXPECT_TRUE(AutogSet(*t));
    EXPECT_EQ(t->st.NM_SOUND, QString(77, QLatin1Char('a')));
    f[AUTOG::Text8].text = QString(78, QLatin1Char('b'));
    f[AUTOG::Text9].text = u"s.wav"_s;
    EXPECT_TRUE(AutogSet(*t));
    EXPECT_EQ(t->st.NM_SOUND, QString(77, QLatin1Char('a')));
    EXPECT_EQ(t->st.ST_SOUND, u"s.wav"_s);
    EXPECT_EQ(messages(), QStringList{u"サウンドファイル格納のフォルダ名が長すぎます。"_s});
}

// The start delay is whole seconds, 0 to 32: anything else starts nothing
// and changes nothing, test modes included.
TEST_F(AutoTest, StartDelay_BeyondThirtyTwoOrNotANumberStartsNothing) {
    t->st.n_zone = 1;
    t->st.test_mode = 0;
    holdLuminances(80, 80, 0);
    AutogLoad(*t);
    Form& f = t->ui[AUTOG::window];
    for (const char* typed : {"33", "abc", "-1", "2.5"}) {
        p.op.clear();
        f[AUTOG::Text7].text = QString::fromUtf8(typed);
        EXPECT_FALSE(AutogTestMode(*t, 1).has_value()) << typed;
        EXPECT_EQ(messages(),
                  QStringList{u"時限スタート（秒）は０～３２の整数で指定してください。"_s});
    }
    EXPECT_EQ(t->st.test_mode, 0);
    EXPECT_EQ(t->st.KIDOGF, 0);
    EXPECT_TRUE(p.clock.sleeps.empty());
    EXPECT_EQ(records(), 0);

    t->st.test_mode = 1;
    f[AUTOG::Text7].text = u"32"_s;
    EXPECT_EQ(AutogStart(*t), AutoOutcome::Finished);
    EXPECT_EQ(p.clock.sleeps, std::vector<int>{32000});
    EXPECT_EQ(t->st.JIGEN, 32);
}

// Load: Check1 wins when the settings hold both signals.
TEST_F(AutoTest, Load_BuzzerWinsOverSound) {
    t->st.auto_bz = 1;
    t->st.auto_sd = 1;
    t->st.LV1 = 40;
    AutogLoad(*t);
    Form& f = t->ui[AUTOG::window];
    EXPECT_EQ(f[AUTOG::Check1].checked, 1);
    EXPECT_EQ(f[AUTOG::Check2].checked, 0);
    EXPECT_EQ(t->st.auto_sd, 0);
    EXPECT_EQ(f[AUTOG::Text1].text, u"40"_s);
    EXPECT_EQ(f.caption, u"自動測定"_s);
    f[AUTOG::Check2].checked = 1;
    t->events.fire(AUTOG::Check2, Event::Click);
    EXPECT_EQ(f[AUTOG::Check1].checked, 0);
    EXPECT_EQ(t->st.auto_bz, 0);
    EXPECT_EQ(t->st.auto_sd, 1);
}

// テストモード２ toggles the simulated profile without touching the link mode.
TEST_F(AutoTest, TestModeTwo_TogglesKidogfOnly) {
    t->st.n_zone = 0;
    t->st.test_mode = 0;
    AutogLoad(*t);
    EXPECT_EQ(AutogTestMode(*t, 2), AutoOutcome::Finished);
    EXPECT_EQ(t->st.KIDOGF, 1);
    EXPECT_EQ(t->st.test_mode, 0);
    t->main()[MainWindow::Timer1].enabled = true;
    t->events.fire(AUTOG::Command5, Event::Click);
    EXPECT_EQ(t->st.KIDOGF, 0);
}

// In screen-grab mode every frame of a reading is followed by a wait of
// rf_rate milliseconds (here no settle time: only those waits). Without any
// source of new frames (the clipboard step stopped, no camera) the reading
// gives up after a second and the run stops, told, instead of reading the
// last frame again.
TEST_F(AutoTest, ScreenGrab_WaitsTheFrameIntervalAfterEachCycle_NoNewFrameStopsTheRun) {
    t->st.n_zone = 1;
    t->st.NSAMP = 3;
    t->st.rf_rate = 70;
    t->st.SETTLE = 0;
    t->st.G_CUT_F = 1;
    ASSERT_EQ(auto_Click(*t), AutoOutcome::Finished);
    EXPECT_EQ(p.clock.sleeps, std::vector<int>(40 * 3, 70));
    p.clock.sleeps.clear();
    t->st.G_CUT_F = 0;
    t->main()[MainWindow::Timer1].enabled = true;
    const qint64 start = p.clock.mono;
    ASSERT_EQ(auto_Click(*t), AutoOutcome::Stopped);
    EXPECT_GE(p.clock.mono - start, 1000);
    EXPECT_LT(p.clock.mono - start, 1100);
    EXPECT_EQ(messages().last(), u"カメラから新しい画像が届きません"_s);
    EXPECT_EQ(records(), 1) << "the first run's only";
}

namespace {

struct Headless {
    int status = -1;
    QString out;
};

// lyrnex --auto after start-up, its report caught in a file.
Headless runHeadless(Tester& t, const std::function<bool()>& endRequested = {}) {
    std::FILE* f = std::tmpfile();
    Headless h;
    h.status = RunAutoHeadless(t, f, {}, endRequested);
    std::rewind(f);
    QByteArray bytes;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, static_cast<qsizetype>(n));
    std::fclose(f);
    h.out = QString::fromUtf8(bytes);
    return h;
}

}  // namespace

// The headless run says what it does as it goes, keeps the files of an
// earlier measurement (taking the next free number and saying so), and ends
// with 0 when every zone found its null.
TEST_F(AutoTest, Headless_EveryZoneNulled_ProgressNextFreeNumberExitZero) {
    {
        QFile old(dir_.filePath(u"m01.TXT"_s));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    t->st.kiroku_no = 1;
    t->st.n_zone = 2;
    holdLuminances(80, 80, 0);
    const Headless h = runHeadless(*t);
    EXPECT_EQ(h.status, kExitDone) << h.out.toStdString();
    for (const QString& line :
         {u"lyrnex: automatic measurement of 2 zones, measurement number 01 ..."_s,
          u"lyrnex: measurement number 01 has files already; this run is number 02"_s,
          u"lyrnex: zone 1/2 (zone 1, radius 93.33 mm): searching the null; it becomes the "
          "origin ..."_s,
          u"lyrnex: zone 2/2 (zone 2, radius 86.67 mm): searching the null ..."_s,
          u"lyrnex: 2 zones recorded, 0 without a null, "_s,
          u"lyrnex: saved "_s + dir_.filePath(u"m02.TXT"_s)})
        EXPECT_TRUE(h.out.contains(line)) << line.toStdString() << "\n" << h.out.toStdString();
    EXPECT_FALSE(h.out.contains(u"NO NULL"_s));
    QFile old(dir_.filePath(u"m01.TXT"_s));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}

// Zones recorded where the step limit ran out are marked in the progress and
// the table, and the exit status says the run is incomplete; the LIST is saved.
TEST_F(AutoTest, Headless_NoNull_MarkedAndIncomplete) {
    t->st.n_zone = 2;
    t->st.OKERR = 0;
    holdLuminances(80, 80, 0);
    const Headless h = runHeadless(*t);
    EXPECT_EQ(h.status, kExitIncomplete) << h.out.toStdString();
    EXPECT_EQ(h.out.count(u" -- NO NULL: step limit reached"_s), 2);
    // The search says where it is at every reading.
    EXPECT_TRUE(
        h.out.contains(u"lyrnex: zone 1 step 30/40: knife Y -0.30 mm, left 80.0, right 80.0\n"_s))
        << h.out.toStdString();
    EXPECT_EQ(h.out.count(u"lyrnex: zone 1 step "_s), 40);
    EXPECT_EQ(h.out.count(u"lyrnex: zone 2 step "_s), 20);
    EXPECT_EQ(h.out.count(u"  NO NULL\n"_s), 2);
    EXPECT_TRUE(
        h.out.contains(u"lyrnex: the measurement is incomplete: 2 of 2 zones without a null"_s));
    EXPECT_TRUE(QFile::exists(dir_.filePath(u"m01.TXT"_s)));
}

// Nothing to measure is no success; an end asked for before the start
// measures nothing; a stop or a link failure after a zone keeps that zone in
// the LIST.
TEST_F(AutoTest, Headless_NoZoneEndOrFailure_NotASuccess) {
    struct Case {
        const char* name;
        int zones;
        bool endBefore;
        int hangUpAt;  // the byte from which the line fails
        int status;
        bool list;
    } cases[] = {
        {"no zone", 0, false, -1, kExitNotStarted, false},
        {"end before the start", 2, true, -1, kExitStopped, false},
        // Zone 1 nulls at its first jog ("C16FY"); zone 2's first jog fails.
        {"link failure in zone 2", 2, false, 5, kExitStopped, true},
    };
    for (const Case& c : cases) {
        QFile::remove(dir_.filePath(u"m01.TXT"_s));
        moves.clear();
        moves.line.hangUpAt = c.hangUpAt;
        build();
        t->st.n_zone = static_cast<std::int16_t>(c.zones);
        holdLuminances(80, 80, 0);
        const Headless h = runHeadless(*t, [&c] { return c.endBefore; });
        EXPECT_EQ(h.status, c.status) << c.name << "\n" << h.out.toStdString();
        EXPECT_EQ(QFile::exists(dir_.filePath(u"m01.TXT"_s)), c.list) << c.name;
        if (c.list) {
            EXPECT_EQ(t->st.records.n_kiroku, 1) << c.name;
        }
    }
}

// A jog refused before any byte went out ends the run at that step: a port
// name the operator made unusable after the port was opened (told once by the
// link), or a run started from a window event that the free command let run
// while it held the port (refused without a word). Either way no jog of the
// run reached the board and the search did not read on at a place the knife
// never went to.
TEST_F(AutoTest, RefusedJog_EndsTheRunAtItsStep) {
    const QString kLinkStop = u"通信エラーのため自動測定を中止しました。　輝度測定回数1回"_s;
    const struct {
        const char* what;
        QString comx;
        bool fromFreeCommand;
        QStringList told;
    } cases[] = {
        {"port name", u"X1"_s, false, {u"COMx の指定形式が正しくありません。"_s}},
        {"port held by the free command", u"COM1"_s, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        build();
        QFile::remove(dir_.filePath(u"AUTOLOG.TXT"_s));
        p.op.clear();
        moves.clear();
        t->st.n_zone = 2;
        t->st.OKERR = 0;
        holdLuminances(80, 80, 0);
        t->st.COMX = c.comx;
        std::optional<AutoOutcome> outcome;
        if (c.fromFreeCommand) {
            pump.calls = 0;
            pump.at = 1;  // after the free command's first character
            pump.action = [&] { outcome = auto_Click(*t); };
            t->ui[CMDSEND::Text1].text = u"C1"_s;
            CMDSEND_EX_GO(*t);
            pump.action = nullptr;
            EXPECT_EQ(moves.commands(), QStringList{u"C1"_s});
        } else {
            outcome = auto_Click(*t);
            EXPECT_TRUE(moves.commands().isEmpty());
        }
        EXPECT_EQ(outcome, AutoOutcome::LinkFailure);
        EXPECT_EQ(messages(), c.told);
        EXPECT_EQ(records(), 0);
        EXPECT_EQ(t->st.POS_Y_MM, 0.0);
        EXPECT_EQ(logLines().value(logLines().size() - 1), kLinkStop);
        EXPECT_EQ(t->ui[AUTOG::Label10].text, kLinkStop);
    }
}

// A move of the precision null that the controller answers with an error mark
// ends the run as a jog of the search does, and the operator is told the mark
// the precision null's move brought back.
TEST_F(AutoTest, ErrorMarkInThePrecisionNull_EndsTheRunAndTellsTheMark) {
    t->st.n_zone = 2;
    t->st.OKERR = 5;
    holdLuminances(80, 80, 0);  // the null test passes at the first reading
    t->st.PNULL = 1;
    t->st.PN_SIDE = 2;
    t->st.PN_PITCH = 10;
    t->st.PN_SETS = 1;
    // The search's jog goes through; the precision null's first move is
    // answered "@" at its first character.
    moves.line.onOpen = [this] {
        if (moves.line.exchanges.size() == 2)
            moves.line.scripted = {{moves.line.byteCount(), QByteArray("@\r\n")}};
    };
    EXPECT_EQ(auto_Click(*t), AutoOutcome::LinkFailure);
    EXPECT_EQ(moves.line.exchanges.size(), 2u);  // nothing moves after it
    EXPECT_EQ(messages(), QStringList{u" ＸＹステージエラー ： @"_s});
    EXPECT_EQ(records(), 0);
    EXPECT_TRUE(logLines().value(logLines().size() - 1).startsWith(u"通信エラーのため"_s));
}
