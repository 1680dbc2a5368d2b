// The precision null inside the automatic measurement: off, the run is the
// search's to the byte; on, every zone is read again around the search's null
// and recorded where the fit puts it, or kept where the search left it when
// the readings give no crossing. Then its dialog controls and its settings.
#include "measure/precise_null.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

#include "app/registry.h"
#include "app/settings.h"
#include "capture/capture_devices.h"
#include "core/cp932.h"
#include "core/settings_file.h"
#include "core/windows/autog.h"
#include "core/windows/main_window.h"
#include "measure/auto_dialog.h"
#include "measure/auto_measure.h"
#include "sim/simulated_camera.h"
#include "stage/drive_geometry.h"
#include "stage/moves.h"
#include "support/capture_fakes.h"
#include "zones/mirror_geometry.h"
#include "zones/zone_table.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

// A tester in test mode (moves change only the position model) in a working
// folder of its own. With `camera`, the simulated mirror's camera sees the
// knife where the program's model puts it, 0.045 mm short of zone 1's null at
// the origin: a whole run in well under a second, no stage needed.
class Rig {
public:
    explicit Rig(bool camera, double noise = 4.0) {
        old_ = QDir::currentPath();
        QDir::setCurrent(dir.path());
        Ports p = fakes.ports();
        p.camera = &cam;
        t = std::make_unique<Tester>(p);
        registerAllEvents(*t);
        TesterState& s = t->st;
        s.test_mode = 1;
        s.program_folder = dir.path();
        s.DFCHK = 1;
        s.f_stop = 0;
        s.C_stop = 0;
        if (camera) {
            settings.mirror = sim::Mirror{200.0, 1000.0, 1.0, {}};
            settings.look.noise = noise;
            settings.look.seed = 5;
            const double r1 = sim::pixelToMm(settings.mirror, settings.look, 140);
            settings.originY = sim::nullOffset(settings.mirror, r1) - 0.045;
            cam.configure(settings, knifeSourceFor(settings, s));
            s.MIRROR_X = 160;
            s.MIRROR_Y = 120;
            s.MIRROR_R = 150;
            s.max_zone = 140;
            s.inc_zone_p = 20;
            s.DFW = 5000000;
        }
        t->main()[MainWindow::Check1].checked = 1;
        SetupMirrorBars(*t);
        ResetZoneTable(*t);
        ListCaptureDevices(*t);
        MOT_CALC(*t);
        G_RES(*t);
        t->main()[MainWindow::Timer1].enabled = true;
    }
    ~Rig() { QDir::setCurrent(old_); }

    AutoOutcome run() {
        QDir::setCurrent(dir.path());  // where the run writes its log
        return auto_Click(*t).value_or(AutoOutcome::Stopped);
    }
    QByteArray logBytes() const {
        QFile f(dir.filePath(u"AUTOLOG.TXT"_s));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList logLines() const {
        QStringList l = cp932::decode(logBytes()).split(u"\r\n"_s);
        if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }
    // How far the knife stood from the true null of record i's zone. In test
    // mode the camera sees the program's own position, which zone 1's origin
    // reset moves: zone 1 is judged by where it stood before the reset.
    double nullError(int i, double beforeReset = 0.0) const {
        const MeasurementRecord& m = t->st.records[i];
        return m.knife_y + beforeReset + settings.originY -
               sim::nullOffset(settings.mirror, m.zone_mm);
    }

    QTemporaryDir dir;
    QString old_;
    CaptureFakePorts fakes;
    SimulatedCamera cam{nullptr};
    SimulatorSettings settings;
    std::unique_ptr<Tester> t;
};

QString recordsText(const RecordTable& r) {
    QString s;
    for (int i = 1; i <= r.n_kiroku; ++i) {
        const MeasurementRecord& m = r[i];
        s += u"%1 %2 %3 %4 %5 %6 %7 %8 %9\n"_s.arg(m.zone_no)
                 .arg(m.zone_pix)
                 .arg(m.knife_x, 0, 'g', 17)
                 .arg(m.knife_y, 0, 'g', 17)
                 .arg(m.lum_centre, 0, 'g', 17)
                 .arg(m.lum_left, 0, 'g', 17)
                 .arg(m.lum_right, 0, 'g', 17)
                 .arg(m.lum_diff, 0, 'g', 17)
                 .arg(m.zone_mm, 0, 'g', 17);
    }
    return s;
}

const QString kOk = u"     ***** OKOKOK *****"_s;
const QString kPrecise = u"     精密ヌル z= "_s;

// Readings taken by the precision null lines of a log ("N=").
int preciseReadings(const QStringList& log) {
    int n = 0;
    static const QRegularExpression re(u",N=(\\d+)$"_s);
    for (const QString& l : log)
        if (l.startsWith(kPrecise)) n += re.match(l).captured(1).toInt();
    return n;
}

int stepLines(const QStringList& log) {
    int n = 0;
    for (const QString& l : log)
        if (l.startsWith(u"  z= "_s)) ++n;
    return n;
}

}  // namespace

