#include "reduce/reduction.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

#include "reduce/polyfit.h"

namespace {

using Kind = ReductionError::Kind;

// Integration steps from the centre to the edge. RK4 with 2000 steps keeps
// the integration error of a 600 mm f/3 mirror far below 0.01 nm.
constexpr int kSteps = 2000;

Reduction failed(Kind kind, int zone = -1, double value = 0) {
    Reduction r;
    r.error = {kind, zone, value};
    return r;
}

// The readings as a function of s = r^2: a cubic spline through the zones,
// and beyond the first and the last zone the least-squares polynomial in s,
// shifted to meet the end zone's reading. The spline's end slopes are the
// polynomial's there, so the join is smooth, and readings that are a
// polynomial of degree up to 3 in s come back exactly.
class ReadingCurve {
public:
    ReadingCurve(std::vector<double> s, std::vector<double> y, std::vector<double> poly)
        : s_(std::move(s)), y_(std::move(y)), p_(std::move(poly)) {
        const std::size_t n = s_.size();
        m_.assign(n, 0.0);
        const double d0 = polyDerivative(p_, s_.front());
        const double dn = polyDerivative(p_, s_.back());
        // Tridiagonal system of the clamped spline's second derivatives.
        std::vector<double> sub(n), diag(n), sup(n), rhs(n);
        for (std::size_t i = 0; i < n; ++i) {
            if (i == 0) {
                const double h = s_[1] - s_[0];
                diag[i] = 2 * h;
                sup[i] = h;
                rhs[i] = 6 * ((y_[1] - y_[0]) / h - d0);
            } else if (i == n - 1) {
                const double h = s_[i] - s_[i - 1];
                sub[i] = h;
                diag[i] = 2 * h;
                rhs[i] = 6 * (dn - (y_[i] - y_[i - 1]) / h);
            } else {
                const double h0 = s_[i] - s_[i - 1], h1 = s_[i + 1] - s_[i];
                sub[i] = h0;
                diag[i] = 2 * (h0 + h1);
                sup[i] = h1;
                rhs[i] = 6 * ((y_[i + 1] - y_[i]) / h1 - (y_[i] - y_[i - 1]) / h0);
            }
        }
        for (std::size_t i = 1; i < n; ++i) {
            const double w = sub[i] / diag[i - 1];
            diag[i] -= w * sup[i - 1];
            rhs[i] -= w * rhs[i - 1];
        }
        m_[n - 1] = rhs[n - 1] / diag[n - 1];
        for (std::size_t i = n - 1; i-- > 0;) m_[i] = (rhs[i] - sup[i] * m_[i + 1]) / diag[i];
    }

