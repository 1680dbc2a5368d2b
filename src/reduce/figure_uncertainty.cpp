/*
 * Estimates how far the reduced figures could be from the truth, given each zone's reading error.
 * Zone errors come either from repeated reading sets, where zoneErrorsFromSets feeds simulated
 * noise through the same set analysis to calibrate the errors and keep their joint patterns, or
 * from a search's standard errors via zoneErrorsFromSearch. propagateUncertainty linearises
 * reduceFigure by forward differences, then evaluates many random perturbations of the readings
 * through that linear model, giving 2.5 to 97.5 % intervals for P-V, RMS, Strehl ratio and conic,
 * a band about the curve and per-draw pass rates. linearisedUncertainty is the first-order
 * alternative. Both call reduceFigure once or twice per zone.
 */
#include "reduce/figure_uncertainty.h"

#include <algorithm>
#include <complex>
#include <limits>
#include <numbers>
#include <numeric>
#include <random>

#include "reduce/reading_sets.h"
#include "reduce/reduction.h"

namespace {

// A reading moved by this much (mm) for the derivatives: small against any
// zone's error, large against the reduction's rounding.
constexpr double kStepMm = 1e-4;
// The Strehl ratio of the draws on every eighth point of the grid.
constexpr std::size_t kStride = 8;

double percentile(std::vector<double>& v, double p) {
    if (v.empty()) return std::nan("");
    const double at = p * static_cast<double>(v.size() - 1);
    const auto i = static_cast<std::size_t>(std::floor(at));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v.end());
    const double lo = v[i];
    if (i + 1 >= v.size()) return lo;
    const double hi = *std::min_element(v.begin() + static_cast<std::ptrdiff_t>(i) + 1, v.end());
    return lo + (at - static_cast<double>(i)) * (hi - lo);
}

// The reduction's area weights: Simpson's rule in r, r dr, nothing inside
// the obstruction; on every `stride`-th point of the grid.
std::vector<double> areaWeights(const std::vector<double>& r, double ro, std::size_t stride) {
    // Takes points 0, stride, 2 stride and so on of r, with Simpson factors 1, 4, 2, ..., 4, 1
    // times r. Points inside the obstruction's radius ro get zero weight. With 401 points and
    // stride 8, K = 50, so there are 51 weights from r[0] to r[400].
    const std::size_t K = (r.size() - 1) / stride;
    std::vector<double> w(K + 1);
    for (std::size_t j = 0; j <= K; ++j) {
        const double rr = r[j * stride];
        const double simpson = (j == 0 || j == K) ? 1.0 : (j % 2 ? 4.0 : 2.0);
        w[j] = rr >= ro ? simpson * rr : 0.0;
    }
    return w;
}

// |sum w exp(i (phi + c (j / J)^2))|^2 / (sum w)^2 over the points j = 0..J
// of an even grid; the focus term walks by q^(j^2).
double strehlOf(const std::vector<std::complex<double>>& field, double total, double c) {
    // The focus phase c (j / J)^2 is advanced by complex multiplication rather than a sine and
    // cosine per point. Because (j + 1)^2 - j^2 = 2j + 1, e is multiplied by s, which starts at
    // exp(i c / J^2), and s is multiplied by exp(2 i c / J^2) at each step. The magnitudes of the
    // field are the area weights, so a flat wavefront at c = 0 gives exactly 1.
    const double J = static_cast<double>(field.size() - 1);
    const double g = 2 * c / (J * J), t = c / (J * J);
    const double gr = std::cos(g), gi = std::sin(g);
    double er = 1, ei = 0, sr = std::cos(t), si = std::sin(t), ar = 0, ai = 0;
    for (const std::complex<double>& f : field) {
        ar += f.real() * er - f.imag() * ei;
        ai += f.real() * ei + f.imag() * er;
        const double nr = er * sr - ei * si, ni = er * si + ei * sr;
        er = nr;
        ei = ni;
        const double mr = sr * gr - si * gi, mi = sr * gi + si * gr;
        sr = mr;
        si = mi;
    }
    return (ar * ar + ai * ai) / (total * total);
}