TEST(PreciseNullSequence, OptionOff_LogAndRecordsByteForByteAsTheSearchWrites) {
    // The same run twice with the option off: once as the settings come, once
    // with every precision setting changed and the keys read from a file.
    Rig plain(true), tuned(true);
    for (Rig* r : {&plain, &tuned}) r->t->st.n_zone = 5;
    TesterState& s = tuned.t->st;
    s.PN_SIDE = 7;
    s.PN_PITCH = 3;
    s.PN_SETS = 9;
    tuned.t->app.pn_keys = true;
    ASSERT_EQ(plain.run(), AutoOutcome::Finished);
    ASSERT_EQ(tuned.run(), AutoOutcome::Finished);
    EXPECT_EQ(plain.logBytes(), tuned.logBytes());
    EXPECT_EQ(recordsText(plain.t->st.records), recordsText(tuned.t->st.records));
    const QStringList log = plain.logLines();
    EXPECT_FALSE(plain.logBytes().contains(cp932::encodeLines({u"精密ヌル"_s}).chopped(2)));
    EXPECT_EQ(log.last(), u"輝度測定回数"_s + QString::number(stepLines(log)) + u"回"_s);
    EXPECT_EQ(plain.t->st.records.n_kiroku, 5);
}

TEST(PreciseNullSequence, OptionOn_EveryZoneRecordedWhereItsFitCrosses) {
    Rig r(true);
    TesterState& s = r.t->st;
    s.n_zone = 4;
    s.PNULL = 1;
    s.PN_SETS = 3;
    ASSERT_EQ(r.run(), AutoOutcome::Finished);
    const QStringList log = r.logLines();
    ASSERT_EQ(s.records.n_kiroku, 4);

    // Each zone's precision line comes right after the search's OK line.
    QStringList precise;
    for (int i = 1; i < log.size(); ++i) {
        if (log[i].startsWith(kPrecise)) {
            EXPECT_EQ(log[i - 1], kOk) << log[i].toStdString();
            precise << log[i];
        }
    }
    ASSERT_EQ(precise.size(), 4);
    static const QRegularExpression line(
        u"^     精密ヌル z= (\\d),FT_Y=(-?\\d+\\.\\d{3}),FIT_Y=-?\\d+\\.\\d{4},"
        "SEARCH_Y=-?\\d+\\.\\d{2},SETS=3/3,SPREAD=\\d\\.\\d{4},FIT=(LINE|CUBIC),"
        "N=13$"_s);
    double zone1BeforeReset = 0.0;
    for (int z = 1; z <= 4; ++z) {
        const auto m = line.match(precise[z - 1]);
        ASSERT_TRUE(m.hasMatch()) << precise[z - 1].toStdString();
        EXPECT_EQ(m.captured(1).toInt(), z);
        // Zone 1's null is the origin: its line gives the place before the reset.
        if (z > 1) {
            EXPECT_NEAR(s.records[z].knife_y, m.captured(2).toDouble(), 1e-9);
        } else {
            zone1BeforeReset = m.captured(2).toDouble();
        }
    }
    EXPECT_EQ(s.records[1].knife_y, 0.0);
    EXPECT_EQ(log.last(),
              u"輝度測定回数"_s + QString::number(stepLines(log) + preciseReadings(log)) + u"回"_s);
    // The camera is noisy, but each zone is read to a few thousandths.
    EXPECT_LT(std::abs(r.nullError(1, zone1BeforeReset)), 0.005);
    for (int i = 2; i <= 4; ++i) EXPECT_LT(std::abs(r.nullError(i)), 0.005) << "zone " << i;
}

