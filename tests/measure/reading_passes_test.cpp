#include "measure/reading_passes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "app/registry.h"
#include "app/settings.h"
#include "core/cp932.h"
#include "core/numfmt.h"
#include "core/settings_file.h"
#include "core/windows/autog.h"
#include "core/windows/main_window.h"
#include "export/sixtests_blocks.h"
#include "measure/auto_dialog.h"
#include "measure/auto_log.h"
#include "measure/auto_measure.h"
#include "measure/precise_null.h"
#include "reduce/reading_sets.h"
#include "stage/drive_geometry.h"
#include "study.h"
#include "support/fakes.h"
#include "zones/mirror_geometry.h"
#include "zones/zone_table.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

QStringList linesOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList l = cp932::decode(f.readAll()).split(u"\r\n"_s);
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
}

// A table of `zones` zones read in `passes` alternating passes, a minute a
// reading, the first zone read again after every pass; the knife reads the
// zone's truth plus a small fixed scatter, plus `drift` mm a minute.
struct Passes {
    FakePorts p;
    Tester t{p.ports()};
    QTemporaryDir dir;
    std::vector<PassReading> readings;
    std::vector<double> truth;  // per record

    static double zoneTruth(int zone) { return -0.05 * (zone - 1) * (zone - 1); }

    void make(int zones, int passes, double driftMmPerMin, double scatterMm) {
        static const double kScatter[] = {0.4, -0.9, 0.1, 1.0, -0.3, -0.6, 0.8, -0.2, 0.5, -0.7};
        RecordTable& table = t.st.records;
        int k = 0;
        qint64 ms = 0;
        auto read = [&](int zone, int pass, bool record) {
            const double y = zoneTruth(zone) + driftMmPerMin * static_cast<double>(ms) / 60000.0 +
                             scatterMm * kScatter[k++ % 10];
            PassReading r{0, zone, pass, 50.0 + 5.0 * zone, y, ms, 0.0};
            if (record) {
                MeasurementRecord& m = table[++table.n_kiroku];
                m.zone_no = static_cast<std::int16_t>(zone);
                m.zone_mm = r.zone_mm;
                m.knife_y = y;
                m.set = static_cast<std::int16_t>(pass);
                m.time_ms = ms;
                r.record = table.n_kiroku;
                truth.push_back(zoneTruth(zone));
            }
            readings.push_back(r);
            ms += 60000;
        };
        for (int pass = 1; pass <= passes; ++pass) {
            for (int i = 0; i < zones; ++i) read(pass % 2 == 1 ? i + 1 : zones - i, pass, true);
            read(1, pass, false);
        }
    }

    PassesResult analyse() {
        AutoLog log;
        EXPECT_TRUE(log.open(dir.filePath(u"AUTOLOG.TXT"_s)));
        PassesResult r = TakePassesDriftOut(t, log, readings);
        log.close();
        return r;
    }
    QStringList log() const { return linesOf(dir.filePath(u"AUTOLOG.TXT"_s)); }
};

}  // namespace

