// Accuracy of the automatic measurement, end to end: the program's own
// sequence drives the emulator's simulated stage over a real pseudo-terminal
// and reads the simulated camera, which sees the knife where the emulator
// says it stands. Each recorded zone, relative to the first, is compared with
// the simulated truth.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <cmath>
#include <cstdio>

#include "core/windows/autog.h"
#include "core/windows/main_window.h"
#include "measure/auto_measure.h"
#include "support/simulated_tester.h"

LYRNEX_TEST_KIND(integration);

using namespace Qt::StringLiterals;

namespace {

// Every character costs the link's 50 ms reply window. The plain build
// measures the demo's ten zones, 10 pixels apart from 140 pixels in (seven in
// the outer half of the mirror), and with backlash the seven outer ones; the
// sanitizer build, many times slower, the outer two each time.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kAllZones = 2;
constexpr int kOuterZones = 2;
#else
constexpr int kAllZones = 10;
constexpr int kOuterZones = 7;
#endif

// The outer half of the mirror nulls sharply; inner zones are printed only.
constexpr double kOuterHalfMm = 50.0;
constexpr double kBoundMm = 0.03;

// The demo's mirror and look: a 200 mm f/5 paraboloid with a small zonal
// error, a 0.05 mm slit, 2 grey levels of seeded noise; the demo's filter,
// whose three stages settle within the ten frames of a reading.
SimulatedTesterOptions demo() {
    SimulatedTesterOptions o;
    o.settings.mirror.zonalErrors = {{0.0, 0.0}, {60.0, 0.006}, {100.0, 0.0}};
    o.settings.look.slitWidth = 0.05;
    o.settings.look.noise = 2.0;
    o.settings.look.seed = 1;
    o.dfCoef = 0.5;
    // The search has to find zone 1's null from 0.3 mm short of it.
    o.shortOfZone1 = 0.3;
    o.maxZone = 140;
    o.incZone = 10;
    return o;
}

class AutoAccuracy : public ::testing::Test {
protected:
    ~AutoAccuracy() override {
        if (!old_.isEmpty()) QDir::setCurrent(old_);
    }

    void start(SimulatedTesterOptions o, bool takeUp, int zones) {
        ASSERT_TRUE(sim.start(o));
        old_ = QDir::currentPath();
        QDir::setCurrent(sim.dir.path());
        TesterState& st = sim.t.st;
        st.n_zone = static_cast<std::int16_t>(zones);
        st.NSAMP = 10;
        st.OKERR = 5;
        sim.t.ui[MainWindow::Text1].text = sim.dir.filePath(u"run"_s);
        if (takeUp) {
            st.BACKF_SB = 1;
            st.BACKY_SB = 100;
        }
        sim.t.ui[MainWindow::Timer1].enabled = true;
    }

    // The recorded knife Y relative to zone 1 against the simulated truth.
    void run(const char* title) {
        QElapsedTimer clock;
        clock.start();
        ASSERT_EQ(auto_Click(sim.t), AutoOutcome::Finished)
            << sim.fakes.op.texts().join(QLatin1Char('|')).toStdString();
        const double seconds = clock.elapsed() / 1000.0;
        const RecordTable& rec = sim.t.st.records;
        ASSERT_EQ(rec.n_kiroku, sim.t.st.n_zone);
        std::printf("%s: %d zones, %s, %.1f s\n", title, rec.n_kiroku,
                    sim.t.ui[AUTOG::Label10].text.toUtf8().constData(), seconds);
        std::printf("zone  radius/mm  knife Y/mm  truth/mm  error/mm\n");
        for (int i = 1; i <= rec.n_kiroku; ++i) {
            const double measured = rec[i].knife_y - rec[1].knife_y;
            const double truth = sim.truth(rec[i].zone_mm, rec[1].zone_mm);
            const double error = measured - truth;
            const bool outer = rec[i].zone_mm >= kOuterHalfMm;
            std::printf("%4d  %9.2f  %+10.3f  %+8.4f  %+8.4f%s\n", rec[i].zone_no, rec[i].zone_mm,
                        measured, truth, error, outer ? "" : "  (inner)");
            if (outer) {
                EXPECT_LT(std::abs(error), kBoundMm) << "zone " << rec[i].zone_no;
            }
        }
    }

    SimulatedTester sim;
    QString old_;
};

}  // namespace

TEST_F(AutoAccuracy, OuterHalfWithinThreeHundredthsOfTheTruth) {
    start(demo(), false, kAllZones);
    run("automatic measurement");
}

// The search reads the zone values of every frame, whatever the display
// shows: with the filter off and the analysis display off (Check1) too.
TEST_F(AutoAccuracy, FilterOffDisplayOffStillWithinThreeHundredths) {
    start(demo(), false, kOuterZones);
    sim.t.st.DFCHK = 0;
    sim.t.ui[MainWindow::Check1].checked = 0;
    run("automatic measurement, filter off, display off");
}

TEST_F(AutoAccuracy, WithYBacklashAndTakeUpStillWithinThreeHundredths) {
    SimulatedTesterOptions o = demo();
    o.emulatorOptions = {u"--backlash-y"_s, u"0.05"_s};
    start(o, true, kOuterZones);
    run("automatic measurement, 0.05 mm Y backlash, take-up on");
}
