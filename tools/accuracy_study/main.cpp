// accuracy_study: runs the program's whole automatic measurement of the
// simulated demo mirror for many seeds of the camera's noise, in process and
// without real waiting, and prints per zone the mean and worst error of the
// recorded null against the simulated truth, then the measurement count and
// the simulated time of a run.
//
//   accuracy_study [--seeds N] [--first-seed S] [--noise G] [--filter on|off]
//                  [--precise] [--okerr N] [--nsamp N] [--settle MS]
//                  [--zones N] [--short MM] [--backlash-x MM] [--backlash-y MM]
//                  [--no-take-up] [--fps F] [--latency N] [--ring-um U]
//                  [--ring-ms MS] [--drift U] [--seeing-um U] [--seeing-ms MS]
//                  [--perfect] [--sets N]
#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "scan_study.h"
#include "sets_study.h"
#include "study.h"

namespace {

// Goes to stderr; main returns 2 right after it whenever parse fails.
void usage() {
    std::fputs(
        "usage: accuracy_study [--seeds N] [--first-seed S] [--noise G] [--filter on|off]\n"
        "                      [--precise] [--okerr N] [--nsamp N] [--settle MS]\n"
        "                      [--zones N] [--short MM] [--backlash-x MM] [--backlash-y MM]\n"
        "                      [--no-take-up] [--fps F] [--latency N] [--ring-um U]\n"
        "                      [--ring-ms MS] [--drift U] [--seeing-um U] [--seeing-ms MS]\n"
        "                      [--perfect] [--sets N]\n"
        "  --seeds N       runs, one per seed of the camera's noise (default 50)\n"
        "  --first-seed S  the first seed (default 1)\n"
        "  --noise G       grey-level noise of the camera (default 2, the demo's)\n"
        "  --filter on|off the digital filter (default on)\n"
        "  --precise       the precision null on\n"
        "  --okerr N       the null test's tolerance (default 5, the demo's)\n"
        "  --nsamp N       frames per reading (default 10)\n"
        "  --settle MS     settle time after a move (default 200)\n"
        "  --zones N       zones measured (default 10)\n"
        "  --short MM      the knife at the origin this far short of zone 1's null\n"
        "                  (default 0.028, the demo's)\n"
        "  --backlash-x MM play of the X axis (default 0.01), --backlash-y MM of Y (0.03)\n"
        "  --no-take-up    the backlash take-up off (the demo has it on)\n"
        "  --fps F, --latency N, --ring-um U, --ring-ms MS, --drift U (µm a minute),\n"
        "  --seeing-um U, --seeing-ms MS\n"
        "                  the camera's timing, as the [SIMULATOR] keys (defaults 30, 1,\n"
        "                  3, 150, 0.5, 1, 200; 0 switches an effect off)\n"
        "  --perfect       a perfect still camera (every effect 0) and no settle time\n"
        "  --sets N        N passes over the zones (SETS, 1 to 9): per zone the error of\n"
        "                  the robust mean of its kept readings, its spread over the seeds\n"
        "                  and the runs' own standard error, the figure's RMS error, the\n"
        "                  drift taken out and the readings rejected\n",
        stderr);
}

// Walks argv from the first argument and overwrites only the settings it names, so later options
// win over earlier ones. It returns false on any unknown option, missing or non-numeric value, or
// value out of range, and main then prints the usage. Order matters for --perfect, which replaces
// the whole camera timing: "--perfect --fps 10" keeps 10 FPS, while "--fps 10 --perfect" loses it.
bool parse(int argc, char** argv, int& seeds, std::uint64_t& first, study::Settings& s,
           bool& setsMode) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Reads the following argument as a double and consumes it. It fails when there is none,
        // when characters trail the number ("3x" stops at 'x'), or when the value is infinite or
        // NaN.
        auto next = [&](double& v) {
            if (i + 1 >= argc) return false;
            char* end = nullptr;
            v = std::strtod(argv[++i], &end);
            return *end == 0 && std::isfinite(v);
        };
        double v = 0;
        if (a == "--seeds") {
            // Integer options are truncated by the cast, so "--seeds 2.5" runs 2 seeds.
            if (!next(v) || v < 1) return false;
            seeds = static_cast<int>(v);
        } else if (a == "--first-seed") {
            if (!next(v) || v < 0) return false;
            first = static_cast<std::uint64_t>(v);
        } else if (a == "--noise") {
            if (!next(v) || v < 0) return false;
            s.simulator.look.noise = v;
        } else if (a == "--filter") {
            if (i + 1 >= argc) return false;
            const std::string f = argv[++i];
            if (f != "on" && f != "off") return false;
            s.filter = f == "on";
        } else if (a == "--precise") {
            s.precise = true;
        } else if (a == "--okerr") {
            if (!next(v) || v < 0) return false;
            s.okErr = static_cast<int>(v);
        } else if (a == "--nsamp") {
            if (!next(v) || v < 0) return false;
            s.nsamp = static_cast<int>(v);
        } else if (a == "--settle") {
            if (!next(v) || v < 0 || v > 10000) return false;
            s.settleMs = static_cast<int>(v);
        } else if (a == "--zones") {
            if (!next(v) || v < 1) return false;
            s.zones = static_cast<int>(v);
        } else if (a == "--short") {
            // Unlike most options, --short (and --drift below) takes any finite value, including a
            // negative one.
            if (!next(v)) return false;
            s.shortOfZone1 = v;
        } else if (a == "--backlash-x") {
            if (!next(v) || v < 0) return false;
            s.backlashX = v;
        } else if (a == "--backlash-y") {
            if (!next(v) || v < 0) return false;
            s.backlashY = v;
        } else if (a == "--no-take-up") {
            s.takeUp = false;
        } else if (a == "--fps") {
            if (!next(v) || v < 0) return false;
            s.simulator.timing.fps = v;
        } else if (a == "--latency") {
            if (!next(v) || v < 0) return false;
            s.simulator.timing.latency = static_cast<int>(v);
        } else if (a == "--ring-um") {
            if (!next(v) || v < 0) return false;
            s.simulator.timing.ringUm = v;
        } else if (a == "--ring-ms") {
            if (!next(v) || v < 0) return false;
            s.simulator.timing.ringMs = v;
        } else if (a == "--drift") {
            if (!next(v)) return false;
            s.simulator.timing.driftUmPerMin = v;
        } else if (a == "--seeing-um") {
            if (!next(v) || v < 0) return false;
            s.simulator.timing.seeingUm = v;
        } else if (a == "--seeing-ms") {
            if (!next(v) || v < 0) return false;
            s.simulator.timing.seeingMs = v;
        } else if (a == "--sets") {
            // Besides setting SETS, this switches main to the sets study instead of the per-zone
            // table.
            if (!next(v) || v < 1 || v > 9) return false;
            s.sets = static_cast<int>(v);
            setsMode = true;
        } else if (a == "--perfect") {
            // Every timing key is replaced at once, including any given earlier on the line.
            s.simulator.timing = CameraTiming::still();
            s.settleMs = 0;
        } else {
            // Covers anything unrecognised, including a help request, so it prints the usage.
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The zone analysis paints on the frame (with fonts): a GUI application
    // without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // "--scan" anywhere on the line hands the whole argv to the sweep study before this parser
    // sees it. That parser skips "--scan" itself and reads its own options.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--scan") == 0) return study::scanMain(argc, argv);
    int seeds = 50;
    std::uint64_t first = 1;
    study::Settings s;
    bool setsMode = false;
    if (!parse(argc, argv, seeds, first, s, setsMode)) {
        usage();
        return 2;
    }
    // The settings header is printed in both modes, before any run.
    std::printf(
        "accuracy study: %d seeds from %llu, noise %g, filter %s, precise null %s, OKERR %d, "
        "NSAMP %d, SETTLE %d ms\n"
        "camera: FPS %g, LATENCY %d, RING_UM %g, RING_MS %g, DRIFT_UM_MIN %g, SEEING_UM %g, "
        "SEEING_MS %g\n",
        seeds, static_cast<unsigned long long>(first), s.simulator.look.noise,
        s.filter ? "on" : "off", s.precise ? "on" : "off", s.okErr, s.nsamp, s.settleMs,
        s.simulator.timing.fps, s.simulator.timing.latency, s.simulator.timing.ringUm,
        s.simulator.timing.ringMs, s.simulator.timing.driftUmPerMin, s.simulator.timing.seeingUm,
        s.simulator.timing.seeingMs);
    if (setsMode) return study::runSetsStudy(s, seeds, first);
    // Wall time starts after the header, so it covers only the seed loop and the report.
    QElapsedTimer wall;
    wall.start();
    // Per zone index, totals over the seeds: sum and sumSq give the mean and RMS error, worst is
    // the largest absolute error, and n is the number of runs that reported that zone.
    struct Row {
        double radius = 0, truth = 0, sum = 0, sumSq = 0, worst = 0;
        int n = 0;
    };
    std::vector<Row> rows;
    double countSum = 0, msSum = 0, driftWorst = 0;
    int countWorst = 0;
    qint64 msWorst = 0;
    int unfinished = 0;
    int kept = 0;
    QString keptExample;
    // Each pass changes only the noise seed, first + k. Every other setting is the same for all
    // runs.
    for (int k = 0; k < seeds; ++k) {
        s.simulator.look.seed = first + static_cast<std::uint64_t>(k);
        const study::Result r = study::run(s);
        // An unfinished run still adds its count, time and zones to the totals. Only the first one
        // prints its messages, joined by '|'.
        if (r.outcome != AutoOutcome::Finished) {
            if (unfinished++ == 0)
                std::printf("seed %llu not finished: %s\n",
                            static_cast<unsigned long long>(s.simulator.look.seed),
                            r.messages.join(QLatin1Char('|')).toUtf8().constData());
        }
        countSum += r.count;
        kept += static_cast<int>(r.kept.size());
        // The example is the first kept line from the first run that has any.
        if (keptExample.isEmpty() && !r.kept.isEmpty()) keptExample = r.kept.first();
        for (const QString& line : r.kept)
            std::printf("seed %llu: %s\n", static_cast<unsigned long long>(s.simulator.look.seed),
                        line.toUtf8().constData());
        countWorst = std::max(countWorst, r.count);
        msSum += static_cast<double>(r.simulatedMs);
        msWorst = std::max(msWorst, r.simulatedMs);
        driftWorst = std::max(driftWorst, std::abs(r.driftMm));
        // Rows grow to the most zones any run reported. A run with fewer zones leaves the later
        // rows' n short: with 10 seeds, one of which reports only 8 zones, rows 9 and 10 get n =
        // 9.
        for (std::size_t i = 0; i < r.zones.size(); ++i) {
            if (rows.size() <= i) rows.resize(i + 1);
            Row& row = rows[i];
            row.radius = r.zones[i].radiusMm;
            row.truth = r.zones[i].truth;
            row.sum += r.zones[i].error();
            row.sumSq += r.zones[i].error() * r.zones[i].error();
            row.worst = std::max(row.worst, std::abs(r.zones[i].error()));
            ++row.n;
        }
    }
    // Rows at or beyond half the mirror's radius count as outer. Only they feed the outer-half
    // worst.
    const double half = s.simulator.mirror.radius() / 2;
    double outerWorst = 0;
    std::printf("zone  radius/mm  truth/mm  mean error/mm  rms error/mm  worst |error|/mm  runs\n");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        // radius and truth are those of the last run that reported this zone.
        const bool outer = r.radius >= half;
        if (outer) outerWorst = std::max(outerWorst, r.worst);
        // Example: errors 0.01 and -0.03 mm give mean -0.0100, RMS sqrt((0.0001 + 0.0009) / 2) =
        // 0.0224 and worst 0.0300.
        std::printf("%4zu  %9.2f  %+8.4f  %+13.4f  %12.4f  %16.4f  %4d%s\n", i + 1, r.radius,
                    r.truth, r.sum / r.n, std::sqrt(r.sumSq / r.n), r.worst, r.n,
                    outer ? "" : "  (inner)");
    }
    std::printf("worst |error| in the outer half (radius >= %.1f mm): %.4f mm\n", half, outerWorst);
    // These means divide by all seeds, unfinished runs included.
    std::printf("measurements per run: mean %.1f, most %d\n", countSum / seeds, countWorst);
    std::printf("simulated time per run: mean %.1f s, longest %.1f s\n", msSum / seeds / 1000.0,
                static_cast<double>(msWorst) / 1000.0);
    std::printf("null drift during a run: at most %.4f mm\n", driftWorst);
    // Reported only with --precise. kept totals the lines over all runs.
    if (s.precise)
        std::printf("zones where the precise null kept the search's reading: %d%s%s\n", kept,
                    kept ? ", e.g. " : "", keptExample.toUtf8().constData());
    std::printf("runs not finished: %d; wall time %.1f s\n", unfinished, wall.elapsed() / 1000.0);
    // Returns 0 even when some runs did not finish. Only a parse failure returns 2.
    return 0;
}
