#include "reduce/reading_sets.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {

constexpr double kMadToSd = 1.4826;
// A zone read three times says little about its own scatter: its scale is
// pooled with the zones beside it (this many on each side), whose noise is
// alike, the slope of a zone's difference changing slowly with its radius.
constexpr int kScaleNeighbours = 2;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    const std::size_t h = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(h), v.end());
    const double hi = v[h];
    if (v.size() % 2 == 1) return hi;
    const double lo = *std::max_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(h));
    return (lo + hi) / 2;
}

// Standard error of the median of n normal readings over sd / sqrt(n), from
// the exact variances of small-sample medians; 1.2533 (sqrt(pi / 2)) in the
// limit.
double medianSeFactor(std::size_t n) {
    static constexpr std::array<double, 10> kSmall = {1,     1,     1,     1.160, 1.092,
                                                      1.198, 1.135, 1.214, 1.160, 1.223};
    return n < kSmall.size() ? kSmall[n] : 1.2533;
}

// Solves the normal equations of at most two unknowns; false when singular.
bool solve(int p, const double a[2][2], const double b[2], double x[2]) {
    if (p == 1) {
        if (!(std::fabs(a[0][0]) > 1e-300)) return false;
        x[0] = b[0] / a[0][0];
        return true;
    }
    const double det = a[0][0] * a[1][1] - a[0][1] * a[1][0];
    const double scale = std::fabs(a[0][0] * a[1][1]);
    if (!(scale > 0) || std::fabs(det) < 1e-12 * scale) return false;
    x[0] = (b[0] * a[1][1] - b[1] * a[0][1]) / det;
    x[1] = (a[0][0] * b[1] - a[1][0] * b[0]) / det;
    return true;
}

// The drift of degree `degree` fitted to the kept readings with times: each
// zone's own level is free (the readings are centred zone by zone), so only a
// change of the same zone's reading with time counts.
DriftFit fitDrift(std::span<const SetReading> in, const std::vector<ZoneSet>& zones,
                  const std::vector<char>& rejected, int degree, double t0, double span) {
    DriftFit d;
    d.t0_s = t0;
    d.span_s = span;
    if (!(span > 0)) return d;
    for (int p = degree; p >= 1; --p) {
        double a[2][2] = {{0, 0}, {0, 0}}, b[2] = {0, 0};
        int used = 0;
        for (const ZoneSet& z : zones) {
            std::vector<int> idx;
            for (int i : z.readings)
                if (!rejected[static_cast<std::size_t>(i)] &&
                    std::isfinite(in[static_cast<std::size_t>(i)].time_s))
                    idx.push_back(i);
            if (idx.size() < 2) continue;
            // Time in units of the span keeps the equations well conditioned.
            double mx[2] = {0, 0}, my = 0;
            for (int i : idx) {
                const double u = (in[static_cast<std::size_t>(i)].time_s - t0) / span;
                mx[0] += u;
                mx[1] += u * u;
                my += in[static_cast<std::size_t>(i)].knife_mm;
            }
            const double k = static_cast<double>(idx.size());
            for (double& m : mx) m /= k;
            my /= k;
            for (int i : idx) {
                const double u = (in[static_cast<std::size_t>(i)].time_s - t0) / span;
                const double x[2] = {u - mx[0], u * u - mx[1]};
                const double y = in[static_cast<std::size_t>(i)].knife_mm - my;
                for (int r = 0; r < p; ++r) {
                    b[r] += x[r] * y;
                    for (int c = 0; c < p; ++c) a[r][c] += x[r] * x[c];
                }
            }
            used += static_cast<int>(idx.size()) - 1;
        }
        double x[2] = {0, 0};
        if (used < p || !solve(p, a, b, x)) continue;
        d.degree = p;
        d.coef.clear();
        for (int r = 0; r < p; ++r) d.coef.push_back(x[r] / std::pow(span, r + 1));
        d.um_per_min = (d.at(t0 + span) - d.at(t0)) / span * 60.0 * 1000.0;
        return d;
    }
    return d;
}

}  // namespace

double DriftFit::at(double t_s) const {
    if (degree == 0 || !std::isfinite(t_s)) return 0;
    const double u = t_s - t0_s;
    double v = 0, pw = 1;
    for (double c : coef) {
        pw *= u;
        v += c * pw;
    }
    return v;
}

double robustMean(std::vector<double> values, double* seFactor) {
    const std::size_t n = values.size();
    if (seFactor) *seFactor = n >= 3 ? medianSeFactor(n) : 1.0;
    if (n == 0) return 0;
    if (n >= 3) return median(std::move(values));
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(n);
}

