/*
 * Finds where a zone's brightness difference crosses zero against knife Y. FitNull rejects short
 * or one-sided sets, fits a least-squares line through fitLine and demands a falling slope with a
 * large t ratio. From six readings on it also tries a cubic centred on the readings' middle,
 * keeping it only when the F test against the line passes and cubicZero finds a falling root in
 * range. The result is finally checked against the readings' span. Median combines crossings from
 * several sets.
 */
#include "fit/null_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "reduce/polyfit.h"

namespace fit {

namespace {

// Intervals the bracket is cut into when the cubic's zeros are looked for:
// a cubic has at most three, far fewer than this.
constexpr int kRootScan = 32;

// The straight-line fit of diff against y; every field stays zero when the y values do not vary.
struct Line {
    double slope = 0.0;
    double y0 = 0.0;  // where it crosses zero (slope != 0)
    double rss = 0.0;
    double slopeT = 0.0;
};

// Ordinary least squares about the means; FitNull calls it only with at least three readings, so n
// - 2 below stays positive.
Line fitLine(std::span<const NullReading> r) {
    const double n = static_cast<double>(r.size());
    double my = 0.0, md = 0.0;
    for (const NullReading& p : r) {
        my += p.y;
        md += p.diff;
    }
    my /= n;
    md /= n;
    double sxx = 0.0, sxd = 0.0;
    for (const NullReading& p : r) {
        sxx += (p.y - my) * (p.y - my);
        sxd += (p.y - my) * (p.diff - md);
    }
    Line l;
    // All y equal: no slope can be fitted, and the zero slope then fails FitNull's falling-slope
    // test.
    if (sxx <= 0.0) return l;
    l.slope = sxd / sxx;
    const double intercept = md - l.slope * my;
    for (const NullReading& p : r) {
        const double e = p.diff - (intercept + l.slope * p.y);
        l.rss += e * e;
    }
    // y0 solves intercept + slope·y = 0; means y = 2.0 and diff = 0.3 with slope -0.5 give y0 =
    // 2.0 + 0.6 = 2.6.
    if (l.slope != 0.0) l.y0 = my - md / l.slope;
    const double se = std::sqrt(l.rss / (n - 2.0) / sxx);
    // A perfect fit gives se 0, so any nonzero slope then counts as infinitely significant.
    l.slopeT = se > 0.0 ? std::fabs(l.slope) / se
                        : (l.slope != 0.0 ? std::numeric_limits<double>::infinity() : 0.0);
    return l;
}

// The cubic's falling zero in [lo, hi] nearest `near`, if any.
bool cubicZero(const std::vector<double>& p, double lo, double hi, double near, double& out) {
    // Scans the bracket in kRootScan equal steps for sign changes and bisects each one; only roots
    // where the derivative is negative are kept, and on equal distance to `near` the first stays.
    bool found = false;
    double best = 0.0;
    double a = lo;
    double fa = polyEval(p, a);
    for (int i = 1; i <= kRootScan; ++i) {
        const double b = lo + (hi - lo) * i / kRootScan;
        const double fb = polyEval(p, b);
        // An exact zero at either end of a step counts too; a zero on an inner grid point is seen
        // from both neighbouring steps but yields the same z.
        if (fa == 0.0 || (fa > 0.0) != (fb > 0.0) || fb == 0.0) {
            double x0 = a, x1 = b, f0 = fa;
            if (fa == 0.0) {
                x1 = a;
            } else if (fb == 0.0) {
                x0 = b;
            } else {
                // Bisection stops after 60 halvings or once the width drops to 1e-12.
                for (int k = 0; k < 60 && x1 - x0 > 1e-12; ++k) {
                    const double mid = 0.5 * (x0 + x1);
                    const double fm = polyEval(p, mid);
                    // f0 follows the left end's sign so the root stays between x0 and x1.
                    if ((fm > 0.0) == (f0 > 0.0)) {
                        x0 = mid;
                        f0 = fm;
                    } else {
                        x1 = mid;
                    }
                }
            }
            const double z = 0.5 * (x0 + x1);
            if (polyDerivative(p, z) < 0.0 &&
                (!found || std::fabs(z - near) < std::fabs(best - near))) {
                best = z;
                found = true;
            }
        }
        a = b;
        fa = fb;
    }
    // out is left unchanged when no falling root exists.
    if (found) out = best;
    return found;
}

}  // namespace

// The upper tail of F(2, v) is (1 + 2x/v)^(-v/2), solved here for x; level 0.01 and v = 2 give
// 1·(100 - 1) = 99.
double FCritical2(double level, double v) { return v / 2.0 * (std::pow(level, -2.0 / v) - 1.0); }

NullFit FitNull(std::span<const NullReading> readings) {
    NullFit out;
    const std::size_t n = readings.size();
    if (n < static_cast<std::size_t>(kMinNullReadings)) return out;

    const bool allAbove = std::all_of(readings.begin(), readings.end(),
                                      [](const NullReading& r) { return r.diff > 0.0; });
    const bool allBelow = std::all_of(readings.begin(), readings.end(),
                                      [](const NullReading& r) { return r.diff < 0.0; });
    const Line line = fitLine(readings);
    out.slope = line.slope;
    out.slopeT = line.slopeT;
    // This comes before the slope test, so a one-sided set is reported as such even when its slope
    // is weak.
    if (allAbove || allBelow) {
        // The line still tells how far off the null lies.
        out.y0 = line.y0;
        out.status = NullFitStatus::NoCrossing;
        out.side = allAbove ? NullSide::Above : NullSide::Below;
        return out;
    }
    // The negated comparisons make a NaN slope or t fail as well.
    if (!(line.slope < 0.0) || !(line.slopeT >= kMinSlopeT)) {
        out.status = NullFitStatus::SlopeTooSmall;
        return out;
    }
    double lo = readings[0].y, hi = readings[0].y;
    for (const NullReading& r : readings) {
        lo = std::min(lo, r.y);
        hi = std::max(hi, r.y);
    }
    out.y0 = line.y0;

    if (n >= static_cast<std::size_t>(kMinCubicReadings)) {
        // Fitted about the readings' middle: knife Y of a few millimetres in
        // powers up to 3 would drown the bracket's hundredths.
        const double mid = 0.5 * (lo + hi);
        std::vector<double> y, d;
        y.reserve(n);
        d.reserve(n);
        for (const NullReading& r : readings) {
            y.push_back(r.y - mid);
            d.push_back(r.diff);
        }
        // Without a cubic, the line's crossing stands.
        if (const auto cubic = polyFit(y, d, 3)) {
            double rss = 0.0;
            for (std::size_t i = 0; i < n; ++i) {
                const double e = d[i] - polyEval(*cubic, y[i]);
                rss += e * e;
            }
            // v counts the cubic's residual degrees of freedom; n >= 6 gives v >= 2.
            const double v = static_cast<double>(n) - 4.0;
            // Clamped at zero because rounding can leave the cubic's rss slightly above the
            // line's.
            const double gain = std::max(0.0, line.rss - rss);
            if (rss > 0.0)
                out.f = gain / 2.0 / (rss / v);
            else
                out.f = gain > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
            double z = 0.0;
            // The search runs in centred coordinates, so the bounds and the line's crossing are
            // shifted by mid, and the root is shifted back.
            if (out.f > FCritical2(kCubicLevel, v) &&
                cubicZero(*cubic, lo - mid, hi - mid, line.y0 - mid, z)) {
                out.model = NullModel::Cubic;
                out.y0 = z + mid;
            }
        }
    }

    // Whichever model gave y0, it must lie inside the readings: readings from 1.90 to 2.10 with y0
    // = 2.15 give NoCrossing, Above.
    if (out.y0 < lo || out.y0 > hi) {
        out.status = NullFitStatus::NoCrossing;
        out.side = out.y0 > hi ? NullSide::Above : NullSide::Below;
        return out;
    }
    out.status = NullFitStatus::Crossing;
    return out;
}

// Takes a copy because nth_element reorders; afterwards nothing before mid is larger, so their
// maximum is the lower middle value: {4, 1, 3, 2} gives upper 3, lower 2, and 2.5.
double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const std::size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid),
                     values.end());
    const double upper = values[mid];
    if (values.size() % 2 == 1) return upper;
    const double lower =
        *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid));
    return 0.5 * (lower + upper);
}

}  // namespace fit
