#pragma once

#include <QStringList>
#include <QTemporaryDir>

#include "core/tester.h"
#include "sim/simulated_camera.h"
#include "support/capture_fakes.h"
#include "support/stage_emulator_process.h"

// The simulated tester for tests that run the program's logic end to end:
// the emulator's simulated stage on a real pseudo-terminal (COM1, opened),
// the camera "Simulated mirror" seeing the knife where the emulator publishes
// it, and a Tester with every handler, the mirror and zone geometry of the
// simulated mirror, zone 1 current, the origin reset, the analysis on (Check1
// ticked, DFCHK 1). Typical use:
//
//   SimulatedTester sim;
//   ASSERT_TRUE(sim.start());                   // or start(options)
//   sim.t.events.fire("MainWindow", "YP01", Event::Click);
//   for (int i = 0; i < 12; ++i) FrameTick(sim.t);
//   ... sim.t.st.lum_fd ...
//   double truth = sim::nullDifference(sim.settings.mirror, r, r1);
struct SimulatedTesterOptions {
    // 200 mm f/5 paraboloid, noise 2, seed 12 (change them here).
    SimulatorSettings settings = defaultSettings();
    // Where the knife stands at the program's origin: this far short of the
    // null of zone 1 (max_zone pixels).
    double shortOfZone1 = 0.045;
    // Zone geometry of the program: zone 1 at max_zone pixels, steps of inc_zone_p.
    int maxZone = 140;
    int incZone = 20;
    // Filter coefficient of the profile.
    double dfCoef = 0.5;
    // More emulator options: "--backlash-y", "0.05", "--time-scale", "0.1" ...
    // (--fast unless a --time-scale is given).
    QStringList emulatorOptions;

    static SimulatorSettings defaultSettings();
};

class SimulatedTester {
public:
    SimulatedTester();
    SimulatedTester(const SimulatedTester&) = delete;
    SimulatedTester& operator=(const SimulatedTester&) = delete;

    // False when the emulator cannot be started.
    bool start(const SimulatedTesterOptions& options = {});

    // The simulated truth for two recorded zone radii (mm): N(r) - N(rRef).
    double truth(double r, double rRef) const;

    QTemporaryDir dir;
    StageEmulatorProcess emu;
    CaptureFakePorts fakes;
    SimulatedCamera camera{nullptr};
    SimulatorSettings settings;

private:
    Ports ports();

public:
    Tester t;
};
