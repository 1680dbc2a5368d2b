// End to end, measured by hand: the program's own handlers drive the
// emulator's simulated stage over a real pseudo-terminal and read the
// simulated camera, which sees the knife where the emulator says it stands.
// An operator's search finds the null of three zones; the recorded knife Y
// of each, relative to zone 1's, must match the simulated truth.
#include <gtest/gtest.h>

#include <cstdio>

#include "capture/frame_tick.h"
#include "core/windows/backl.h"
#include "core/windows/main_window.h"
#include "support/simulated_tester.h"

LYRNEX_TEST_KIND(integration);

using namespace Qt::StringLiterals;

namespace {

class SimEndToEnd : public ::testing::Test {
protected:
    // The demo's mirror with a zonal error large enough that a search blind
    // to it would miss by more than the tolerance.
    void start(QStringList emulatorOptions, bool takeUp) {
        SimulatedTesterOptions o;
        o.settings.mirror.zonalErrors = {{0.0, 0.0}, {80.0, 0.04}, {100.0, 0.0}};
        o.emulatorOptions = emulatorOptions;
        ASSERT_TRUE(sim.start(o));
        if (takeUp) {
            // The operator's BACKL dialog: one-direction positioning, 0.1 mm for Y.
            click(MainWindow::BACKLH);
            Form& b = t.ui[BACKL::window];
            b[BACKL::Text4].text = u"100"_s;
            ASSERT_TRUE(t.events.fire(BACKL::Command1, Event::Click));
            b[BACKL::Check2].checked = 1;
            ASSERT_TRUE(t.events.fire(BACKL::Check2, Event::Click));
            ASSERT_EQ(t.st.BACKF_SB, 1);
            ASSERT_EQ(t.st.BACKY_SB, 100);
        }
    }

    void click(ControlId control) {
        ASSERT_TRUE(t.events.fire(control, Event::Click)) << control.name();
        ASSERT_EQ(t.st.tout_flg, 0) << control.name();
    }
    // Frames until the filtered zone values have followed the knife.
    void settle() {
        for (int i = 0; i < 12; ++i) FrameTick(t);
    }

    // The operator's search at the current zone: back the knife off in
    // 0.10 mm steps until the zone's right point is the brighter (short of
    // the null), then forward in 0.01 mm steps until the sign of lum_fd
    // changes, and record.
    void findAndRecordNull() {
        settle();
        for (int i = 0; t.st.lum_fd <= 0; ++i) {
            ASSERT_LT(i, 40) << "never short of the null";
            click(MainWindow::YM10);
            settle();
        }
        for (int i = 0; t.st.lum_fd > 0; ++i) {
            ASSERT_LT(i, 40) << "the sign never changed";
            click(MainWindow::YP01);
            settle();
        }
        click(MainWindow::KIROKU);
    }

    // Recorded Y relative to zone 1 minus the simulated truth, zone by zone.
    std::vector<double> measureThreeZones() {
        std::vector<double> errors;
        for (int zone = 1; zone <= 3; ++zone) {
            if (zone > 1) click(MainWindow::zone_in);
            findAndRecordNull();
            if (HasFatalFailure()) return errors;
        }
        const RecordTable& rec = t.st.records;
        EXPECT_EQ(rec.n_kiroku, 3);
        for (int i = 1; i <= rec.n_kiroku; ++i) {
            const double measured = rec[i].knife_y - rec[1].knife_y;
            const double truth = sim.truth(rec[i].zone_mm, rec[1].zone_mm);
            errors.push_back(measured - truth);
            std::printf(
                "zone %d (%d px, %.2f mm): measured %+.4f mm, truth %+.4f mm, error %+.4f mm\n",
                rec[i].zone_no, rec[i].zone_pix, rec[i].zone_mm, measured, truth, measured - truth);
        }
        return errors;
    }

    SimulatedTester sim;
    Tester& t = sim.t;
};

}  // namespace

TEST_F(SimEndToEnd, ThreeZonesWithinTwoHundredthsOfTheTruth) {
    start({}, false);
    const auto errors = measureThreeZones();
    ASSERT_EQ(errors.size(), 3u);
    for (double e : errors) EXPECT_LT(std::abs(e), 0.02);
}

TEST_F(SimEndToEnd, WithYBacklashAndTakeUpStillWithinTwoHundredths) {
    start({u"--backlash-y"_s, u"0.05"_s}, true);
    const auto errors = measureThreeZones();
    ASSERT_EQ(errors.size(), 3u);
    for (double e : errors) EXPECT_LT(std::abs(e), 0.02);
}
