/*
 * Runs the automatic measurement once per seed and, for each zone, compares the robust mean of the
 * readings a run kept with the simulated truth. Each run's errors have their mean over zones (the
 * piston) removed, and the spread of those errors over the seeds is set beside the standard error
 * the runs estimated for themselves. The figure's RMS error per run, the drift rate parsed from
 * the passes log line, the rejected readings and the 95 % interval coverage are summed as the
 * seeds go and printed at the end. A run that did not finish is counted and skipped, and it makes
 * the return value 1.
 */
#include "sets_study.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "reduce/reading_sets.h"

namespace study {

namespace {

// Accumulates one zone across all finished seeds; radius and truth are overwritten by each run
// with the same values for the zone, errors gets one entry per run, and seSum/seRuns average the
// runs' own estimates.
struct ZoneRow {
    double radius = 0, truth = 0;
    std::vector<double> errors;  // per seed, the figure's piston taken out
    double seSum = 0;            // the runs' own estimates
    int seRuns = 0;
};

// Finds "UM/MIN=", skips its 7 characters and converts the text up to the next comma, so "...
// UM/MIN=0.35, ..." gives 0.35; NaN when the marker is absent, so the caller can skip that run.
double umPerMinOf(const QString& line) {
    const qsizetype at = line.indexOf(QLatin1String("UM/MIN="));
    if (at < 0) return std::nan("");
    return line.mid(at + 7).section(QLatin1Char(','), 0, 0).toDouble();
}

}  // namespace

int runSetsStudy(Settings s, int seeds, std::uint64_t first) {
    QElapsedTimer wall;
    wall.start();
    std::map<int, ZoneRow> rows;
    std::vector<double> figureRms;
    double driftSum = 0;
    int driftRuns = 0, rejected = 0, unfinished = 0;
    double msSum = 0;
    int intervals = 0, pvHeld = 0, rmsHeld = 0, strehlHeld = 0, KHeld = 0;
    double pvWidth = 0, rmsWidth = 0, KWidth = 0, truthPv = 0, truthRms = 0, truthK = 0;
    for (int k = 0; k < seeds; ++k) {
        // Seeds are consecutive: first, first+1, ..., first+seeds-1; s is a copy, so only this
        // copy's seed changes.
        s.simulator.look.seed = first + static_cast<std::uint64_t>(k);
        const Result r = run(s);
        if (r.outcome != AutoOutcome::Finished) {
            // The post-increment makes only the first unfinished seed print its operator messages;
            // later ones are just counted.
            if (unfinished++ == 0)
                std::printf("seed %llu not finished: %s\n",
                            static_cast<unsigned long long>(s.simulator.look.seed),
                            r.messages.join(QLatin1Char('|')).toUtf8().constData());
            continue;
        }
        msSum += static_cast<double>(r.simulatedMs);
        // Only runs that gave intervals count toward coverage; each held flag adds 0 or 1. The
        // truth values are overwritten, so the last such run's are printed.
        if (r.intervals) {
            ++intervals;
            pvHeld += r.pvHeld;
            rmsHeld += r.rmsHeld;
            strehlHeld += r.strehlHeld;
            KHeld += r.KHeld;
            pvWidth += r.pv_hi - r.pv_lo;
            rmsWidth += r.rms_hi - r.rms_lo;
            KWidth += r.K_hi - r.K_lo;
            truthPv = r.truthPv;
            truthRms = r.truthRms;
            truthK = r.truthK;
        }
        rejected += static_cast<int>(r.rejected.size());
        for (const QString& line : r.rejected)
            std::printf("seed %llu: %s\n", static_cast<unsigned long long>(s.simulator.look.seed),
                        line.toUtf8().constData());
        if (const double d = umPerMinOf(r.passesLine); std::isfinite(d)) {
            driftSum += d;
            ++driftRuns;
        }
        // Each zone's kept readings, robustly averaged.
        std::map<int, std::vector<double>> kept;
        // any keeps the last record of each zone number, so truth, radius and se below come from
        // that record.
        std::map<int, const Zone*> any;
        for (const Zone& z : r.zones) {
            any[z.number] = &z;
            if (!z.rejected) kept[z.number].push_back(z.measured);
        }
        std::map<int, double> err;
        double mean = 0;
        for (auto& [zone, v] : kept) {
            double factor = 1;
            // robustMean also writes factor, which then scales this run's standard error for the
            // zone.
            const double m = robustMean(v, &factor);
            err[zone] = m - any[zone]->truth;
            mean += err[zone];
            ZoneRow& row = rows[zone];
            row.radius = any[zone]->radiusMm;
            row.truth = any[zone]->truth;
            if (any[zone]->se > 0) {
                // The record's SE over the square root of the kept count, e.g. se 0.004 mm with 4
                // readings and factor 1 adds 0.002 mm.
                row.seSum += factor * any[zone]->se / std::sqrt(static_cast<double>(v.size()));
                ++row.seRuns;
            }
        }
        mean /= static_cast<double>(err.size());
        double ss = 0;
        for (auto& [zone, e] : err) {
            // Piston out: errors of 0.01 and 0.03 mm have mean 0.02, so -0.01 and +0.01 are stored
            // and the figure RMS is 0.01 mm.
            rows[zone].errors.push_back(e - mean);
            ss += (e - mean) * (e - mean);
        }
        figureRms.push_back(std::sqrt(ss / static_cast<double>(err.size())));
    }
    const int done = seeds - unfinished;
    std::printf("sets %d, drift %g um/min, seeing %g um, precise null %s: %d runs\n", s.sets,
                s.simulator.timing.driftUmPerMin, s.simulator.timing.seeingUm,
                s.precise ? "on" : "off", done);
    std::printf("zone  radius/mm  truth/mm  mean error/mm  SE over seeds/mm  SE estimated/mm\n");
    double seSq = 0, estSq = 0;
    int n = 0, nEst = 0;
    for (const auto& [zone, row] : rows) {
        double m = 0;
        for (double e : row.errors) m += e;
        m /= static_cast<double>(row.errors.size());
        double v = 0;
        for (double e : row.errors) v += (e - m) * (e - m);
        // Sample standard deviation (n-1) of the zone's errors over seeds; 0 with a single
        // finished seed.
        const double sd = row.errors.size() > 1 ? std::sqrt(v / (row.errors.size() - 1)) : 0.0;
        // Mean of the runs' estimates; 0 when no record had a positive se, and such zones stay out
        // of the estimated RMS.
        const double est = row.seRuns > 0 ? row.seSum / row.seRuns : 0.0;
        // Zone 1 is the origin: its error is the others' piston.
        seSq += sd * sd;
        ++n;
        if (est > 0) {
            estSq += est * est;
            ++nEst;
        }
        std::printf("%4d  %9.2f  %+8.4f  %+13.5f  %16.5f  %15.5f\n", zone, row.radius, row.truth, m,
                    sd, est);
    }
    double figMean = 0;
    for (double f : figureRms) figMean += f;
    // max(1, ...) keeps the division defined when no run finished; the mean then stays 0.
    figMean /= std::max<std::size_t>(1, figureRms.size());
    double figSq = 0;
    for (double f : figureRms) figSq += f * f;
    std::printf("per-zone SE over seeds, RMS over zones: %.5f mm; estimated by the runs: %.5f mm\n",
                n ? std::sqrt(seSq / n) : 0.0, nEst ? std::sqrt(estSq / nEst) : 0.0);
    std::printf("figure's RMS error over zones (piston out): mean %.5f mm, RMS %.5f mm\n", figMean,
                figureRms.empty() ? 0.0 : std::sqrt(figSq / static_cast<double>(figureRms.size())));
    if (driftRuns > 0)
        std::printf("drift taken out: mean %.2f um/min over %d runs\n", driftSum / driftRuns,
                    driftRuns);
    std::printf("readings rejected: %d in %d runs\n", rejected, done);
    if (intervals > 0) {
        // A double, so the percentages and mean widths below are divided without integer
        // truncation.
        const double n = intervals;
        std::printf(
            "95 %% intervals holding the truth's figure in %d runs (truth P-V %.1f nm, RMS "
            "%.2f nm, K %.4f):\n",
            intervals, truthPv, truthRms, truthK);
        std::printf(
            "  P-V %.1f %% (mean width %.1f nm), RMS %.1f %% (%.2f nm), Strehl %.1f %%, "
            "K %.1f %% (%.4f)\n",
            100 * pvHeld / n, pvWidth / n, 100 * rmsHeld / n, rmsWidth / n, 100 * strehlHeld / n,
            100 * KHeld / n, KWidth / n);
    }
    std::printf("simulated time per run: mean %.1f s; runs not finished: %d; wall time %.1f s\n",
                done ? msSum / done / 1000.0 : 0.0, unfinished, wall.elapsed() / 1000.0);
    // Nonzero whenever at least one seed did not finish, even if the others gave results.
    return unfinished ? 1 : 0;
}

}  // namespace study