    // Reading at s; calls with s increasing walk the knots once.
    double at(double s) {
        if (s <= s_.front()) return y_.front() + polyEval(p_, s) - polyEval(p_, s_.front());
        if (s >= s_.back()) return y_.back() + polyEval(p_, s) - polyEval(p_, s_.back());
        if (s < s_[k_]) k_ = 0;
        while (s > s_[k_ + 1]) ++k_;
        const double h = s_[k_ + 1] - s_[k_];
        const double a = (s_[k_ + 1] - s) / h, b = (s - s_[k_]) / h;
        return a * y_[k_] + b * y_[k_ + 1] +
               ((a * a * a - a) * m_[k_] + (b * b * b - b) * m_[k_ + 1]) * h * h / 6.0;
    }

private:
    std::vector<double> s_, y_, p_, m_;
    std::size_t k_ = 0;
};

// The c that minimises max |d_i - c| / t_i: the function is convex and
// piecewise linear in c, so a golden-section search over the span of the d_i
// finds it to far below a nanometre.
double minimaxShift(const std::vector<double>& d, const std::vector<double>& t) {
    auto worst = [&](double c) {
        double w = 0;
        for (std::size_t i = 0; i < d.size(); ++i) {
            if (std::isfinite(t[i])) w = std::max(w, std::fabs(d[i] - c) / t[i]);
        }
        return w;
    };
    double lo = *std::min_element(d.begin(), d.end());
    double hi = *std::max_element(d.begin(), d.end());
    const double g = (std::sqrt(5.0) - 1) / 2;
    double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    double f1 = worst(x1), f2 = worst(x2);
    for (int i = 0; i < 100 && hi - lo > 1e-12; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = worst(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = worst(x2);
        }
    }
    return (lo + hi) / 2;
}

// The zone whose radius is nearest r.
int nearestZone(const std::vector<double>& zone_mm, double r) {
    int best = -1;
    for (std::size_t i = 0; i < zone_mm.size(); ++i) {
        if (best < 0 ||
            std::fabs(zone_mm[i] - r) < std::fabs(zone_mm[static_cast<std::size_t>(best)] - r))
            best = static_cast<int>(i);
    }
    return best;
}

// The weighted sums of a straight-line fit of y against r^2: the weights'
// moments m0, m1, m2 in r^2 and those of y, e0 and e1.
struct MomentsInR2 {
    double m0 = 0, m1 = 0, m2 = 0, e0 = 0, e1 = 0;
};

MomentsInR2 momentsInR2(const std::vector<double>& r, const std::vector<double>& y,
                        const std::vector<double>& w) {
    MomentsInR2 m;
    for (std::size_t i = 0; i < r.size(); ++i) {
        const double rr = r[i] * r[i];
        m.m0 += w[i];
        m.m1 += w[i] * rr;
        m.m2 += w[i] * rr * rr;
        m.e0 += w[i] * y[i];
        m.e1 += w[i] * y[i] * rr;
    }
    return m;
}

// Piston and focus of best fit to err under the weights, and what is left:
// the wavefront's P-V and RMS in nm and where its extremes lie.
struct Fit {
    double piston = 0, focus = 0;
    double pv_nm = 0, rms_nm = 0;
    double hi_nm = 0, lo_nm = 0, hi_at = 0, lo_at = 0;
};

Fit fitFocus(const std::vector<double>& r, const std::vector<double>& err,
             const std::vector<double>& w) {
    const auto [m0, m1, m2, e0, e1] = momentsInR2(r, err, w);
    Fit f;
    const double det = m0 * m2 - m1 * m1;
    if (!(m0 > 0)) return f;
    if (std::fabs(det) > 1e-12 * m2 * m0) {
        f.piston = (e0 * m2 - e1 * m1) / det;
        f.focus = (m0 * e1 - m1 * e0) / det;
    } else {
        f.piston = e0 / m0;  // a span too narrow to tell focus from piston
    }
    bool first = true;
    double sq = 0;
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (w[i] <= 0) continue;
        const double v = 2e6 * (err[i] - f.piston - f.focus * r[i] * r[i]);
        if (first || v > f.hi_nm) {
            f.hi_nm = v;
            f.hi_at = r[i];
        }
        if (first || v < f.lo_nm) {
            f.lo_nm = v;
            f.lo_at = r[i];
        }
        first = false;
        sq += w[i] * v * v;
    }
    f.pv_nm = f.hi_nm - f.lo_nm;
    f.rms_nm = std::sqrt(sq / m0);
    return f;
}

// |sum w exp(i (phi + c u))|^2 / (sum w)^2 with u = (r / a)^2 over every
// `stride`-th grid point: u is k^2 / K^2 on the even grid, so the focus term
// walks by q^(k^2), two products a point.
double strehlAt(const std::vector<std::complex<double>>& field, const std::vector<double>& w,
                double c, std::size_t stride = 1) {
    // Products written out: std::complex's operator* checks for infinities
    // and is several times slower.
    const double K = static_cast<double>(field.size() - 1), s = static_cast<double>(stride);
    const double g = 2 * s * s * c / (K * K), t = s * s * c / (K * K);
    const double gr = std::cos(g), gi = std::sin(g);
    double er = 1, ei = 0, sr = std::cos(t), si = std::sin(t), ar = 0, ai = 0, total = 0;
    for (std::size_t k = 0; k < field.size(); k += stride) {
        const double fr = w[k] * field[k].real(), fi = w[k] * field[k].imag();
        ar += fr * er - fi * ei;
        ai += fr * ei + fi * er;
        total += w[k];
        // q^((k + s)^2) = q^(k^2) q^(2 k s + s^2)
        const double nr = er * sr - ei * si, ni = er * si + ei * sr;
        er = nr;
        ei = ni;
        const double mr = sr * gr - si * gi, mi = sr * gi + si * gr;
        sr = mr;
        si = mi;
    }
    return (ar * ar + ai * ai) / (total * total);
}