TEST(PreciseNullSequence, NoCrossingOrNoSlope_KeepsTheSearchReadingAndSaysSo) {
    struct Case {
        double diff;  // the difference every reading finds
        const char* why;
        int readings;  // per zone, the return to the search's place included
    };
    // All short of the null: both widenings, 8 readings a set, then 5 single
    // readings towards the null to the reach of 1 mm (0.1, 0.18, 0.34, 0.66,
    // 1.0 mm above). No trend: 4, and 4 more once widened on both sides.
    for (const Case c :
         {Case{7.0, "NO CROSSING", 3 * 13 + 1}, Case{0.0, "SLOPE TOO SMALL", 3 * 8 + 1}}) {
        Rig r(false);
        TesterState& s = r.t->st;
        s.n_zone = 2;
        s.PNULL = 1;
        s.PN_SETS = 3;
        s.NSAMP = 0;  // no frames: every reading finds what the last frame left
        s.lum_fl = s.lum_fr = 60;
        s.lum_fd = 0;
        s.lum_d = c.diff;
        ASSERT_EQ(r.run(), AutoOutcome::Finished) << c.why;
        const QStringList log = r.logLines();
        const QString n = u",N="_s + QString::number(c.readings);
        EXPECT_EQ(log, (QStringList{
                           u"  z= 1 CN=1,FT_Y=-0.01,FT_X=0.000,ZV_DIFFU=0.00,"
                           "ZVLU=60.0,ZVRU=60.0"_s,
                           kOk, kPrecise + u"1,KEPT FT_Y=-0.01,"_s + QString::fromUtf8(c.why) + n,
                           u"  z= 2 CN=1,FT_Y=-0.01,FT_X=0.000,ZV_DIFFU=0.00,"
                           "ZVLU=60.0,ZVRU=60.0"_s,
                           kOk, kPrecise + u"2,KEPT FT_Y=-0.01,"_s + QString::fromUtf8(c.why) + n,
                           u"輝度測定回数"_s + QString::number(2 * (1 + c.readings)) + u"回"_s}))
            << c.why;
        ASSERT_EQ(s.records.n_kiroku, 2);
        EXPECT_EQ(s.records[1].knife_y, 0.0);
        EXPECT_NEAR(s.records[2].knife_y, -0.01, 1e-9) << c.why;
    }
}

// A zone whose search ends at its step limit without passing the null test
// (a tolerance too narrow, or one the readings never meet) is still read by
// the precision null from where the search stopped: the knife is left at the
// null it finds. Here the camera sees a null the search, with OKERR 0, can
// never accept.
TEST(PreciseNullSequence, StepLimitWithoutNullTest_PreciseNullStillFindsTheNull) {
    Rig r(true, 2.0);
    TesterState& s = r.t->st;
    s.n_zone = 1;
    s.NSAMP = 10;
    s.OKERR = 0;
    s.PNULL = 1;
    ASSERT_EQ(r.run(), AutoOutcome::Finished);
    const QStringList log = r.logLines();
    auto countOf = [&log](const QString& prefix) {
        int n = 0;
        for (const QString& l : log) n += l.startsWith(prefix);
        return n;
    };
    EXPECT_EQ(countOf(u"  z= 1 CN="_s), 40) << "the step limit";
    ASSERT_EQ(countOf(kPrecise + u"1,FT_Y="_s), 1) << log.join(u'\n').toStdString();
    ASSERT_EQ(s.records.n_kiroku, 1);
    // Zone 1's null is the origin: its line gives the place before the reset.
    double beforeReset = 0;
    for (const QString& l : log)
        if (l.startsWith(kPrecise))
            beforeReset = l.section(u"FT_Y="_s, 1).section(u',', 0, 0).toDouble();
    EXPECT_LT(std::abs(r.nullError(1, beforeReset)), 0.005);
}

