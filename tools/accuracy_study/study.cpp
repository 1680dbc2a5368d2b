/*
 * Runs one automatic measurement of a simulated mirror inside the process, in a temporary folder
 * that is made the working directory for the run. A simulated clock, an operator that answers yes,
 * an in-process stage and a simulated camera that asks the stage where the knife is are wired into
 * the tester's ports. The tester's state is filled from Settings before auto_Click runs. The
 * records are then turned into Zones measured against the simulated nulls, the figure is reduced
 * with its uncertainty and checked against the truth's figure, and lines are picked out of the
 * run's log.
 */
#include "study.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "app/registry.h"
#include "capture/capture_devices.h"
#include "core/cp932.h"
#include "core/operator.h"
#include "core/tester.h"
#include "core/windows/autog.h"
#include "core/windows/main_window.h"
#include "in_process_stage.h"
#include "platform/event_pump.h"
#include "platform/os_info.h"
#include "reduce/records_figure.h"
#include "reduce/set_figure.h"
#include "sim/simulated_camera.h"
#include "stage/drive_geometry.h"
#include "stage/moves.h"
#include "zones/mirror_geometry.h"
#include "zones/zone_table.h"

using namespace Qt::StringLiterals;

namespace study {

namespace {

// Keeps every message and question in told and answers every question yes, so a run never blocks
// on a person.
class QuietOperator final : public Operator {
public:
    QStringList told;
    void message(const QString& text, Icon) override { told << text; }
    bool ask(const QString& text) override {
        told << text;
        return true;
    }
};

// Reports that no operating-system information is available.
class NoOs final : public OsQuery {
public:
    std::optional<OsInfo> query() const override { return std::nullopt; }
};

// The emulator's default drives: M3 screws (0.5 mm a turn), 800 pulses a
// turn, no gear, as the settings' defaults.
constexpr double kMmPerPulse = 0.5 / 800.0;

// Takes the text after the last two-character marker, drops its final character and parses the
// rest as an integer; 0 when the marker is missing, and toInt's own 0 when the text is not a
// number.
int countOf(const QString& line) {
    // "輝度測定回数56回" at the end of the run's count line.
    const qsizetype at = line.lastIndexOf(u"回数"_s);
    if (at < 0) return 0;
    return line.mid(at + 2).chopped(1).toInt();
}

}  // namespace

SimulatorSettings Settings::demoSimulator() {
    SimulatorSettings s;
    s.mirror = sim::Mirror{200.0, 1000.0, 1.0, {{0.0, 0.0}, {60.0, 0.006}, {100.0, 0.0}}};
    s.look.slitWidth = 0.05;
    s.look.noise = 2.0;
    s.look.seed = 1;
    return s;
}

Result run(const Settings& o) {
    Result out;
    QTemporaryDir dir;
    // A folder that cannot be made returns the default Result (outcome Stopped) before the working
    // directory is touched.
    if (!dir.isValid()) return out;
    const QString old = QDir::currentPath();
    // The log read at the end is looked for in this folder, and the record file name set below
    // points into it.
    QDir::setCurrent(dir.path());

    SimClock clock;
    QuietOperator op;
    NoEventPump pump;
    NoOs os;
    const sim::Look& look = o.simulator.look;
    const double r1 = sim::pixelToMm(o.simulator.mirror, look, o.maxZone);
    // Pulse 0 of Y puts the knife shortOfZone1 (0.028 mm by default) short of the null of the zone
    // at maxZone pixels.
    const double originY = sim::nullOffset(o.simulator.mirror, r1) - o.shortOfZone1;
    InProcessStage stage(clock, StageAxis(kMmPerPulse, o.backlashX, 0.0),
                         StageAxis(kMmPerPulse, o.backlashY, originY));
    SimulatedCamera camera(nullptr, &clock);
    SimulatorSettings simulator = o.simulator;
    camera.configure(simulator, [&stage](double ms) {
        const StageMotion::Knife k = stage.knifeAt(ms);
        return sim::Knife{k.y, k.x};
    });

    Ports ports{op, clock, pump, os};
    ports.serial = &stage;
    ports.camera = &camera;
    {
        Tester t(ports);
        registerAllEvents(t);
        TesterState& st = t.st;
        st.COMX = u"COM1"_s;
        st.ports_map[st.COMX] = u"in-process"_s;
        st.COM_INIT = 1;
        st.test_mode = 0;
        st.MIRROR_X = static_cast<std::int16_t>(look.centreX);
        st.MIRROR_Y = static_cast<std::int16_t>(look.centreY);
        st.MIRROR_R = static_cast<std::int16_t>(look.radius);
        st.M_R2 = o.simulator.mirror.diameter;
        st.FL = o.simulator.mirror.focalLength;
        // Conic scaled by 10^7 and rounded to an integer, e.g. -1 becomes -10000000; DFW uses the
        // same scale, so 0.5 becomes 5000000.
        st.PARAB = static_cast<std::int32_t>(std::lround(o.simulator.mirror.conic * 10000000.0));
        st.max_zone = static_cast<std::int16_t>(o.maxZone);
        st.inc_zone_p = static_cast<std::int16_t>(o.incZone);
        st.n_zone = static_cast<std::int16_t>(o.zones);
        st.f_stop = 0;
        st.C_stop = 0;
        st.DFCHK = o.filter ? 1 : 0;
        st.DFW = static_cast<std::int32_t>(std::lround(o.dfCoef * 10000000.0));
        st.OKERR = static_cast<std::int16_t>(o.okErr);
        st.NSAMP = static_cast<std::int16_t>(o.nsamp);
        st.SETTLE = static_cast<std::int16_t>(o.settleMs);
        // Without takeUp the three take-up fields keep the values the tester gave them.
        if (o.takeUp) {
            st.BACKF_SB = 1;
            st.BACKY_SB = 100;
            st.BACKX_SB = 50;
        }
        st.PNULL = o.precise ? 1 : 0;
        st.PN_SIDE = static_cast<std::int16_t>(o.pnSide);
        st.PN_PITCH = static_cast<std::int16_t>(o.pnPitch);
        st.PN_SETS = static_cast<std::int16_t>(o.pnSets);
        st.SETS = static_cast<std::int16_t>(o.sets);
        // The measurement reads the zone values of every frame; the display
        // (the analysis painted on the frame) is not needed.
        t.ui[MainWindow::Check1].checked = 0;
        t.ui[MainWindow::Text1].text = dir.filePath(u"run"_s);
        SetupMirrorBars(t);
        ResetZoneTable(t);
        ListCaptureDevices(t);
        MOT_CALC(t);
        G_RES(t);
        t.ui[MainWindow::Timer1].enabled = true;

        const qint64 start = clock.monotonicMs();
        out.outcome = *auto_Click(t);
        out.simulatedMs = clock.monotonicMs() - start;
        // The null's drift over the run: the camera's drift at the end minus that at the start,
        // both on the simulated clock.
        out.driftMm = camera.nullDriftMm(clock.monotonicMs()) - camera.nullDriftMm(start);
        out.count = countOf(t.ui[AUTOG::Label10].text);
        const RecordTable& rec = st.records;
        // Records are numbered from 1; measured and truth are both relative to record 1, so record
        // 1's measured value is exactly 0.
        for (int i = 1; i <= rec.n_kiroku; ++i) {
            Zone z;
            z.number = rec[i].zone_no;
            z.radiusMm = rec[i].zone_mm;
            z.measured = rec[i].knife_y - rec[1].knife_y;
            z.truth = sim::nullDifference(o.simulator.mirror, rec[i].zone_mm, rec[1].zone_mm);
            z.set = rec[i].set;
            z.rejected = rec[i].rejected;
            z.se = rec[i].knife_y_se;
            out.zones.push_back(z);
        }
        // No figure is reduced for an unfinished run or one with fewer than two records; the
        // interval fields then stay at their defaults.
        if (out.outcome == AutoOutcome::Finished && rec.n_kiroku >= 2) {
            const FigureWithUncertainty f = reduceWithUncertainty(recordsFigureInput(t, 1, 550));
            std::vector<double> radii, truth;
            // The truth is taken at the figure input's own zone radii, relative to record 1's
            // radius, so both figures cover the same zones.
            for (double r : f.input.in.zone_mm) {
                radii.push_back(r);
                truth.push_back(sim::nullDifference(o.simulator.mirror, r, rec[1].zone_mm));
            }
            const FigureUncertainty& u = f.uncertainty;
            // Without a usable figure and a valid P-V interval, intervals stays false and the
            // study leaves the run out of coverage.
            if (f.figure.ok() && u.pv_nm.valid()) {
                const TruthCoverage c = intervalsHoldTruth(f, radii, truth);
                out.intervals = c.truth.ok();
                out.pv_nm = f.figure.pv_nm;
                out.pv_lo = u.pv_nm.lo;
                out.pv_hi = u.pv_nm.hi;
                out.rms_nm = f.figure.rms_nm;
                out.rms_lo = u.rms_nm.lo;
                out.rms_hi = u.rms_nm.hi;
                out.K = f.figure.K_fit;
                out.K_lo = u.K.lo;
                out.K_hi = u.K.hi;
                out.truthPv = c.truth.pv_nm;
                out.truthRms = c.truth.rms_nm;
                out.truthK = c.truth.K_fit;
                out.pvHeld = c.pv;
                out.rmsHeld = c.rms;
                out.strehlHeld = c.strehl;
                out.KHeld = c.K;
            }
        }
    }
    out.messages = op.told;
    // The precise null's lines of the log: the zones where it kept the search's
    // reading, and why.
    QFile log(dir.filePath(u"AUTOLOG.TXT"_s));
    // The log is CP932, split on CR LF; each line lands in the first matching bucket in this
    // order, and driftLine and passesLine keep the last match.
    if (log.open(QIODevice::ReadOnly))
        for (const QString& line : cp932::decode(log.readAll()).split(u"\r\n"_s))
            if (line.contains(u"KEPT"_s))
                out.kept << line.trimmed();
            else if (line.contains(u"ドリフト"_s))
                out.driftLine = line.trimmed();
            else if (line.startsWith(u"     組 "_s))
                out.passesLine = line.trimmed();
            else if (line.startsWith(u"     除外 "_s))
                out.rejected << line.trimmed();
    // Restored on every path past the folder check, so successive runs do not nest inside one
    // another's folders.
    QDir::setCurrent(old);
    return out;
}

}  // namespace study