// The Strehl ratio as the pupil integral at the focus that makes it largest.
// The best focus flattens the phase somewhere, so its term c u has a slope c
// within the range of -dphi/du over the pupil: a scan of that range (and a
// wave beyond) on every eighth point, then a golden section on all of them.
double exactStrehl(const std::vector<double>& r, const std::vector<double>& wavefront_nm,
                   const std::vector<double>& w, double lambda_nm) {
    const std::size_t n = r.size();
    std::vector<std::complex<double>> field(n);
    const double twoPi = 2 * std::numbers::pi, a = r.back();
    double lo = 0, hi = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double phi = twoPi * wavefront_nm[k] / lambda_nm;
        field[k] = std::polar(1.0, phi);
        if (k + 4 < n && w[k] > 0) {
            const double du = (r[k + 4] * r[k + 4] - r[k] * r[k]) / (a * a);
            const double slope = (twoPi * wavefront_nm[k + 4] / lambda_nm - phi) / du;
            lo = std::min(lo, -slope);
            hi = std::max(hi, -slope);
        }
    }
    lo = std::max(lo, -2000.0) - twoPi;
    hi = std::min(hi, 2000.0) + twoPi;
    // At most 400 steps: a phase that needs finer ones is many waves out and
    // its Strehl ratio near nought wherever the focus.
    const double step = std::max(std::numbers::pi / 8, (hi - lo) / 400);
    double bestC = 0, best = strehlAt(field, w, 0, 8);
    for (double c = lo; c <= hi; c += step) {
        const double s = strehlAt(field, w, c, 8);
        if (s > best) {
            best = s;
            bestC = c;
        }
    }
    double x0 = bestC - step, x3 = bestC + step;
    const double g = (std::sqrt(5.0) - 1) / 2;
    double x1 = x3 - g * (x3 - x0), x2 = x0 + g * (x3 - x0);
    double f1 = strehlAt(field, w, x1), f2 = strehlAt(field, w, x2);
    for (int i = 0; i < 25; ++i) {
        if (f1 >= f2) {
            x3 = x2;
            x2 = x1;
            f2 = f1;
            x1 = x3 - g * (x3 - x0);
            f1 = strehlAt(field, w, x1);
        } else {
            x0 = x1;
            x1 = x2;
            f1 = f2;
            x2 = x0 + g * (x3 - x0);
            f2 = strehlAt(field, w, x2);
        }
    }
    return std::min(1.0, std::max({strehlAt(field, w, bestC), f1, f2}));
}

// Radius of the sphere r^2 / (Rs + sqrt(Rs^2 - r^2)) + c0 that fits the
// surface best under the weights: Gauss-Newton from the paraxial fit.
double bestSphere(const std::vector<double>& r, const std::vector<double>& z,
                  const std::vector<double>& w) {
    const auto [m0, m1, m2, e0, e1] = momentsInR2(r, z, w);
    double Rs = (m0 * m2 - m1 * m1) / (2 * (m0 * e1 - m1 * e0));
    for (int it = 0; it < 8 && std::isfinite(Rs); ++it) {
        // Residual z - c0 - S(Rs) and its slope dS/dRs = -S / sqrt(Rs^2 - r^2).
        double a00 = 0, a01 = 0, a11 = 0, b0 = 0, b1 = 0;
        for (std::size_t i = 0; i < r.size(); ++i) {
            const double q = Rs * Rs - r[i] * r[i];
            if (!(q > 0)) return Rs;
            const double S = r[i] * r[i] / (Rs + std::sqrt(q)), dS = -S / std::sqrt(q);
            const double res = z[i] - S;
            a00 += w[i];
            a01 += w[i] * dS;
            a11 += w[i] * dS * dS;
            b0 += w[i] * res;
            b1 += w[i] * res * dS;
        }
        const double det = a00 * a11 - a01 * a01;
        if (!(std::fabs(det) > 0)) break;
        const double dR = (a00 * b1 - a01 * b0) / det;
        Rs += dR;
        if (std::fabs(dR) < 1e-9) break;
    }
    return Rs;
}

// Bands where the wavefront stands within a quarter of its P-V of its
// highest point, the highest band first.
std::vector<Reduction::Band> highBands(const std::vector<double>& r,
                                       const std::vector<double>& wavefront_nm,
                                       const std::vector<double>& w, const Fit& fit) {
    std::vector<Reduction::Band> bands;
    const double level = fit.hi_nm - fit.pv_nm / 4;
    for (std::size_t k = 0; k < r.size(); ++k) {
        const bool high = w[k] > 0 && wavefront_nm[k] >= level;
        if (!high) continue;
        if (bands.empty() || bands.back().to_mm < r[k - (k > 0 ? 1 : 0)])
            bands.push_back({r[k], r[k], wavefront_nm[k] / 2});
        Reduction::Band& b = bands.back();
        b.to_mm = r[k];
        b.peak_nm = std::max(b.peak_nm, wavefront_nm[k] / 2);
    }
    std::stable_sort(bands.begin(), bands.end(),
                     [](const auto& x, const auto& y) { return x.peak_nm > y.peak_nm; });
    return bands;
}

}  // namespace