// A reading five deviations off its zone's others is rejected, named in the
// log and in the window, and kept in the table marked; the rest stand. The
// precision null's fitted readings, and the search's coarser ones.
TEST(ReadingPasses, ReadingFiveDeviationsOff_RejectedAndNamed) {
    struct Case {
        bool precise;
        double scatter;  // the readings' deviation is 0.62 of it
    };
    for (const Case c : {Case{true, 0.002}, Case{false, 0.011}}) {
        SCOPED_TRACE(c.precise ? "precision null" : "search");
        Passes a;
        registerAllEvents(a.t);
        a.t.st.PNULL = c.precise ? 1 : 0;
        a.make(6, 3, 0.0, c.scatter);
        // Zone 3 of pass 2: record 6 + (6 - 3) + 1 = 10.
        MeasurementRecord& wild = a.t.st.records[10];
        ASSERT_EQ(wild.zone_no, 3);
        ASSERT_EQ(wild.set, 2);
        const double sd = 0.62 * c.scatter;
        wild.knife_y += 5 * sd;
        for (PassReading& r : a.readings)
            if (r.record == 10) r.knife_y = wild.knife_y;
        const double wildY = wild.knife_y;

        const PassesResult r = a.analyse();
        ASSERT_EQ(r.rejected.size(), 1u);
        EXPECT_EQ(r.rejected[0].tableZone, 3);
        EXPECT_EQ(r.rejected[0].pass, 2);
        for (int i = 1; i <= a.t.st.records.n_kiroku; ++i)
            EXPECT_EQ(a.t.st.records[i].rejected, i == 10) << i;
        EXPECT_TRUE(a.log().contains(u"     除外 z= 3,ZONE=3,SET=2,FT_Y="_s + fmt(wildY, "0.0000")))
            << a.log().join(u'\n').toStdString();
        const QString shown = a.t.ui[AUTOG::Label22].text;
        EXPECT_TRUE(shown.contains(u"除外 1：ゾーン 3 組 2 "_s + fmt(wildY, "0.0000") + u" mm"_s))
            << shown.toStdString();
        // Every record carries one reading's pooled deviation, near the scatter's.
        EXPECT_NEAR(a.t.st.records[1].knife_y_se, sd, 0.5 * sd);
        EXPECT_DOUBLE_EQ(a.t.st.records[1].knife_y_se, r.pooledSdMm);
    }
}

// A drift of the null, linear in time, leaves every record at its zone's
// truth, and its size is told.
TEST(ReadingPasses, LinearDrift_TakenOutOfEveryRecordAndItsSizeTold) {
    Passes a;
    registerAllEvents(a.t);
    a.make(5, 3, 0.003, 0.0);
    const PassesResult r = a.analyse();
    EXPECT_TRUE(r.driftFitted);
    EXPECT_NEAR(r.umPerMin, 3.0, 1e-6);
    EXPECT_TRUE(r.rejected.empty());
    for (int i = 1; i <= a.t.st.records.n_kiroku; ++i)
        EXPECT_NEAR(a.t.st.records[i].knife_y, a.truth[static_cast<std::size_t>(i - 1)], 1e-9) << i;
    EXPECT_EQ(a.log().last(),
              u"     組 SETS=3,DRIFT=0.0510,MIN=17.00,UM/MIN=3.00,SD=0.0000,REJECTED=0,N=18"_s);
    EXPECT_TRUE(a.t.ui[AUTOG::Label22].text.contains(u"ドリフト 3.00 µm/分"_s));
}

// The Windows input of sixtests carries one reading's deviation once a
// second pass measured it, in the line's own layout.
TEST(ReadingPasses, SixtestsDeviationLine_MeasuredWithPassesElseOne) {
    Passes a;
    registerAllEvents(a.t);
    a.make(4, 1, 0.0, 0.0);
    auto last = [&a] {
        return sixtestsWinBlock(exportData(a.t), a.p.clock, WinBlock::InputFile).last();
    };
    for (int i = 1; i <= 4; ++i) a.t.st.records[i].knife_y_se = 0.0021;  // a precision null's own
    EXPECT_EQ(last(), u" 1.0000  Measurement std deviation, mm "_s);
    a.t.st.records[4].set = 2;
    a.t.st.records[3].knife_y_se = 0.0029;
    a.t.st.records[2].rejected = true;
    a.t.st.records[2].knife_y_se = 0.5;
    // The rejected left out: sqrt((2 x 0.0021^2 + 0.0029^2) / 3) = 0.00240
    EXPECT_EQ(last(), u" 0.0024  Measurement std deviation, mm "_s);
}

