// Accuracy of the automatic measurement, end to end: the program's own
// sequence drives the emulator's stage (its board and axes, in process, on the
// program's clock) and reads the simulated camera, which sees the knife where
// the stage has it at each frame. Each recorded zone, relative to the first,
// is compared with the simulated truth. The accuracy study (tools/
// accuracy_study) runs the same for 50 seeds; these tests run a few.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "study.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

// The outer half of the mirror nulls sharply; inner zones are printed only.
constexpr double kOuterHalfMm = 50.0;
constexpr double kBoundMm = 0.03;

// The sanitizer build, many times slower, measures fewer seeds.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSeeds = 1;
#else
constexpr int kSeeds = 4;
#endif

// The demo's mirror and look, the search from 0.3 mm short of zone 1.
study::Settings demo() {
    study::Settings s;
    s.shortOfZone1 = 0.3;
    return s;
}

void expectWithinBound(const study::Settings& s, const char* title, double boundMm = kBoundMm,
                       int seeds = kSeeds) {
    for (int seed = 1; seed <= seeds; ++seed) {
        study::Settings run = s;
        run.simulator.look.seed = static_cast<std::uint64_t>(seed);
        const study::Result r = study::run(run);
        ASSERT_EQ(r.outcome, AutoOutcome::Finished) << r.messages.join(u'|').toStdString();
        ASSERT_EQ(static_cast<int>(r.zones.size()), s.zones);
        std::printf("%s, seed %d: %d measurements, %.1f s simulated\n", title, seed, r.count,
                    static_cast<double>(r.simulatedMs) / 1000.0);
        for (const study::Zone& z : r.zones) {
            const bool outer = z.radiusMm >= kOuterHalfMm;
            std::printf("%4d  %9.2f  %+10.3f  %+8.4f  %+8.4f%s\n", z.number, z.radiusMm, z.measured,
                        z.truth, z.error(), outer ? "" : "  (inner)");
            if (outer) {
                EXPECT_LT(std::abs(z.error()), boundMm) << "seed " << seed << " zone " << z.number;
            }
        }
    }
}

}  // namespace

TEST(AutoAccuracy, OuterHalfWithinThreeHundredthsOfTheTruth) {
    expectWithinBound(demo(), "automatic measurement");
}

// The search reads the zone values of every frame, whatever the display
// shows: with the filter off too.
TEST(AutoAccuracy, FilterOffStillWithinThreeHundredths) {
    study::Settings s = demo();
    s.filter = false;
    expectWithinBound(s, "automatic measurement, filter off");
}

TEST(AutoAccuracy, WithYBacklashAndTakeUpStillWithinThreeHundredths) {
    study::Settings s = demo();
    s.backlashY = 0.05;
    expectWithinBound(s, "automatic measurement, 0.05 mm Y backlash, take-up on");
}

// The settings' default tolerance (OKERR 20) stops the search some 0.07 mm
// from the outer zones' nulls; the precision null finds them from there. The
// wide tolerance makes the run about ten minutes long, and the null drifts by
// up to 5 micrometres meanwhile: read again at the first zone, it is taken out.
TEST(AutoAccuracy, WideToleranceWithThePreciseNullWithinFiveThousandths) {
    study::Settings s = demo();
    s.shortOfZone1 = 0.028;
    s.okErr = 20;
    s.precise = true;
    s.simulator.look.noise = 4;
    expectWithinBound(s, "automatic measurement, OKERR 20, precise null", 0.005,
                      std::min(kSeeds, 2));
}

// The null drifts six times as fast as the demo's (3 micrometres a minute,
// some 10 micrometres between the first zone and the seventh): the first zone
// read again after the last takes the drift out of every record, and the
// precise null keeps its five thousandths.
TEST(AutoAccuracy, FastDriftTakenOutOfThePreciseNulls) {
    study::Settings s = demo();
    s.shortOfZone1 = 0.028;
    s.precise = true;
    s.simulator.timing.driftUmPerMin = 3.0;
    expectWithinBound(s, "automatic measurement, precise null, drift 3 um a minute", 0.005,
                      std::min(kSeeds, 2));
    // The log tells the drift it read: 3 micrometres a minute (10 in the run,
    // beyond the pitch: the two readings did not bracket it, a set found it).
    s.simulator.look.seed = 1;
    const study::Result r = study::run(s);
    const QRegularExpression line(
        u"^ドリフト z= 1,DRIFT=(\\d\\.\\d{4}),MIN=(\\d+\\.\\d{2}),UM/MIN=(\\d+\\.\\d{2}),N=\\d+$"_s);
    const QRegularExpressionMatch m = line.match(r.driftLine);
    ASSERT_TRUE(m.hasMatch()) << r.driftLine.toStdString();
    EXPECT_NEAR(m.captured(3).toDouble(), 3.0, 0.5);
    EXPECT_NEAR(m.captured(1).toDouble(), m.captured(2).toDouble() * 0.003, 0.0015);
}

// A perfect still camera (a frame whenever asked, showing the knife where it
// stands, no settle time) sees what the program saw before frames were
// numbered: the same knife positions, to the step, and the same count.
TEST(AutoAccuracy, PerfectStillCameraRecordsWhatItAlwaysDid) {
    study::Settings s = demo();
    s.backlashX = s.backlashY = 0;
    s.takeUp = false;
    s.settleMs = 0;
    s.simulator.timing = CameraTiming::still();
    const study::Result r = study::run(s);
    ASSERT_EQ(r.outcome, AutoOutcome::Finished);
    const double knifeY[] = {0, -0.28, -0.56, -0.83, -1.07, -1.27, -1.44, -1.61, -1.74, -1.87};
    ASSERT_EQ(r.zones.size(), std::size(knifeY));
    for (std::size_t i = 0; i < r.zones.size(); ++i)
        EXPECT_NEAR(r.zones[i].measured, knifeY[i], 1e-9) << "zone " << i + 1;
    EXPECT_EQ(r.count, 52);
}