// Golden-section search for the largest Strehl ratio in [lo, hi]. Each step shrinks the bracket by
// 0.618 and reuses one of the two inner values, so it costs one strehlOf call per step. It finds
// the right peak only if the bracket holds a single one.
double goldenMax(const std::vector<std::complex<double>>& field, double total, double lo, double hi,
                 int steps, double* at = nullptr) {
    const double g = (std::sqrt(5.0) - 1) / 2;
    double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    double f1 = strehlOf(field, total, x1), f2 = strehlOf(field, total, x2);
    for (int i = 0; i < steps; ++i) {
        if (f1 >= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = strehlOf(field, total, x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = strehlOf(field, total, x2);
        }
    }
    if (at) *at = f1 >= f2 ? x1 : x2;
    return std::max(f1, f2);
}

// The weighted field exp(i phi) of a wavefront (mm of surface error) on the
// coarse grid.
void fieldOf(const std::vector<double>& err_mm, const std::vector<double>& w, double lambda_nm,
             std::vector<std::complex<double>>& field) {
    // The phase is 2 pi over lambda times the wavefront error in nm, which is twice the surface
    // error in mm times 1e6. For example, 1e-5 mm of surface is 20 nm of wavefront, which at 550
    // nm gives 0.228 rad.
    const double k = 2 * std::numbers::pi * 2e6 / lambda_nm;
    field.resize(err_mm.size());
    for (std::size_t j = 0; j < err_mm.size(); ++j) field[j] = std::polar(w[j], k * err_mm[j]);
}

// The best focus of the coarse field: a scan over the range of the phase's
// slope, then a golden section about the best step.
double bestFocus(const std::vector<std::complex<double>>& field, const std::vector<double>& err_mm,
                 const std::vector<double>& w, double total, double lambda_nm) {
    // Each neighbouring pair's phase slope in u = (j / J)^2 is the focus coefficient that would
    // cancel it, so the scan covers their range. Obstructed points are skipped, the range is
    // capped at ±2000 rad and padded by 2 pi, and a golden search then refines about the best
    // step.
    const double J = static_cast<double>(field.size() - 1);
    const double k = 2 * std::numbers::pi * 2e6 / lambda_nm;
    double lo = 0, hi = 0;
    for (std::size_t j = 0; j + 1 < field.size(); ++j) {
        if (w[j] <= 0) continue;
        const double du = ((j + 1.0) * (j + 1.0) - double(j) * double(j)) / (J * J);
        const double slope = k * (err_mm[j + 1] - err_mm[j]) / du;
        lo = std::min(lo, -slope);
        hi = std::max(hi, -slope);
    }
    lo = std::max(lo, -2000.0) - 2 * std::numbers::pi;
    hi = std::min(hi, 2000.0) + 2 * std::numbers::pi;
    // The step is at least pi / 8: a range of -30 to 30 rad gives 60 / 400 = 0.15, so pi / 8 =
    // 0.39 is used, about 153 evaluations.
    const double step = std::max(std::numbers::pi / 8, (hi - lo) / 400);
    double best = -1, bestC = 0;
    for (double c = lo; c <= hi; c += step) {
        const double s = strehlOf(field, total, c);
        if (s > best) {
            best = s;
            bestC = c;
        }
    }
    double at = bestC;
    goldenMax(field, total, bestC - step, bestC + step, 30, &at);
    return at;
}

// The reduction linearised about the nominal readings: the surface error
// (piston and focus of least RMS removed, mm) and its derivative by each
// zone's reading, the best-fit conic's derivative.
struct Linearised {
    // For each zone, the change of error_mm at every grid point per mm of that zone's reading; d_K
    // holds the conic's change per mm.
    std::vector<std::vector<double>> d_err;  // [zone][grid point]
    std::vector<double> d_K;
    bool ok = false;
};

// Forward differences: n extra reductions, each with one reading moved by kStepMm. A failed
// reduction, or a grid of another size, stops early with ok false, and callers discard the result.
Linearised linearise(const ReductionInput& in, const Reduction& nominal) {
    Linearised l;
    const std::size_t n = in.knife_mm.size();
    for (std::size_t i = 0; i < n; ++i) {
        ReductionInput moved = in;
        moved.knife_mm[i] += kStepMm;
        const Reduction r = reduceFigure(moved);
        if (!r.ok() || r.error_mm.size() != nominal.error_mm.size()) return l;
        std::vector<double> d(r.error_mm.size());
        for (std::size_t k = 0; k < d.size(); ++k)
            d[k] = (r.error_mm[k] - nominal.error_mm[k]) / kStepMm;
        l.d_err.push_back(std::move(d));
        l.d_K.push_back((r.K_fit - nominal.K_fit) / kStepMm);
    }
    l.ok = true;
    return l;
}

// A draw of the truth from a draw of the figure: the spread of the figures
// about the nominal is taken as that of the nominal about the truth, so a
// figure that noise inflates is brought back (the draws mirrored about the
// nominal).
double mirrored(double nominal, double draw) { return 2 * nominal - draw; }

}  // namespace