TEST(PreciseNullDialog, CheckBoxSwitchesItAndItsSettingsAreCheckedOnlyWhenOn) {
    Rig r(false);
    Tester& t = *r.t;
    Form& f = t.ui[AUTOG::window];
    AutogLoad(t);
    EXPECT_EQ(f[AUTOG::Check3].text, u"精密ヌル"_s);
    EXPECT_EQ(f[AUTOG::Check3].checked, 0);
    EXPECT_EQ(f[AUTOG::Text11].text, u"2"_s);
    EXPECT_EQ(f[AUTOG::Text12].text, u"10"_s);
    EXPECT_EQ(f[AUTOG::Text13].text, u"1"_s);

    f[AUTOG::Text11].text = u"1"_s;  // too few readings per side
    EXPECT_TRUE(AutogSet(t)) << "off: the precision settings do not matter";
    EXPECT_EQ(t.st.PN_SIDE, 1);

    f[AUTOG::Check3].checked = 1;
    ASSERT_TRUE(t.events.fire(AUTOG::Check3, Event::Click));
    EXPECT_EQ(t.st.PNULL, 1);
    EXPECT_FALSE(AutogSet(t));
    EXPECT_EQ(r.fakes.op.texts().last(),
              u" 精密ヌルの設定値が不適（片側の読み数２～１０、間隔１～１００、組数１～９）。"_s);
    for (const auto& [box, value, ok] :
         {std::tuple{AUTOG::Text11, "10", true}, std::tuple{AUTOG::Text12, "0", false},
          std::tuple{AUTOG::Text12, "100", true}, std::tuple{AUTOG::Text13, "10", false},
          std::tuple{AUTOG::Text13, "1", true}}) {
        f[box].text = QString::fromLatin1(value);
        EXPECT_EQ(AutogSet(t), ok) << box.name() << "=" << value;
    }

    f[AUTOG::Check3].checked = 0;
    ASSERT_TRUE(t.events.fire(AUTOG::Check3, Event::Click));
    EXPECT_EQ(t.st.PNULL, 0);
}

TEST(PreciseNullSettings, KeysWrittenOnlyOnceUsedAndOutOfRangeTakesTheDefault) {
    Rig r(false);
    Tester& t = *r.t;
    // A file that never had them keeps its layout.
    SettingsFile plain = SettingsFile::fromBytes("[AUTOG]\r\nLV1= 50\r\n");
    ReadSettings(t, plain);
    EXPECT_EQ(t.st.PNULL, 0);
    WriteSettings(t, plain);
    EXPECT_FALSE(plain.toBytes().contains("PN"));

    // Switched on: all four written; read back as written.
    t.st.PNULL = 1;
    WriteSettings(t, plain);
    for (const char* k : {"PNULL= 1", "PN_SIDE= 2", "PN_PITCH= 10", "PN_SETS= 1"})
        EXPECT_TRUE(plain.toBytes().contains(k)) << k;

    SettingsFile odd =
        SettingsFile::fromBytes("[AUTOG]\r\nPNULL=0\r\nPN_SIDE=1\r\nPN_PITCH=250\r\nPN_SETS=4\r\n");
    ReadSettings(t, odd);
    EXPECT_EQ(t.st.PNULL, 0);
    EXPECT_EQ(t.st.PN_SIDE, 2);
    EXPECT_EQ(t.st.PN_PITCH, 10);
    EXPECT_EQ(t.st.PN_SETS, 4);
    // Held in the file: written back even at the defaults.
    t.st.PN_SETS = 1;
    WriteSettings(t, odd);
    EXPECT_TRUE(odd.toBytes().contains("PNULL= 0"));
}
