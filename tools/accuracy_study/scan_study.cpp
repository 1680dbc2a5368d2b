/*
 * Runs the program's sweep scan on a simulated tester inside the process and checks it against the
 * simulated mirror's truth. sweeps builds one session in a temporary working directory: a
 * simulated clock; an in-process stage whose Y origin sits short of zone 1's null; a simulated
 * camera that reads the knife from that stage at each frame's clock time; and a Tester loaded with
 * the mirror, zone and filter settings. It then runs one scan per rotation, advancing the clock
 * between them. The goal functions call sweeps once per noise seed, reduce or fit the tables and
 * print them against the truth, and scanMain parses its options and picks the goals.
 */
#include "scan_study.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "app/registry.h"
#include "capture/capture_devices.h"
#include "core/operator.h"
#include "core/tester.h"
#include "core/windows/autog.h"
#include "core/windows/main_window.h"
#include "in_process_stage.h"
#include "measure/scan.h"
#include "platform/event_pump.h"
#include "platform/os_info.h"
#include "reduce/astigmatism.h"
#include "reduce/reduction.h"
#include "reduce/scan_reduce.h"
#include "sim/simulated_camera.h"
#include "stage/drive_geometry.h"
#include "stage/moves.h"
#include "zones/mirror_geometry.h"
#include "zones/zone_table.h"

using namespace Qt::StringLiterals;