// The two-sided 95 % quantile of Student's t. From 1 to 10 degrees of freedom it comes from the
// table, beyond that from the expansion. For example, dof 20 gives 1.96 + 0.1186 + 0.0071 = 2.086.
double studentT975(int dof) {
    static constexpr double kSmall[] = {1.96,  12.706, 4.303, 3.182, 2.776, 2.571,
                                        2.447, 2.365,  2.306, 2.262, 2.228};
    if (dof <= 0) return 1.96;
    if (dof <= 10) return kSmall[dof];
    // Cornish-Fisher to the third term: within 0.001 from 10 degrees on.
    const double z = 1.959964, v = dof;
    return z + (z * z * z + z) / (4 * v) +
           (5 * std::pow(z, 5) + 16 * z * z * z + 3 * z) / (96 * v * v);
}

ZoneErrors zoneErrorsFromSets(std::span<const SetReading> readings, const SetAnalysis& a,
                              double group_mm, bool take_drift_out, int patterns,
                              std::uint64_t seed) {
    ZoneErrors e;
    // Without a pooled spread or any zone, e is returned as constructed, with no source set and no
    // standard errors.
    if (a.pooled_dof <= 0 || !(a.pooled_sd_mm > 0) || a.zones.empty()) return e;
    const double prior = std::min(kPriorDof, a.pooled_dof);
    const double vp = a.pooled_sd_mm * a.pooled_sd_mm;
    const std::size_t n = a.zones.size();
    std::vector<int> own;
    std::vector<double> sd(n), perReading(readings.size(), 0.0);
    double ref = 0;
    for (std::size_t z = 0; z < n; ++z) {
        const ZoneSet& zs = a.zones[z];
        const int d = std::max(0, zs.kept - 1);
        own.push_back(d);
        // Each zone's spread is shrunk toward the pooled one with prior degrees of freedom. With
        // prior 4, pooled 0.02 mm and a zone of 3 kept readings with sd 0.05 mm (d = 2), the
        // result is sqrt((4 · 0.0004 + 2 · 0.0025) / 6) = 0.033 mm.
        sd[z] = std::sqrt((prior * vp + d * zs.sd_mm * zs.sd_mm) / (prior + d));
        ref += d * sd[z] * sd[z];
        for (int i : zs.readings) perReading[static_cast<std::size_t>(i)] = sd[z];
        double factor = 1;
        // The zeros only size the sample; what is used is the factor robustMean reports for a
        // sample of kept readings, which scales this first standard error.
        robustMean(std::vector<double>(static_cast<std::size_t>(std::max(1, zs.kept)), 0.0),
                   &factor);
        e.se_mm.push_back(factor * sd[z] / std::sqrt(std::max(1, zs.kept)));
    }
    // The dof-weighted RMS of the shrunk spreads: the noise scale that is injected below, to be
    // compared with what the analysis reports back.
    ref = std::sqrt(ref / a.pooled_dof);
    std::nth_element(own.begin(), own.begin() + static_cast<std::ptrdiff_t>(own.size() / 2),
                     own.end());
    // The degrees of freedom are the prior's plus the median zone's own, capped at the pooled
    // value: own {1, 2, 2, 4, 5} with prior 4 gives 4 + 2 = 6.
    e.dof = std::min(a.pooled_dof, static_cast<int>(prior) + own[own.size() / 2]);
    e.source = ErrorSource::Sets;
    e.sets = a.sets;
    e.reading_sd_mm = a.pooled_sd_mm;

    // The default count falls as readings grow: 40 readings give 1500 patterns, while 200 give
    // 300, which is raised to 500.
    if (patterns < 0)
        patterns =
            std::clamp(60000 / std::max<int>(1, static_cast<int>(readings.size())), 500, 2000);
    // Noise alone through the same analysis.
    std::mt19937_64 rng(seed ^ 0x5e75);
    std::normal_distribution<double> normal;
    std::vector<SetReading> noise(readings.begin(), readings.end());
    std::vector<double> pattern;
    double reported = 0;
    // Each pattern replaces every reading with zero-mean noise at its zone's spread and reanalyses
    // it. Each zone's mean is then pure error, stored n per pattern. If the analysis returns
    // another zone count, e keeps the first estimates and no pattern.
    for (int p = 0; p < patterns; ++p) {
        for (std::size_t i = 0; i < noise.size(); ++i)
            noise[i].knife_mm = perReading[i] * normal(rng);
        const SetAnalysis s = analyseReadingSets(noise, group_mm, take_drift_out);
        if (s.zones.size() != n) return e;
        for (const ZoneSet& z : s.zones) pattern.push_back(z.mean_mm);
        reported += s.pooled_sd_mm;
    }
    if (patterns <= 0 || !(reported > 0)) return e;
    // c is how much the analysis overstates the injected scatter. The patterns are divided by it
    // so that their scale matches noise the analysis would report as the measured pooled spread:
    // for example, c = 1.1 shrinks every pattern by 1.1.
    const double c = reported / patterns / ref;
    std::vector<double> ss(n, 0.0);
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        pattern[k] /= c;
        ss[k % n] += pattern[k] * pattern[k];
    }
    // Each pattern holds n consecutive zone means, so k % n picks the zone. The RMS over patterns
    // replaces the first estimate.
    for (std::size_t z = 0; z < n; ++z) e.se_mm[z] = std::sqrt(ss[z] / patterns);
    e.pattern_mm = std::move(pattern);
    return e;
}