double conicSag(double r, double R, double e) {
    const double q = R * R - (1.0 - e) * r * r;
    if (!(q >= 0)) return std::nan("");
    return r * r / (R + std::sqrt(q));
}

// Tolerance of a zone: Couder's criterion in the form A. Millies-Lacroix gave
// it for Foucault readings (Sky & Telescope, February 1976; Couder's criterion
// as J. Texereau presents it in "How to Make a Telescope"): the rays of a zone
// must meet the focal plane within the radius of the Airy disc, 1.22 lambda F / D,
// which Couder took as the zonal form of Rayleigh's quarter-wave limit. A
// moving-source reading off by d at zone r tilts the zone by r d / R^2, which
// moves its rays at the focus (F = R / 2) by r d / R, so
//   |d| <= 1.22 lambda F / D * R / r = 0.61 lambda R^2 / (D r).
// (With a fixed source the readings double and so does the tolerance.) Put
// another way, it is the slope error that builds up a quarter wave of
// wavefront over about a fifth of the diameter.
double zoneTolerance(double r_mm, double R_mm, double aperture_mm, double wavelength_nm) {
    const double lambda_mm = wavelength_nm * 1e-6;
    if (r_mm <= 0) return std::numeric_limits<double>::infinity();
    return 0.61 * lambda_mm * R_mm * R_mm / (aperture_mm * r_mm);
}

double zoneMergeTolerance(double aperture_mm, std::size_t readings) {
    if (readings == 0 || !(aperture_mm > 0)) return 0;
    return aperture_mm / (32.0 * static_cast<double>(readings));
}

void mergeCloseZones(ReductionInput& in, std::vector<int>* lines) {
    struct Reading {
        double r, y, se;
        int line;
    };
    for (std::size_t i = 0; i < in.zone_mm.size() && i < in.knife_mm.size(); ++i) {
        // Left as it is for the reduction to name.
        if (!std::isfinite(in.zone_mm[i]) || !std::isfinite(in.knife_mm[i])) return;
    }
    const bool withSe = !in.knife_se_mm.empty() && in.knife_se_mm.size() == in.knife_mm.size();
    std::vector<Reading> z;
    for (std::size_t i = 0; i < in.zone_mm.size() && i < in.knife_mm.size(); ++i)
        z.push_back({in.zone_mm[i], in.knife_mm[i], withSe ? in.knife_se_mm[i] : 0.0,
                     lines && i < lines->size() ? (*lines)[i] : 0});
    std::stable_sort(z.begin(), z.end(),
                     [](const Reading& a, const Reading& b) { return a.r < b.r; });
    const double tol = zoneMergeTolerance(in.aperture_mm, z.size());
    in.readings = static_cast<int>(z.size());
    in.merge_tolerance_mm = tol;
    in.zone_mm.clear();
    in.knife_mm.clear();
    in.knife_se_mm.clear();
    if (lines) lines->clear();
    for (std::size_t i = 0; i < z.size();) {
        std::size_t j = i;
        double sr = 0, sy = 0, sv = 0;
        // Measured from the group's first radius: a chain of close zones does
        // not creep outwards.
        while (j < z.size() && z[j].r - z[i].r < tol) {
            sr += z[j].r;
            sy += z[j].y;
            sv += z[j].se * z[j].se;
            ++j;
        }
        if (j == i) {  // tolerance 0: an aperture the reduction refuses
            sr = z[i].r;
            sy = z[i].y;
            sv = z[i].se * z[i].se;
            j = i + 1;
        }
        const double k = static_cast<double>(j - i);
        in.zone_mm.push_back(sr / k);
        in.knife_mm.push_back(sy / k);
        if (withSe) in.knife_se_mm.push_back(std::sqrt(sv) / k);
        if (lines) lines->push_back(z[i].line);
        i = j;
    }
}