SetAnalysis analyseReadingSets(std::span<const SetReading> in, double group_mm, bool take_drift_out,
                               double min_scale_mm) {
    SetAnalysis out;
    const std::size_t n = in.size();
    out.corrected_mm.resize(n);
    // Zones: radii outwards, a group measured from its first radius so that a
    // chain of close radii does not creep.
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return in[static_cast<std::size_t>(a)].zone_mm < in[static_cast<std::size_t>(b)].zone_mm;
    });
    for (std::size_t i = 0; i < n;) {
        ZoneSet z;
        const double r0 = in[static_cast<std::size_t>(order[i])].zone_mm;
        std::size_t j = i;
        double sr = 0;
        do {
            z.readings.push_back(order[j]);
            sr += in[static_cast<std::size_t>(order[j])].zone_mm;
            ++j;
        } while (j < n && in[static_cast<std::size_t>(order[j])].zone_mm - r0 < group_mm);
        std::sort(z.readings.begin(), z.readings.end());
        z.zone_mm = sr / static_cast<double>(z.readings.size());
        out.sets = std::max(out.sets, static_cast<int>(z.readings.size()));
        out.zones.push_back(std::move(z));
        i = j;
    }

    double t0 = 0, t1 = 0;
    bool timed = false;
    for (const SetReading& r : in) {
        if (!std::isfinite(r.time_s)) continue;
        t0 = timed ? std::min(t0, r.time_s) : r.time_s;
        t1 = timed ? std::max(t1, r.time_s) : r.time_s;
        timed = true;
    }
    // Degree 2 once the zones were read three times or more as a rule.
    std::vector<int> counts;
    for (const ZoneSet& z : out.zones) counts.push_back(static_cast<int>(z.readings.size()));
    const int typical =
        counts.empty() ? 0 : static_cast<int>(median({counts.begin(), counts.end()}));
    const int degree = typical >= 3 ? 2 : 1;

    // Drift and rejection depend on each other: a drift makes a zone's
    // readings differ, a wild reading tilts the drift. Fit, trim, fit again
    // until the rejected readings stay the same.
    std::vector<char> rejected(n, 0);
    for (int pass = 0; pass < 4; ++pass) {
        if (take_drift_out && timed)
            out.drift = fitDrift(in, out.zones, rejected, degree, t0, t1 - t0);
        for (std::size_t i = 0; i < n; ++i)
            out.corrected_mm[i] = in[i].knife_mm - out.drift.at(in[i].time_s);
        // Each zone's deviations from its median, the zero of the median
        // itself left out. An even count has no reading at its median: the
        // two middle ones lie half their gap from it, far less than a
        // deviation, and would shrink the scale (four readings a zone then
        // lost one good reading in fourteen); the smaller is left out instead.
        std::vector<std::vector<double>> dev(out.zones.size());
        for (std::size_t k = 0; k < out.zones.size(); ++k) {
            std::vector<double> v;
            for (int i : out.zones[k].readings)
                v.push_back(out.corrected_mm[static_cast<std::size_t>(i)]);
            const double m = median(v);
            for (double x : v)
                if (std::fabs(x - m) > 0) dev[k].push_back(std::fabs(x - m));
            if (v.size() % 2 == 0 && dev[k].size() == v.size())
                dev[k].erase(std::min_element(dev[k].begin(), dev[k].end()));
        }
        std::vector<char> next(n, 0);
        for (std::size_t k = 0; k < out.zones.size(); ++k) {
            const ZoneSet& z = out.zones[k];
            if (z.readings.size() < 3) continue;
            std::vector<double> near;
            const std::size_t lo = k >= kScaleNeighbours ? k - kScaleNeighbours : 0;
            const std::size_t hi = std::min(out.zones.size(), k + kScaleNeighbours + 1);
            for (std::size_t j = lo; j < hi; ++j)
                near.insert(near.end(), dev[j].begin(), dev[j].end());
            const double scale = std::max(kMadToSd * median(near), min_scale_mm);
            // The worst reading first, judged against the median of the
            // others: a wild reading pulls the zone's median towards itself.
            std::vector<int> keep = z.readings;
            while (keep.size() >= 3) {
                double worst = -1;
                std::size_t at = 0;
                for (std::size_t a = 0; a < keep.size(); ++a) {
                    std::vector<double> others;
                    for (std::size_t b = 0; b < keep.size(); ++b)
                        if (b != a)
                            others.push_back(out.corrected_mm[static_cast<std::size_t>(keep[b])]);
                    const double d = std::fabs(out.corrected_mm[static_cast<std::size_t>(keep[a])] -
                                               median(others));
                    if (d > worst) {
                        worst = d;
                        at = a;
                    }
                }
                if (!(worst > kRejectMads * scale)) break;
                next[static_cast<std::size_t>(keep[at])] = 1;
                keep.erase(keep.begin() + static_cast<std::ptrdiff_t>(at));
            }
        }
        if (next == rejected && pass > 0) break;
        rejected = std::move(next);
    }

    double ss = 0;
    for (ZoneSet& z : out.zones) {
        std::vector<double> v;
        z.rejected.clear();
        for (int i : z.readings) {
            if (rejected[static_cast<std::size_t>(i)])
                z.rejected.push_back(i);
            else
                v.push_back(out.corrected_mm[static_cast<std::size_t>(i)]);
        }
        z.kept = static_cast<int>(v.size());
        double factor = 1;
        z.mean_mm = robustMean(v, &factor);
        if (z.kept >= 2) {
            const double mean = std::accumulate(v.begin(), v.end(), 0.0) / z.kept;
            double s = 0;
            for (double x : v) s += (x - mean) * (x - mean);
            ss += s;
            out.pooled_dof += z.kept - 1;
            z.sd_mm = std::sqrt(s / (z.kept - 1));
            z.se_mm = factor * z.sd_mm / std::sqrt(static_cast<double>(z.kept));
        }
    }
    if (out.pooled_dof > 0) out.pooled_sd_mm = std::sqrt(ss / out.pooled_dof);
    return out;
}