// A single zero, negative, NaN or infinite error rejects the whole list, leaving the source unset.
ZoneErrors zoneErrorsFromSearch(const std::vector<double>& se_mm) {
    ZoneErrors e;
    if (se_mm.empty()) return e;
    for (double s : se_mm)
        if (!(s > 0) || !std::isfinite(s)) return e;
    e.source = ErrorSource::Search;
    e.se_mm = se_mm;
    e.sets = 1;
    return e;
}

// The fraction of draws meeting the tolerance, or NaN without draws. At 550 nm a quarter wave
// passes draws with a P-V of at most 137.5 nm.
double FigureUncertainty::probability(Tolerance tol) const {
    if (draws <= 0) return std::nan("");
    std::size_t met = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(draws); ++i) {
        switch (tol) {
            case Tolerance::Strehl08:
                met += draw_strehl[i] >= 0.8f;
                break;
            case Tolerance::QuarterWave:
                met += draw_pv_nm[i] <= wavelength_nm / 4;
                break;
            case Tolerance::SixthWave:
                met += draw_pv_nm[i] <= wavelength_nm / 6;
                break;
            case Tolerance::EighthWave:
                met += draw_pv_nm[i] <= wavelength_nm / 8;
                break;
            case Tolerance::MilliesLacroix:
                met += draw_within[i] != 0;
                break;
        }
    }
    return static_cast<double>(met) / draws;
}