// SETS: its box in the dialog, checked there; in the file only once used, a
// value out of 1 to 9 read as 1.
TEST(ReadingPasses, SetsSetting_BoxCheckedAndFileKeyOutOfRangeTakesTheDefault) {
    FakePorts p;
    Tester t{p.ports()};
    registerAllEvents(t);
    SettingsFile plain = SettingsFile::fromBytes("[AUTOG]\r\nLV1= 50\r\n");
    ReadSettings(t, plain);
    EXPECT_EQ(t.st.SETS, 1);
    WriteSettings(t, plain);
    EXPECT_FALSE(plain.toBytes().contains("SETS="));
    for (const char* bad : {"SETS=0", "SETS=10", "SETS=x"}) {
        t.st.SETS = 5;
        SettingsFile f = SettingsFile::fromBytes(QByteArray("[AUTOG]\r\n") + bad + "\r\n");
        ReadSettings(t, f);
        EXPECT_EQ(t.st.SETS, 1) << bad;
    }
    SettingsFile three = SettingsFile::fromBytes("[AUTOG]\r\nSETS=3\r\n");
    ReadSettings(t, three);
    EXPECT_EQ(t.st.SETS, 3);
    WriteSettings(t, three);
    EXPECT_TRUE(three.toBytes().contains("SETS= 3"));

    AutogLoad(t);
    EXPECT_EQ(t.ui[AUTOG::Sets].text, u"3"_s);
    t.ui[AUTOG::Sets].text = u"10"_s;
    EXPECT_FALSE(AutogSet(t));
    EXPECT_TRUE(p.op.texts().contains(u" 測定の回数の値が不適（１～９）。"_s));
    t.ui[AUTOG::Sets].text = u"9"_s;
    EXPECT_TRUE(AutogSet(t));
    EXPECT_EQ(t.st.SETS, 9);
}

namespace {

// The zones a run searches, by their place in the zone table, and "R" for
// the first zone read again.
class OrderTap final : public AutoRunTap {
public:
    QStringList order;
    QList<int> passes;
    void numberMovedOn(Tester&, int, int) override {}
    void zoneStarted(Tester& t, int, int) override { order << QString::number(t.st.pos_zone); }
    void stepRead(Tester&, int, int, int) override {}
    void zoneRecorded(Tester&, int, int, bool) override {}
    void passStarted(Tester&, int pass, int) override { passes << pass; }
    void referenceRead(Tester& t, int, double) override {
        order << u"R"_s + QString::number(t.st.pos_zone);
    }
};

}  // namespace

// テストモード１, three passes over four zones: inward, outward, inward, the
// first zone read again after each; every record knows its pass.
TEST(ReadingPassesRun, ThreeSets_PassesAlternateAndRevisitTheFirstZone) {
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        FakePorts p;
        Tester t{p.ports()};
        registerAllEvents(t);
        SetupMirrorBars(t);
        ResetZoneTable(t);
        MOT_CALC(t);
        TesterState& s = t.st;
        s.f_stop = 1;
        s.C_stop = 1;
        s.DFCHK = 1;
        s.COM_INIT = 1;
        s.program_folder = dir.path();
        t.main()[MainWindow::Check1].checked = 1;
        t.main()[MainWindow::Timer1].enabled = true;
        t.main()[MainWindow::Text1].text = dir.filePath(u"m"_s);
        s.n_zone = 4;
        s.OKERR = 5;
        s.SETS = 3;
        OrderTap tap;
        t.measure.auto_tap = &tap;
        AutogLoad(t);
        ASSERT_EQ(AutogTestMode(t, 1), AutoOutcome::Finished)
            << p.op.texts().join(u'|').toStdString();
        t.measure.auto_tap = nullptr;

        EXPECT_EQ(tap.order.join(u' '), u"1 2 3 4 R1 4 3 2 1 R1 1 2 3 4 R1"_s);
        EXPECT_EQ(tap.passes, (QList<int>{1, 2, 3}));
        ASSERT_EQ(s.records.n_kiroku, 12);
        const int zones[] = {1, 2, 3, 4, 4, 3, 2, 1, 1, 2, 3, 4};
        for (int i = 1; i <= 12; ++i) {
            EXPECT_EQ(s.records[i].zone_no, zones[i - 1]) << i;
            EXPECT_EQ(s.records[i].set, (i - 1) / 4 + 1) << i;
        }
        const QStringList log = linesOf(dir.filePath(u"AUTOLOG.TXT"_s));
        int refs = 0, noNull = 0;
        for (const QString& l : log) {
            refs += l.startsWith(u"     参照 z= 1,SET="_s);
            noNull += l.contains(u"NGNGNG"_s);
        }
        // Every null found, those above the knife (outward, back to the first zone) too.
        EXPECT_EQ(noNull, 0);
        EXPECT_EQ(refs, 3);
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const QString& l) {
            return l.startsWith(u"     組 SETS=3,"_s);
        })) << log.join(u'\n').toStdString();
        EXPECT_EQ(t.ui[AUTOG::Label16].text, u"測定したゾーン 4　3 組"_s);
        EXPECT_FALSE(t.ui[AUTOG::Label22].text.isEmpty());
    }
    QDir::setCurrent(old);
}

