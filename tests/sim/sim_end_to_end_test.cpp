// End to end, measured by hand: the program's own handlers drive the
// emulator's simulated stage over a real pseudo-terminal and read the
// simulated camera, which sees the knife where the emulator says it stands.
// An operator's search finds the null of three zones; the recorded knife Y
// of each, relative to zone 1's, must match the simulated truth.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdio>

#include "app/registry.h"
#include "capture/capture_devices.h"
#include "capture/frame_tick.h"
#include "sim/simulated_camera.h"
#include "stage/drive_geometry.h"
#include "stage/moves.h"
#include "support/capture_fakes.h"
#include "support/stage_emulator_process.h"
#include "zones/mirror_geometry.h"
#include "zones/zone_table.h"

namespace {

// The demo's mirror: 200 mm f/5 paraboloid, with a zonal error large enough
// that a search blind to it would miss by more than the tolerance.
SimulatorSettings mirrorSettings(const QString& knifeFile) {
    SimulatorSettings s;
    s.mirror = sim::Mirror{200.0, 1000.0, 1.0, {{0.0, 0.0}, {80.0, 0.04}, {100.0, 0.0}}};
    s.look.noise = 2.0;
    s.look.seed = 12;
    s.knifeFrom = SimulatorSettings::KnifeFrom::Emulator;
    s.knifeFile = knifeFile;
    return s;
}

class SimEndToEnd : public ::testing::Test {
protected:
    void start(QStringList emulatorOptions, bool takeUp) {
        settings = mirrorSettings(dir.filePath(QStringLiteral("knife.txt")));
        // The knife starts 0.045 mm short of zone 1's null.
        const double r1 = 100.0 * 140 / 150;
        emulatorOptions << QStringLiteral("--fast") << QStringLiteral("--publish")
                        << settings.knifeFile << QStringLiteral("--origin-y")
                        << QString::number(sim::nullOffset(settings.mirror, r1) - 0.045, 'f', 6);
        ASSERT_TRUE(emu.start(emulatorOptions));
        camera.configure(settings, knifeSourceFor(settings, t.st));
        registerAllEvents(t);
        emu.attach(t);

        TesterState& st = t.st;
        st.MIRROR_X = 160;
        st.MIRROR_Y = 120;
        st.MIRROR_R = 150;
        st.M_R2 = 200;
        st.M_R = 100;
        st.FL = 1000;
        st.PARAB = 10000000;
        st.max_zone = 140;
        st.inc_zone_p = 20;
        st.f_stop = 0;
        st.C_stop = 0;
        st.DFCHK = 1;
        st.df_coef = 0.5;
        t.main()["Check1"].checked = 1;
        SetupMirrorBars(t);
        ResetZoneTable(t);
        ListCaptureDevices(t);
        ASSERT_EQ(t.main()["Combo1"].items.value(0), QStringLiteral("Simulated mirror"));
        MOT_CALC(t);
        G_RES(t);

        if (takeUp) {
            // The operator's BACKL dialog: one-direction positioning, 0.1 mm for Y.
            click("BACKLH");
            Form& b = t.ui["BACKL"];
            b["Text4"].text = QStringLiteral("100");
            ASSERT_TRUE(t.events.fire("BACKL", "Command1", Event::Click));
            b["Check2"].checked = 1;
            ASSERT_TRUE(t.events.fire("BACKL", "Check2", Event::Click));
            ASSERT_EQ(st.BACKF_SB, 1);
            ASSERT_EQ(st.BACKY_SB, 100);
        }
    }

    void click(const char* control) {
        ASSERT_TRUE(t.events.fire("MainWindow", control, Event::Click)) << control;
        ASSERT_EQ(t.st.tout_flg, 0) << control;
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
            click("YM10");
            settle();
        }
        for (int i = 0; t.st.lum_fd > 0; ++i) {
            ASSERT_LT(i, 40) << "the sign never changed";
            click("YP01");
            settle();
        }
        click("KIROKU");
    }

    // Recorded Y relative to zone 1 minus the simulated truth, zone by zone.
    std::vector<double> measureThreeZones() {
        std::vector<double> errors;
        for (int zone = 1; zone <= 3; ++zone) {
            if (zone > 1) click("zone_in");
            findAndRecordNull();
            if (HasFatalFailure()) return errors;
        }
        const RecordTable& rec = t.st.records;
        EXPECT_EQ(rec.n_kiroku, 3);
        for (int i = 1; i <= rec.n_kiroku; ++i) {
            const double measured = rec[i].knife_y - rec[1].knife_y;
            const double truth =
                sim::nullDifference(settings.mirror, rec[i].zone_mm, rec[1].zone_mm);
            errors.push_back(measured - truth);
            std::printf(
                "zone %d (%d px, %.2f mm): measured %+.4f mm, truth %+.4f mm, error %+.4f mm\n",
                rec[i].zone_no, rec[i].zone_pix, rec[i].zone_mm, measured, truth, measured - truth);
        }
        return errors;
    }

    QTemporaryDir dir;
    StageEmulatorProcess emu;
    CaptureFakePorts p;
    SimulatedCamera camera{nullptr};
    Ports ports() {
        Ports ports = p.ports();
        ports.serial = emu.serialFactory();
        ports.camera = &camera;
        return ports;
    }
    Tester t{ports()};
    SimulatorSettings settings;
};

}  // namespace

TEST_F(SimEndToEnd, ThreeZonesWithinTwoHundredthsOfTheTruth) {
    start({}, false);
    const auto errors = measureThreeZones();
    ASSERT_EQ(errors.size(), 3u);
    for (double e : errors) EXPECT_LT(std::abs(e), 0.02);
}

TEST_F(SimEndToEnd, WithYBacklashAndTakeUpStillWithinTwoHundredths) {
    start({QStringLiteral("--backlash-y"), QStringLiteral("0.05")}, true);
    const auto errors = measureThreeZones();
    ASSERT_EQ(errors.size(), 3u);
    for (double e : errors) EXPECT_LT(std::abs(e), 0.02);
}