// Returns before any draw, with draws unset, unless every size matches the zones and the grid has
// at least 17 points, so that the coarse grid has three or more.
FigureUncertainty propagateUncertainty(const ReductionInput& in, const Reduction& nominal,
                                       const ZoneErrors& err, const UncertaintyOptions& opt) {
    FigureUncertainty u;
    u.source = err.source;
    u.wavelength_nm = nominal.wavelength_nm;
    const std::size_t n = nominal.zones.size();
    if (!err.known() || !nominal.ok() || err.se_mm.size() != n || in.knife_mm.size() != n ||
        opt.draws < 2 || nominal.r_mm.size() < 2 * kStride + 1)
        return u;
    const Linearised lin = linearise(in, nominal);
    if (!lin.ok) return u;

    const std::vector<double>& r = nominal.r_mm;
    const std::vector<double>& e0 = nominal.error_mm;
    // With G = 401 points, J = 50 and the coarse grid is every eighth point.
    const std::size_t G = r.size(), J = (G - 1) / kStride;
    const double ro = in.obstruction_mm / 2, lambda = nominal.wavelength_nm;
    const std::vector<double> w = areaWeights(r, ro, 1), wc = areaWeights(r, ro, kStride);
    const double m0 = std::accumulate(w.begin(), w.end(), 0.0);
    const double mc = std::accumulate(wc.begin(), wc.end(), 0.0);

    // RMS^2 of e0 + sum d_i x_i is a quadratic form in the draw x.
    std::vector<double> g(n, 0.0), Q(n * n, 0.0);
    double c0 = 0;
    // Weighted sum of squares = c0 + 2 g·x + xᵀQx, exact for the linear model on the full grid, so
    // each draw's RMS costs n² operations rather than G·n.
    for (std::size_t k = 0; k < G; ++k) c0 += w[k] * e0[k] * e0[k];
    for (std::size_t i = 0; i < n; ++i) {
        const std::vector<double>& di = lin.d_err[i];
        for (std::size_t k = 0; k < G; ++k) g[i] += w[k] * e0[k] * di[k];
        for (std::size_t j = 0; j <= i; ++j) {
            const std::vector<double>& dj = lin.d_err[j];
            double s = 0;
            for (std::size_t k = 0; k < G; ++k) s += w[k] * di[k] * dj[k];
            Q[i * n + j] = Q[j * n + i] = s;
        }
    }
    // The coarse grid, zone-major per point for the draws.
    std::vector<double> e0c(J + 1), dc((J + 1) * n);
    // dc is laid out [point][zone], so one point's derivatives are contiguous for the inner loop
    // of the draws.
    for (std::size_t j = 0; j <= J; ++j) {
        e0c[j] = e0[j * kStride];
        for (std::size_t i = 0; i < n; ++i) dc[j * n + i] = lin.d_err[i][j * kStride];
    }
    std::vector<std::complex<double>> field;
    fieldOf(e0c, wc, lambda, field);
    const double focus0 = bestFocus(field, e0c, wc, mc, lambda);
    const double strehlCoarse0 = goldenMax(field, mc, focus0 - 0.5, focus0 + 0.5, 20);
    // The coarse grid's Strehl ratio differs from the full reduction's. Their difference is added
    // to every draw's, so a nominal of 0.92 against a coarse 0.90 lifts each draw by 0.02.
    const double strehlOffset = nominal.strehl_exact - strehlCoarse0;

    // The deviations of the zones against their tolerances (Millies-Lacroix).
    std::vector<double> dev(n), tol(n);
    for (std::size_t i = 0; i < n; ++i) {
        dev[i] = nominal.zones[i].deviation_mm;
        tol[i] = nominal.zones[i].tolerance_mm;
    }

    // Patterns of another number of zones are not this input's.
    const bool patterned = !err.pattern_mm.empty() && err.pattern_mm.size() % n == 0;
    std::mt19937_64 rng(opt.seed);
    std::normal_distribution<double> normal;
    std::chi_squared_distribution<double> chi2(err.dof > 0 ? err.dof : 1);
    const auto N = static_cast<std::size_t>(opt.draws);
    std::vector<double> pv(N), rms(N), strehl(N), K(N);
    u.draw_within.resize(N);
    const std::size_t bandStep = 2, B = J / bandStep + 1;
    std::vector<float> band(N * B);
    std::vector<double> x(n), ec(J + 1);
    for (std::size_t d = 0; d < N; ++d) {
        // sqrt(dof / chi²) draws the uncertainty of the spread itself, so each draw follows
        // Student's t with err.dof degrees of freedom; without degrees of freedom the scale is 1.
        const double scale = err.dof > 0 ? std::sqrt(err.dof / chi2(rng)) : 1.0;
        if (!patterned) {
            for (std::size_t i = 0; i < n; ++i) x[i] = err.se_mm[i] * scale * normal(rng);
        } else {
            // Draws cycle through the stored patterns, each with a fresh scale: with 1500
            // patterns, draws 1500 to 1999 reuse patterns 0 to 499.
            const std::size_t at = (d % (err.pattern_mm.size() / n)) * n;
            for (std::size_t i = 0; i < n; ++i) x[i] = err.pattern_mm[at + i] * scale;
        }
        // P-V: the extremes on the coarse grid, then on the full grid about them.
        std::size_t hiJ = 0, loJ = 0;
        bool first = true;
        for (std::size_t j = 0; j <= J; ++j) {
            double v = e0c[j];
            const double* row = &dc[j * n];
            for (std::size_t i = 0; i < n; ++i) v += row[i] * x[i];
            ec[j] = v;
            if (wc[j] <= 0) continue;
            // The first unobstructed point seeds both extremes; obstructed points never become
            // one.
            if (first || v > ec[hiJ]) hiJ = j;
            if (first || v < ec[loJ]) loJ = j;
            first = false;
        }
        auto fine = [&](std::size_t k) {
            double v = e0[k];
            for (std::size_t i = 0; i < n; ++i) v += lin.d_err[i][k] * x[i];
            return v;
        };
        auto extreme = [&](std::size_t j, double sign) {
            double best = sign * ec[j];
            // Refines on the full grid within kStride - 1 points of a coarse extreme: hiJ = 10
            // searches k = 73 to 87.
            const std::size_t from = j > 0 ? j * kStride - kStride + 1 : 0;
            const std::size_t to = std::min(G - 1, j * kStride + kStride - 1);
            for (std::size_t k = from; k <= to; ++k)
                if (w[k] > 0) best = std::max(best, sign * fine(k));
            return sign * best;
        };
        // mm of surface times 2e6 gives nm of wavefront.
        pv[d] = 2e6 * (extreme(hiJ, 1) - extreme(loJ, -1));
        double q = c0;
        for (std::size_t i = 0; i < n; ++i) {
            q += 2 * g[i] * x[i];
            double s = 0;
            for (std::size_t j = 0; j < n; ++j) s += Q[i * n + j] * x[j];
            q += x[i] * s;
        }
        rms[d] = 2e6 * std::sqrt(std::max(0.0, q) / m0);
        fieldOf(ec, wc, lambda, field);
        // Only ±pi/2 about the nominal's best focus is searched, in 10 steps, assuming a draw's
        // focus moves little from the nominal's.
        strehl[d] = std::clamp(
            goldenMax(field, mc, focus0 - std::numbers::pi / 2, focus0 + std::numbers::pi / 2, 10) +
                strehlOffset,
            0.0, 1.0);
        double k = nominal.K_fit;
        for (std::size_t i = 0; i < n; ++i) k += lin.d_K[i] * x[i];
        K[d] = k;
        // Millies-Lacroix: one shift c with |dev_i + x_i - c| <= tol_i for all i.
        double lo = -std::numeric_limits<double>::infinity(), hi = -lo;
        // Each zone allows shifts in [dev + x - tol, dev + x + tol]; a common shift exists when
        // the intersection is not empty. Zones with infinite tolerance are skipped, and if all
        // are, the draw passes.
        for (std::size_t i = 0; i < n; ++i) {
            if (!std::isfinite(tol[i])) continue;
            lo = std::max(lo, dev[i] + x[i] - tol[i]);
            hi = std::min(hi, dev[i] + x[i] + tol[i]);
        }
        u.draw_within[d] = lo <= hi;
        // Every second coarse point, as the draw's change from the nominal in nm of wavefront: J =
        // 50 gives 26 points.
        for (std::size_t b = 0; b < B; ++b)
            band[d * B + b] = static_cast<float>(2e6 * (ec[b * bandStep] - e0c[b * bandStep]));
    }

    // Works on a copy, so the draws stay intact for the next interval. Draws are optionally
    // mirrored, then clamped, then reduced to their 2.5 and 97.5 % points.
    auto interval = [&](std::vector<double> v, double nom, double floor, double ceil, bool mirror) {
        for (double& a : v) a = std::clamp(mirror ? mirrored(nom, a) : a, floor, ceil);
        Interval iv;
        iv.lo = percentile(v, 0.025);
        iv.hi = percentile(v, 0.975);
        return iv;
    };
    const double inf = std::numeric_limits<double>::infinity();
    u.pv_nm = interval(pv, nominal.pv_nm, 0, inf, opt.mirrored);
    if (opt.mirrored) {
        // Where noise makes most of the P-V, the mirrored draws correct too
        // little and the plain ones too much: the interval takes both.
        const Interval plain = interval(pv, nominal.pv_nm, 0, inf, false);
        u.pv_nm.lo = std::min(u.pv_nm.lo, plain.lo);
        u.pv_nm.hi = std::max(u.pv_nm.hi, plain.hi);
    }
    u.rms_nm = interval(rms, nominal.rms_nm, 0, inf, false);
    u.strehl = interval(strehl, nominal.strehl_exact, 0, 1, false);
    // The conic is mirrored when the option asks; RMS and Strehl ratio never are.
    u.K = interval(K, nominal.K_fit, -inf, inf, opt.mirrored);
    u.draw_pv_nm.resize(N);
    u.draw_strehl.resize(N);
    for (std::size_t d = 0; d < N; ++d) {
        // The stored P-V draws are mirrored like the interval, so probability judges the same
        // draws.
        const double p = opt.mirrored ? mirrored(nominal.pv_nm, pv[d]) : pv[d];
        const double s = strehl[d];
        u.draw_pv_nm[d] = static_cast<float>(std::max(0.0, p));
        u.draw_strehl[d] = static_cast<float>(std::clamp(s, 0.0, 1.0));
    }
    // The band about the curve: the spread of the draws at each point.
    std::vector<double> col(N);
    for (std::size_t b = 0; b < B; ++b) {
        const std::size_t k = b * bandStep * kStride;
        for (std::size_t d = 0; d < N; ++d) col[d] = band[d * B + b];
        // The band is centred on the nominal wavefront at the same full-grid point, b · 16.
        const double w0 = nominal.wavefront_nm[k];
        u.band_r_mm.push_back(r[k]);
        u.band_lo_nm.push_back(w0 + percentile(col, 0.025));
        u.band_hi_nm.push_back(w0 + percentile(col, 0.975));
    }
    const double t = studentT975(err.dof);
    // Half-widths at the zones: t = 2.086 for 20 degrees of freedom and se 0.01 mm gives ±0.021
    // mm.
    for (double s : err.se_mm) u.zone_half_mm.push_back(t * s);
    u.draws = opt.draws;
    return u;
}