// The simulated tester with its null drifting 2 µm a minute: three passes
// take the drift out, and the zones of the outer half come within the
// search's own error of the truth.
TEST(ReadingPassesRun, SimulatedDrift_MeasuredAndTakenOut) {
    study::Settings s;
    s.shortOfZone1 = 0.3;
    s.sets = 3;
    s.simulator.timing.driftUmPerMin = 2.0;
    const study::Result r = study::run(s);
    ASSERT_EQ(r.outcome, AutoOutcome::Finished) << r.messages.join(u'|').toStdString();
    ASSERT_EQ(static_cast<int>(r.zones.size()), 3 * s.zones);
    EXPECT_TRUE(r.passesLine.startsWith(u"組 SETS=3,DRIFT="_s)) << r.passesLine.toStdString();
    const qsizetype at = r.passesLine.indexOf(u"UM/MIN="_s);
    const double umPerMin = r.passesLine.mid(at + 7).section(u',', 0, 0).toDouble();
    EXPECT_NEAR(std::abs(umPerMin), 2.0, 0.8) << r.passesLine.toStdString();
    // Each zone's kept readings robustly averaged, the figure's piston out.
    std::map<int, std::vector<double>> kept;
    std::map<int, double> truth, radius;
    for (const study::Zone& z : r.zones) {
        truth[z.number] = z.truth;
        radius[z.number] = z.radiusMm;
        if (!z.rejected) kept[z.number].push_back(z.measured);
    }
    std::map<int, double> error;
    double piston = 0;
    for (auto& [zone, v] : kept)
        piston += (error[zone] = robustMean(v) - truth[zone]) / kept.size();
    for (auto& [zone, e] : error)
        if (radius[zone] >= 50.0) EXPECT_LT(std::abs(e - piston), 0.02) << "zone " << zone;
}

// One set's standard error from the precision null's own fits: the readings'
// spread about the set's centre over the slope's t, the median of k sets a
// sqrt(k) better (a median's 1.2533 lost from three on); nothing without a
// crossing.
TEST(ReadingPasses, PreciseNullStandardError_FromTheFitsThatCrossed) {
    auto crossing = [](double slopeT) {
        fit::NullFit f;
        f.status = fit::NullFitStatus::Crossing;
        f.slopeT = slopeT;
        return f;
    };
    fit::NullFit none;
    none.status = fit::NullFitStatus::NoCrossing;
    none.slopeT = 1.0;
    const fit::BracketPlan plan{2, 10, 3};
    // Readings at +-10 and +-20 thousandths: RMS sqrt(250) x 1e-3 mm.
    const double rms = std::sqrt(250.0) / 1000.0;
    struct Case {
        std::vector<fit::NullFit> fits;
        double se;
    };
    const Case cases[] = {
        {{crossing(10)}, rms / 10},
        {{crossing(10), none, crossing(20)}, (rms / 10 + rms / 20) / 2 / std::sqrt(2.0)},
        {{crossing(10), crossing(10), crossing(10)}, rms / 10 / std::sqrt(3.0) * 1.2533},
        {{none}, 0.0},
    };
    for (const Case& c : cases) {
        fit::PreciseNull p;
        p.fits = c.fits;
        p.found = c.se > 0;
        EXPECT_NEAR(PreciseNullSe(p, plan), c.se, 1e-12) << c.fits.size();
    }
}
