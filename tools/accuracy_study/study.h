#pragma once

#include <QDateTime>
#include <cstdint>
#include <memory>
#include <vector>

#include "measure/auto_measure.h"
#include "platform/clock.h"
#include "sim/simulator_settings.h"

// The accuracy study: the program's whole automatic measurement of a simulated
// mirror, in process, on a clock that runs only when the program waits. The
// stage is the emulator's (in_process_stage.h), the camera the simulated one;
// nothing waits for real time, so a run of ten zones takes a fraction of a
// second however long it lasts on the simulated clock.

namespace study {

// Time stands still until the program sleeps or a byte crosses the line.
class SimClock final : public Clock {
public:
    QDateTime now() const override { return wall_.addMSecs(mono_); }
    qint64 monotonicMs() const override { return mono_; }
    void sleepMs(int ms) override {
        if (ms > 0) mono_ += ms;
    }

private:
    QDateTime wall_ = QDateTime(QDate(2026, 12, 12), QTime(9, 0, 0));
    qint64 mono_ = 1000000;
};

// One run: the mirror and camera (its timing: a real camera's by default,
// CameraTiming::still() for a perfect one), the stage's play, the program's
// settings.
// The defaults are those of the demo program folder (scripts/demo_folder.sh):
// a 200 mm f/5 paraboloid with a small zonal error, a 0.05 mm slit, ten
// zones 10 pixels apart from 140 pixels in, the filter on, OKERR 5, NSAMP
// 10, the take-up on, 0.01 mm of play in X and 0.03 mm in Y.
struct Settings {
    SimulatorSettings simulator = demoSimulator();
    double backlashX = 0.01, backlashY = 0.03;  // mm
    double shortOfZone1 = 0.028;  // the knife at the origin, this far short of zone 1's null
    int maxZone = 140, incZone = 10, zones = 10;
    bool filter = true;
    double dfCoef = 0.5;
    int okErr = 5;
    int nsamp = 10;
    int settleMs = 200;
    bool takeUp = true;
    bool precise = false;
    int pnSide = 2, pnPitch = 10, pnSets = 1;
    int sets = 1;  // passes over the zones (SETS)

    static SimulatorSettings demoSimulator();
};

struct Zone {
    int number = 0;
    double radiusMm = 0;
    double measured = 0;  // knife Y relative to the first zone, mm
    double truth = 0;     // the null's, relative to the first zone's, mm
    int set = 1;          // the pass that read it
    bool rejected = false;
    double se = 0;  // the record's standard error, mm
    double error() const { return measured - truth; }
};

struct Result {
    AutoOutcome outcome = AutoOutcome::Stopped;
    std::vector<Zone> zones;
    int count = 0;           // the run's measurement count
    qint64 simulatedMs = 0;  // the run's length on the simulated clock
    double driftMm = 0;      // how far the null drifted along Y during the run
    QStringList messages;    // what the operator was told
    QStringList kept;        // the precise null\'s log lines of the zones it did not move
    QString driftLine;       // the precise null's log line of the drift it took out
    QString passesLine;      // with several passes: the log line of their drift and deviation
    QStringList rejected;    // with several passes: the log lines of the rejected readings
    // The figure of the records at 550 nm with its 95 % intervals, and whether
    // they hold the figure of the nulls' true readings at the same zones.
    bool intervals = false;  // the records gave intervals
    double pv_nm = 0, pv_lo = 0, pv_hi = 0, rms_nm = 0, rms_lo = 0, rms_hi = 0;
    double K = 0, K_lo = 0, K_hi = 0, truthPv = 0, truthRms = 0, truthK = 0;
    bool pvHeld = false, rmsHeld = false, strehlHeld = false, KHeld = false;
};

// Runs one automatic measurement in a folder of its own (made and removed).
Result run(const Settings& settings);

}  // namespace study