namespace study {

namespace {

// Discards every message and answers yes to every question, so the run never stops for input.
class QuietOperator final : public Operator {
public:
    void message(const QString&, Icon) override {}
    bool ask(const QString&) override { return true; }
};

// Reports no operating-system information to the tester.
class NoOs final : public OsQuery {
public:
    std::optional<OsInfo> query() const override { return std::nullopt; }
};

// Both axes use 0.5 / 800 = 0.000625 mm per pulse.
constexpr double kMmPerPulse = 0.5 / 800.0;

}  // namespace

std::vector<SweepResult> sweeps(const Settings& o, const std::vector<double>& rotations, int stepUm,
                                double turnSeconds) {
    std::vector<SweepResult> out;
    // If no temporary directory can be made, the empty result is what callers treat as not
    // finished.
    QTemporaryDir dir;
    if (!dir.isValid()) return out;
    const QString old = QDir::currentPath();
    // The working directory is process-wide, so the run's files land in the temporary directory
    // until it is restored below.
    QDir::setCurrent(dir.path());
    SimClock clock;
    QuietOperator op;
    NoEventPump pump;
    NoOs os;
    const sim::Look& look = o.simulator.look;
    // zone 1's radius in mm comes from the pixel radius maxZone. The Y origin is the null there
    // less shortOfZone1, as the automatic run leaves it.
    const double r1 = sim::pixelToMm(o.simulator.mirror, look, o.maxZone);
    const double originY = sim::nullOffset(o.simulator.mirror, r1) - o.shortOfZone1;
    InProcessStage stage(clock, StageAxis(kMmPerPulse, o.backlashX, 0.0),
                         StageAxis(kMmPerPulse, o.backlashY, originY));
    SimulatedCamera camera(nullptr, &clock);
    // Each frame asks for the knife at its own clock time, so the image follows the stage's
    // motion, play included.
    camera.configure(o.simulator, [&stage](double ms) {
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
        // The port name maps to a device path; InProcessStage::open ignores that path.
        st.ports_map[st.COMX] = u"in-process"_s;
        st.COM_INIT = 1;
        st.test_mode = 0;
        st.MIRROR_X = static_cast<std::int16_t>(look.centreX);
        st.MIRROR_Y = static_cast<std::int16_t>(look.centreY);
        st.MIRROR_R = static_cast<std::int16_t>(look.radius);
        st.M_R2 = o.simulator.mirror.diameter;
        st.FL = o.simulator.mirror.focalLength;
        // The conic is stored scaled by 10^7 and rounded: a conic of -1 becomes -10000000. DFW is
        // scaled the same way.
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
        st.SCAN_STEP = static_cast<std::int16_t>(stepUm);
        // Without take-up these keys keep TesterState's own values.
        if (o.takeUp) {
            st.BACKF_SB = 1;
            st.BACKY_SB = 100;
            st.BACKX_SB = 50;
        }
        t.ui[MainWindow::Check1].checked = 0;
        t.ui[MainWindow::Text1].text = dir.filePath(u"run"_s);
        SetupMirrorBars(t);
        ResetZoneTable(t);
        ListCaptureDevices(t);
        MOT_CALC(t);
        G_RES(t);
        t.ui[MainWindow::Timer1].enabled = true;
        for (std::size_t i = 0; i < rotations.size(); ++i) {
            // No pause before the first sweep. Before each later one the clock runs on by
            // turnSeconds: 60 s is 60000 ms.
            if (i > 0) clock.sleepMs(static_cast<int>(turnSeconds * 1000));
            // The simulated image and the window's Rotation field get the same angle.
            camera.setRotation(rotations[i]);
            t.ui[AUTOG::Rotation].text = QString::number(rotations[i]);
            SweepResult r;
            const qint64 start = clock.monotonicMs();
            const ScanOutcome outcome = runScan(t);
            r.simulatedMs = clock.monotonicMs() - start;
            // A scan that finished but was not saved still counts. Its table is the last one the
            // tester recorded.
            r.finished = outcome == ScanOutcome::Finished || outcome == ScanOutcome::NotSaved;
            if (r.finished) r.table = st.scans.back();
            out.push_back(r);
            // The next sweep keeps its own number's file.
            ++st.kiroku_no;
        }
    }
    QDir::setCurrent(old);
    return out;
}

namespace {

// The figure's wavefront on the reduction's grid.
std::optional<Reduction> reduce(const std::vector<double>& r, const std::vector<double>& y,
                                const sim::Mirror& m) {
    // The target conic is the mirror's own, so the reduction measures departure from the intended
    // figure.
    ReductionInput in;
    in.zone_mm = r;
    in.knife_mm = y;
    in.aperture_mm = m.diameter;
    in.fl_mm = m.focalLength;
    in.e_target = m.conic;
    const Reduction red = reduceFigure(in);
    if (!red.ok()) return std::nullopt;
    return red;
}

// Compares only the points both wavefronts have and returns 0 when either is empty. For [10, 20]
// against [13, 16, 5], n is 2 and the differences are -3 and 4, giving sqrt(25 / 2) = 3.54 nm.
double rmsDifference(const Reduction& a, const Reduction& b) {
    const std::size_t n = std::min(a.wavefront_nm.size(), b.wavefront_nm.size());
    double s = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = a.wavefront_nm[i] - b.wavefront_nm[i];
        s += d * d;
    }
    return n ? std::sqrt(s / n) : 0.0;
}

// Goals (a) and (b): radii, time and figure of the demo mirror's sweep.
void figureGoal(Settings s, int seeds, std::uint64_t first) {
    std::printf("\n(a, b) sweep of the demo mirror, %d seeds\n", seeds);
    std::printf(
        "seed  radii  left out  simulated s  RMS vs truth at its radii/nm  "
        "RMS vs dense truth/nm  P-V measured/nm  P-V truth/nm\n");
    const sim::Mirror& m = s.simulator.mirror;
    std::vector<double> dense, denseY;
    // The dense truth samples every 0.5 mm from 0.5 to at most radius - 0.25: for a 100 mm radius
    // that is 0.5 to 99.5, 199 radii.
    for (double r = 0.5; r <= m.radius() - 0.25; r += 0.5) {
        dense.push_back(r);
        denseY.push_back(sim::nullOffset(m, r));
    }
    const auto truthDense = reduce(dense, denseY, m);
    double worstSame = 0, worstDense = 0, worstS = 0;
    // Stays 1 << 30 if no seed's sweep finishes.
    int fewest = 1 << 30;
    for (int k = 0; k < seeds; ++k) {
        s.simulator.look.seed = first + static_cast<std::uint64_t>(k);
        // One sweep at rotation 0 with the default 10 µm step.
        const auto res = sweeps(s, {0.0});
        if (res.empty() || !res[0].finished) {
            std::printf("%4llu  not finished\n",
                        static_cast<unsigned long long>(s.simulator.look.seed));
            continue;
        }
        const ScanTable& t = res[0].table;
        std::vector<double> r, y, ty;
        for (const ScanRow& row : t.rows) {
            r.push_back(row.rho_mm);
            y.push_back(row.y_mm);
            ty.push_back(sim::nullOffset(m, row.rho_mm));
        }
        const auto meas = reduce(r, y, m);
        // Truth at the sweep's own radii isolates the reading error. The dense truth adds the
        // effect of where the sweep sampled.
        const auto truthSame = reduce(r, ty, m);
        // A failed reduction gives NaN. std::max(worst, NaN) keeps worst, so failed seeds do not
        // enter the worst figures.
        const double same = meas && truthSame ? rmsDifference(*meas, *truthSame) : NAN;
        const double all = meas && truthDense ? rmsDifference(*meas, *truthDense) : NAN;
        std::printf("%4llu  %5zu  %8zu  %11.1f  %28.2f  %21.2f  %15.1f  %12.1f\n",
                    static_cast<unsigned long long>(s.simulator.look.seed), t.rows.size(),
                    t.missing_mm.size(), res[0].simulatedMs / 1000.0, same, all,
                    meas ? meas->pv_nm : NAN, truthDense ? truthDense->pv_nm : NAN);
        worstSame = std::max(worstSame, same);
        worstDense = std::max(worstDense, all);
        worstS = std::max(worstS, res[0].simulatedMs / 1000.0);
        fewest = std::min(fewest, static_cast<int>(t.rows.size()));
    }
    std::printf(
        "fewest radii %d, longest sweep %.1f s, worst RMS %.2f nm (its radii), %.2f nm "
        "(dense)\n",
        fewest, worstS, worstSame, worstDense);
}

// Goal (c): a defect the sweep must see and the ten zones miss. `bump` gives
// the defect's null error at a radius, added to the demo's zonal error.
template <typename Bump>
void defectGoal(Settings s, const char* name, Bump bump, double from, double to, int seeds,
                std::uint64_t first) {
    // plain keeps the mirror without the defect. The copy in s gets a zonal-error table every 0.25
    // mm of plain's error plus the bump, and the 1e-9 lets the rim radius in despite the summed
    // steps.
    const sim::Mirror plain = s.simulator.mirror;
    sim::Mirror& m = s.simulator.mirror;
    m.zonalErrors.clear();
    for (double r = 0; r <= plain.radius() + 1e-9; r += 0.25)
        m.zonalErrors.emplace_back(r, sim::zonalError(plain, r) + bump(r));
    std::printf("\n(c) %s between %.2f and %.2f mm\n", name, from, to);
    std::printf(
        "seed  sweep: size/mm  true at its radii/mm  at/mm  size/true  "
        "ten zones: largest change/mm  zones inside\n");
    // Same settings and seed as the defect run, but the plain mirror, so the two ten-zone runs
    // differ only by the defect.
    Settings plainSettings = s;
    plainSettings.simulator.mirror = plain;
    for (int k = 0; k < seeds; ++k) {
        s.simulator.look.seed = first + static_cast<std::uint64_t>(k);
        plainSettings.simulator.look.seed = s.simulator.look.seed;
        const auto res = sweeps(s, {0.0});
        if (res.empty() || !res[0].finished) continue;
        // The deviation from the mirror without the defect, its constant
        // (the origin) taken from the radii outside the defect.
        double sw = 0, swd = 0;
        for (const ScanRow& row : res[0].table.rows) {
            // Radii within 2 mm of the defect's span are left out of the offset. Each other row is
            // weighted by 1/se², and the 1e-12 keeps a zero se finite: se 0.001 mm gives a weight
            // of about 10^6.
            if (row.rho_mm >= from - 2 && row.rho_mm <= to + 2) continue;
            const double w = 1 / (row.se_mm * row.se_mm + 1e-12);
            sw += w;
            swd += w * (row.y_mm - sim::nullOffset(plain, row.rho_mm));
        }
        // With no row outside the span, no offset is taken out.
        const double offset = sw > 0 ? swd / sw : 0;
        double size = 0, at = 0, truth = 0;
        for (const ScanRow& row : res[0].table.rows) {
            if (row.rho_mm < from || row.rho_mm > to) continue;
            const double dev = row.y_mm - sim::nullOffset(plain, row.rho_mm) - offset;
            // size keeps the signed deviation of largest magnitude inside [from, to] and at its
            // radius. truth is the largest bump at those same radii.
            if (std::fabs(dev) > std::fabs(size)) {
                size = dev;
                at = row.rho_mm;
            }
            if (std::fabs(bump(row.rho_mm)) > std::fabs(truth)) truth = bump(row.rho_mm);
        }
        // The ten-zone run on the mirror with and without the defect, the
        // same noise: what its records saw of the defect.
        const Result ten = run(s);
        const Result tenPlain = run(plainSettings);
        double change = 0;
        int inside = 0;
        // change is the largest shift of any zone's measured null between the two runs. inside
        // counts the zones whose radius lies in the span.
        for (std::size_t i = 0; i < ten.zones.size() && i < tenPlain.zones.size(); ++i) {
            change =
                std::max(change, std::fabs(ten.zones[i].measured - tenPlain.zones[i].measured));
            if (ten.zones[i].radiusMm >= from && ten.zones[i].radiusMm <= to) ++inside;
        }
        // size/true prints NaN when truth is 0, as when no sweep radius falls in the span.
        std::printf("%4llu  %15.4f  %20.4f  %5.2f  %9.2f  %28.4f  %12d\n",
                    static_cast<unsigned long long>(s.simulator.look.seed), size, truth, at,
                    truth != 0 ? size / truth : NAN, change, inside);
    }
}

// Goal (d): astigmatism of 55 nm at random axes from sweeps at several rotations.
void astigGoal(Settings s, int seeds, std::uint64_t first, double pvNm) {
    std::printf("\n(d) astigmatism %.1f nm P-V, sweeps at 0, 90, 45, 135 degrees, 60 s between\n",
                pvNm);
    std::printf(
        "seed  axis/deg  | 0+90: component/nm (true)  | 0,90,45: P-V/nm  axis/deg  "
        "| all four: P-V/nm  axis/deg  drift um/min\n");
    // The axes come from their own generator seeded with first. A given first seed always draws
    // the same axes, one per seed in turn, whether or not earlier sweeps finished.
    std::mt19937 gen(static_cast<unsigned>(first));
    std::uniform_real_distribution<double> axis(0, 180);
    int good3 = 0, good4 = 0, n = 0;
    // Axis difference modulo 180°: 170° against 5° gives 165°, folded to 15°.
    auto axisError = [](double a, double b) {
        double d = std::fmod(std::fabs(a - b), 180.0);
        return std::min(d, 180 - d);
    };
    for (int k = 0; k < seeds; ++k) {
        s.simulator.look.seed = first + static_cast<std::uint64_t>(k);
        s.simulator.mirror.astigNm = pvNm;
        s.simulator.mirror.astigDeg = axis(gen);
        const auto res = sweeps(s, {0, 90, 45, 135});
        if (res.size() != 4 ||
            std::any_of(res.begin(), res.end(), [](const auto& r) { return !r.finished; })) {
            std::printf("%4llu  not finished\n",
                        static_cast<unsigned long long>(s.simulator.look.seed));
            continue;
        }
        std::vector<OrientedFocus> f;
        for (const auto& r : res) f.push_back(*scanFocus(r.table));
        const sim::Mirror& m = s.simulator.mirror;
        // Fits from rotations 0 and 90, then adding 45, then all four.
        const auto two = astigmatism({f[0], f[1]}, m.diameter, m.focalLength);
        const auto three = astigmatism({f[0], f[1], f[2]}, m.diameter, m.focalLength);
        const auto four = astigmatism(f, m.diameter, m.focalLength);
        // The part of the astigmatism that two orthogonal sweeps see: an axis at 30° gives 55 ×
        // cos 60° = 27.5 nm.
        const double component = pvNm * std::cos(2 * m.astigDeg * M_PI / 180);
        ++n;
        // A fit counts as good within 11 nm of the true P-V and 15° of the true axis.
        if (three && std::fabs(three->pv_nm - pvNm) <= 11 &&
            axisError(three->axis_deg, m.astigDeg) <= 15)
            ++good3;
        if (four && std::fabs(four->pv_nm - pvNm) <= 11 &&
            axisError(four->axis_deg, m.astigDeg) <= 15)
            ++good4;
        std::printf(
            "%4llu  %8.1f  | %+10.1f (%+6.1f)            | %15.1f  %8.1f  | %16.1f  %8.1f  "
            "%+6.2f\n",
            static_cast<unsigned long long>(s.simulator.look.seed), m.astigDeg,
            two ? (two->axis_deg < 45 || two->axis_deg > 135 ? two->pv_nm : -two->pv_nm) : NAN,
            component, three ? three->pv_nm : NAN, three ? three->axis_deg : NAN,
            four ? four->pv_nm : NAN, four ? four->axis_deg : NAN,
            four ? four->drift_mm_per_min * 1000 : NAN);
    }
    // n counts only seeds whose four sweeps all finished.
    std::printf("within +-11 nm and +-15 degrees: three rotations %d of %d, four %d of %d\n", good3,
                n, good4, n);
}

}  // namespace

// Looser than the main parser: values go through atoi, atof and strtoull unchecked. "--seeds 0"
// still runs one seed, and an unknown option or one missing its value prints this usage and
// returns 2.
int scanMain(int argc, char** argv) {
    int seeds = 10;
    std::uint64_t first = 1;
    std::string goal = "all";
    Settings s;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--scan") continue;
        if (a == "--seeds" && i + 1 < argc)
            seeds = std::max(1, std::atoi(argv[++i]));
        else if (a == "--first-seed" && i + 1 < argc)
            first = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--goal" && i + 1 < argc)
            goal = argv[++i];
        else if (a == "--nsamp" && i + 1 < argc)
            s.nsamp = std::atoi(argv[++i]);
        else if (a == "--gain-lr" && i + 1 < argc)
            s.simulator.look.gainLR = std::atof(argv[++i]) / 100;
        else {
            std::fputs(
                "usage: accuracy_study --scan [--goal a|c|d|all] [--seeds N] "
                "[--first-seed S] [--nsamp N] [--gain-lr PERCENT]\n"
                "  the sweep of the demo mirror: (a) radii and simulated time, (b) its\n"
                "  figure against the truth; (c) a turned edge and a ridge against the\n"
                "  ten-zone run; (d) astigmatism from sweeps at several rotations\n",
                stderr);
            return 2;
        }
    }
    QElapsedTimer wall;
    wall.start();
    // The step printed is fixed text matching sweeps' default 10 µm, which every goal uses.
    std::printf(
        "sweep study: NSAMP %d, SETTLE %d ms, step 0.010 mm, GAIN_LR %g %%, camera FPS %g, "
        "DRIFT %g um/min, SEEING %g um\n",
        s.nsamp, s.settleMs, s.simulator.look.gainLR * 100, s.simulator.timing.fps,
        s.simulator.timing.driftUmPerMin, s.simulator.timing.seeingUm);
    // A goal other than a, c, d or all runs nothing but still prints the wall time and returns 0.
    if (goal == "a" || goal == "all") figureGoal(s, seeds, first);
    if (goal == "c" || goal == "all") {
        // The edge turned down by 0.05 mm over the outer 5 % of the radius.
        defectGoal(
            s, "turned edge: the null falls by 0.05 mm over the outer 5 %",
            [](double r) { return r <= 95 ? 0.0 : -0.05 * (r - 95) / 5; }, 95, 100, seeds, first);
        // A ridge 5 mm wide between the zones at 80.0 and 86.7 mm (of the ten).
        defectGoal(
            s, "ridge 5 mm wide, 0.02 mm high, between the zones at 80.0 and 86.7 mm",
            [](double r) { return std::max(0.0, 0.02 * (1 - std::fabs(r - 83.33) / 2.5)); }, 80.83,
            85.83, seeds, first);
    }
    // 55 nm P-V at a random axis per seed.
    if (goal == "d" || goal == "all") astigGoal(s, seeds, first, 55);
    std::printf("wall time %.1f s\n", wall.elapsed() / 1000.0);
    return 0;
}

}  // namespace study