LinearisedUncertainty linearisedUncertainty(const ReductionInput& in, const Reduction& nominal,
                                            const ZoneErrors& err) {
    LinearisedUncertainty l;
    const std::size_t n = in.knife_mm.size();
    if (!err.known() || !nominal.ok() || err.se_mm.size() != n) return l;
    double vpv = 0, vrms = 0, vs = 0, vk = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Central differences on the whole reduction.
        ReductionInput up = in, down = in;
        up.knife_mm[i] += kStepMm;
        down.knife_mm[i] -= kStepMm;
        const Reduction a = reduceFigure(up), b = reduceFigure(down);
        if (!a.ok() || !b.ok()) return l;
        // With central differences the derivative is (a - b) / 2h, so each zone adds (a - b)² se²
        // / 4h² to the variance, treating the zones' errors as independent.
        const double s2 = err.se_mm[i] * err.se_mm[i] / (4 * kStepMm * kStepMm);
        vpv += (a.pv_nm - b.pv_nm) * (a.pv_nm - b.pv_nm) * s2;
        vrms += (a.rms_nm - b.rms_nm) * (a.rms_nm - b.rms_nm) * s2;
        vs += (a.strehl_exact - b.strehl_exact) * (a.strehl_exact - b.strehl_exact) * s2;
        vk += (a.K_fit - b.K_fit) * (a.K_fit - b.K_fit) * s2;
    }
    l.pv_sd_nm = std::sqrt(vpv);
    l.rms_sd_nm = std::sqrt(vrms);
    l.strehl_sd = std::sqrt(vs);
    l.K_sd = std::sqrt(vk);
    const double t = studentT975(err.dof);
    // The intervals are symmetric, ±t sd about the nominal figures.
    auto iv = [t](double v, double sd) { return Interval{v - t * sd, v + t * sd}; };
    l.pv_nm = iv(nominal.pv_nm, l.pv_sd_nm);
    l.rms_nm = iv(nominal.rms_nm, l.rms_sd_nm);
    l.strehl = iv(nominal.strehl_exact, l.strehl_sd);
    l.K = iv(nominal.K_fit, l.K_sd);
    l.ok = true;
    return l;
}