Reduction reduceFigure(const ReductionInput& in) {
    const double D = in.aperture_mm, a = D / 2, R = 2 * in.fl_mm, lambda = in.wavelength_nm;
    if (!(D > 0) || !(in.fl_mm > 0) || !std::isfinite(D) || !std::isfinite(in.fl_mm))
        return failed(Kind::BadGeometry);
    // Beyond these a figure is meaningless and the numbers lose their digits.
    if (D < 10 || D > 2000 || in.fl_mm / D < 1 || in.fl_mm / D > 50)
        return failed(Kind::OutOfRange);
    if (!(lambda > 0) || !std::isfinite(lambda)) return failed(Kind::BadWavelength);
    if (!(in.obstruction_mm >= 0) || !(in.obstruction_mm < 0.9 * D))
        return failed(Kind::BadObstruction, -1, in.obstruction_mm);
    if (!std::isfinite(in.e_target)) return failed(Kind::BadGeometry);
    const std::size_t n = std::min(in.zone_mm.size(), in.knife_mm.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(in.zone_mm[i]) || !std::isfinite(in.knife_mm[i]))
            return failed(Kind::NotFinite, static_cast<int>(i));
    }
    if (n < 2 || in.zone_mm.size() != in.knife_mm.size()) return failed(Kind::TooFewZones);
    for (std::size_t i = 0; i < n; ++i) {
        const double r = in.zone_mm[i];
        if (r < 0 || r > a * (1 + 1e-9))
            return failed(Kind::ZoneOutsideMirror, static_cast<int>(i), r);
        if (i > 0 && !(r > in.zone_mm[i - 1]))
            return failed(Kind::ZonesOutOfOrder, static_cast<int>(i), r);
    }
    if (std::isnan(conicSag(a, R, in.e_target))) return failed(Kind::TargetUndefined, -1, a);

    Reduction out;
    out.R_mm = R;
    out.wavelength_nm = lambda;

    // Readings in s = r^2, relative to the first zone to keep their digits.
    std::vector<double> s(n), y(n);
    for (std::size_t i = 0; i < n; ++i) {
        s[i] = in.zone_mm[i] * in.zone_mm[i];
        y[i] = in.knife_mm[i] - in.knife_mm[0];
    }
    // Degree 1 in r^2 is exact for a sphere, a paraboloid and the readings
    // e r^2 / 2R of a conic; degree 2 also follows the exact normals of a conic
    // (R + e z(r), whose next term is in r^4). Two or three zones carry only
    // the straight line.
    out.end_degree = n >= 4 ? 2 : 1;
    auto poly = polyFit(s, y, out.end_degree);
    if (!poly) return failed(Kind::TooFewZones);
    ReadingCurve curve(s, y, *poly);

    // The unknown constant of the readings: the reading carried to the centre
    // meets the axis at R. What is left of it is focus, removed below.
    const double y0 = curve.at(0.0);
    out.reading_offset_mm = -y0 - in.knife_mm[0];

    // f(r) on the half-step grid, then dz/dr = r / (f - z) by RK4.
    const double h = a / kSteps;
    std::vector<double> f(2 * kSteps + 1);
    for (int j = 0; j <= 2 * kSteps; ++j) {
        const double r = j * h / 2;
        f[static_cast<std::size_t>(j)] = R + curve.at(r * r) - y0;
    }
    out.r_mm.resize(kSteps + 1);
    out.surface_mm.resize(kSteps + 1);
    double z = 0;
    out.r_mm[0] = 0;
    out.surface_mm[0] = 0;
    bool missed = false;
    double missedAt = 0;
    auto slope = [&](int j, double zz) {
        const double gap = f[static_cast<std::size_t>(j)] - zz;
        if (!(gap > 0) && !missed) {
            missed = true;
            missedAt = j * h / 2;
        }
        return (j * h / 2) / gap;
    };
    for (int k = 0; k < kSteps; ++k) {
        const int j = 2 * k;
        const double k1 = slope(j, z);
        const double k2 = slope(j + 1, z + h * k1 / 2);
        const double k3 = slope(j + 1, z + h * k2 / 2);
        const double k4 = slope(j + 2, z + h * k3);
        if (missed)
            return failed(Kind::NormalMissesAxis, nearestZone(in.zone_mm, missedAt), missedAt);
        z += h * (k1 + 2 * k2 + 2 * k3 + k4) / 6;
        out.r_mm[static_cast<std::size_t>(k + 1)] = (k + 1) * h;
        out.surface_mm[static_cast<std::size_t>(k + 1)] = z;
    }
    if (!std::isfinite(z)) return failed(Kind::NormalMissesAxis, static_cast<int>(n) - 1, a);

    // Error against the target, less the a + b r^2 of best fit weighted by
    // area (r dr) over the clear aperture, by Simpson's rule on the same grid.
    std::vector<double> err(kSteps + 1), w(kSteps + 1), wspan(kSteps + 1);
    const double ro = in.obstruction_mm / 2;
    const double spanLo = in.zone_mm.front(), spanHi = in.zone_mm[n - 1];
    for (int k = 0; k <= kSteps; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const double r = out.r_mm[i];
        err[i] = out.surface_mm[i] - conicSag(r, R, in.e_target);
        const double simpson = (k == 0 || k == kSteps) ? 1.0 : (k % 2 ? 4.0 : 2.0);
        w[i] = r >= ro ? simpson * r : 0.0;
        // The span's ends fall between grid points: plain r dr there.
        wspan[i] = r >= spanLo - h / 2 && r <= spanHi + h / 2 && r >= ro ? h * r : 0.0;
    }
    out.span_lo_mm = spanLo;
    out.span_hi_mm = spanHi;
    out.edge_unmeasured = spanHi < 0.9 * a;

    const Fit full = fitFocus(out.r_mm, err, w);
    out.error_mm.resize(kSteps + 1);
    out.wavefront_nm.resize(kSteps + 1);
    for (int k = 0; k <= kSteps; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const double r = out.r_mm[i];
        out.error_mm[i] = err[i] - full.piston - full.focus * r * r;
        out.wavefront_nm[i] = 2 * out.error_mm[i] * 1e6;
    }
    out.pv_nm = full.pv_nm;
    out.rms_nm = full.rms_nm;
    out.pv_waves = out.pv_nm / lambda;
    out.rms_waves = out.rms_nm / lambda;
    const Fit span = fitFocus(out.r_mm, err, wspan);
    out.pv_span_nm = span.pv_nm;
    out.rms_span_nm = span.rms_nm;
    out.surface_high_nm = full.hi_nm / 2;
    out.surface_high_at_mm = full.hi_at;
    out.surface_low_nm = full.lo_nm / 2;
    out.surface_low_at_mm = full.lo_at;
    const double phase = 2 * std::numbers::pi * out.rms_waves;
    out.strehl_marechal = std::exp(-phase * phase);
    out.strehl_exact = exactStrehl(out.r_mm, out.wavefront_nm, w, lambda);

    // The target conic whose radius fits best: z_t(R') = z_t(R) + r^2 (1/2R' - 1/2R).
    out.R_fit_mm = 1 / (1 / R + 2 * full.focus);
    // The best-fit sphere, and the knife at its centre against zone 1's null.
    out.R_sphere_mm = bestSphere(out.r_mm, out.surface_mm, w);
    out.high_bands = highBands(out.r_mm, out.wavefront_nm, w, full);

    // Conic of best fit: the readings against c + e' r^2 / 2R.
    std::vector<double> t(n);
    for (std::size_t i = 0; i < n; ++i) t[i] = s[i] / (2 * R);
    if (auto line = polyFit(t, y, 1)) {
        out.e_fit = (*line)[1];
        out.K_fit = -out.e_fit;
    }

    // Per zone: the reading against the target's. The readings' constant is
    // free (a shift of the centre of curvature, which is focus), so, as with
    // the Millies-Lacroix plot slid up or down over its band, the shift taken
    // is the one that keeps the worst zone's deviation smallest against its
    // tolerance.
    out.zones.resize(n);
    std::vector<double> diff(n), tol(n);
    for (std::size_t i = 0; i < n; ++i) {
        ZoneFigure& zf = out.zones[i];
        zf.r_mm = in.zone_mm[i];
        zf.reading_mm = in.knife_mm[i] + out.reading_offset_mm;
        zf.target_mm = in.e_target * conicSag(zf.r_mm, R, in.e_target);
        zf.tolerance_mm = zoneTolerance(zf.r_mm, R, D, lambda);
        diff[i] = zf.reading_mm - zf.target_mm;
        tol[i] = zf.tolerance_mm;
    }
    const double shift = minimaxShift(diff, tol);
    for (std::size_t i = 0; i < n; ++i) {
        ZoneFigure& zf = out.zones[i];
        zf.deviation_mm = diff[i] - shift;
        zf.within = std::fabs(zf.deviation_mm) <= zf.tolerance_mm;
    }
    out.knife_flattest_mm = out.R_sphere_mm - (R + out.zones[n - 1].reading_mm);
    return out;
}
