#include "reduce/astigmatism.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSameAngle = 1.0;  // degrees: rotations closer (mod 180) count as one

double rad(double deg) { return deg * kPi / 180.0; }

// Angle a - b folded into 0 ... 180 for the double-angle comparison.
double fold180(double deg) {
    double v = std::fmod(deg, 180.0);
    return v < 0 ? v + 180.0 : v;
}

// Solves the normal equations of a small least-squares problem by Gaussian
// elimination with partial pivoting; false when singular.
template <std::size_t N>
bool solve(std::array<std::array<double, N>, N> a, std::array<double, N> b,
           std::array<double, N>& x, std::array<std::array<double, N>, N>* inverse = nullptr) {
    std::array<std::array<double, N>, N> inv{};
    for (std::size_t i = 0; i < N; ++i) inv[i][i] = 1;
    for (std::size_t c = 0; c < N; ++c) {
        std::size_t p = c;
        for (std::size_t r = c + 1; r < N; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        if (std::fabs(a[p][c]) < 1e-12) return false;
        std::swap(a[p], a[c]);
        std::swap(b[p], b[c]);
        std::swap(inv[p], inv[c]);
        for (std::size_t r = 0; r < N; ++r) {
            if (r == c) continue;
            const double f = a[r][c] / a[c][c];
            for (std::size_t k = 0; k < N; ++k) {
                a[r][k] -= f * a[c][k];
                inv[r][k] -= f * inv[c][k];
            }
            b[r] -= f * b[c];
        }
    }
    for (std::size_t i = 0; i < N; ++i) {
        x[i] = b[i] / a[i][i];
        for (std::size_t k = 0; k < N; ++k) inv[i][k] /= a[i][i];
    }
    if (inverse) *inverse = inv;
    return true;
}

template <std::size_t N>
struct Fit {
    std::array<double, N> x{};
    std::array<std::array<double, N>, N> cov{};
};

// Weighted least squares of focus = sum x_k f_k(run).
template <std::size_t N, typename Row>
std::optional<Fit<N>> leastSquares(const std::vector<OrientedFocus>& runs, Row row) {
    std::array<std::array<double, N>, N> a{};
    std::array<double, N> b{};
    for (const OrientedFocus& r : runs) {
        const std::array<double, N> f = row(r);
        const double w = r.se_mm > 0 ? 1.0 / (r.se_mm * r.se_mm) : 1.0;
        for (std::size_t i = 0; i < N; ++i) {
            b[i] += w * f[i] * r.focus_mm;
            for (std::size_t k = 0; k < N; ++k) a[i][k] += w * f[i] * f[k];
        }
    }
    Fit<N> fit;
    if (!solve(a, b, fit.x, &fit.cov)) return std::nullopt;
    return fit;
}

}  // namespace

std::optional<OrientedFocus> scanFocus(const ScanTable& t) {
    if (t.rows.empty() || t.fl_mm <= 0) return std::nullopt;
    double sw = 0, swy = 0;
    for (const ScanRow& r : t.rows) {
        const double T = t.e_target * r.rho_mm * r.rho_mm / (4.0 * t.fl_mm);
        const double w = r.se_mm > 0 ? 1.0 / (r.se_mm * r.se_mm) : 1.0;
        sw += w;
        swy += w * (r.y_mm - T);
    }
    OrientedFocus f;
    f.rotation_deg = t.rotation_deg;
    f.focus_mm = swy / sw;
    // The crossings' own errors understate the focus's: a sweep's drift and
    // its neighbours' shared light move them together. Their scatter about
    // the mean says more when it is larger.
    double rss = 0;
    for (const ScanRow& r : t.rows) {
        const double T = t.e_target * r.rho_mm * r.rho_mm / (4.0 * t.fl_mm);
        const double w = r.se_mm > 0 ? 1.0 / (r.se_mm * r.se_mm) : 1.0;
        rss += w * (r.y_mm - T - f.focus_mm) * (r.y_mm - T - f.focus_mm);
    }
    const double n = static_cast<double>(t.rows.size());
    const double scale = n > 1 ? std::max(1.0, rss / (n - 1)) : 1.0;
    f.se_mm = std::sqrt(scale / sw);
    f.minutes = t.taken.isValid() ? t.taken.toMSecsSinceEpoch() / 60000.0 : 0.0;
    return f;
}

std::optional<Astigmatism> astigmatism(const std::vector<OrientedFocus>& runs, double aperture_mm,
                                       double fl_mm) {
    if (runs.size() < 2 || aperture_mm <= 0 || fl_mm <= 0) return std::nullopt;
    const double a = aperture_mm / 2, R = 2 * fl_mm;
    const double K = R * R / (2 * a * a);  // mm of focus per mm of wavefront P-V
    // The distinct rotations, mod 180 degrees.
    std::vector<double> angles;
    for (const OrientedFocus& r : runs) {
        const double v = fold180(r.rotation_deg);
        if (std::none_of(angles.begin(), angles.end(), [&](double u) {
                const double d = std::fabs(u - v);
                return std::min(d, 180 - d) < kSameAngle;
            }))
            angles.push_back(v);
    }
    if (angles.size() < 2) return std::nullopt;
    Astigmatism out;
    const double t0 = runs.front().minutes;
    if (angles.size() >= 3) {
        // focus = F0 + C cos 2r + S sin 2r (+ drift t) with C = -K P cos 2 theta,
        // S = K P sin 2 theta.
        double C = 0, S = 0, vC = 0, vS = 0, cCS = 0;
        bool ok = false;
        if (runs.size() >= 4) {
            const auto fit = leastSquares<4>(runs, [&](const OrientedFocus& r) {
                return std::array<double, 4>{1.0, std::cos(2 * rad(r.rotation_deg)),
                                             std::sin(2 * rad(r.rotation_deg)), r.minutes - t0};
            });
            if (fit) {
                C = fit->x[1], S = fit->x[2];
                vC = fit->cov[1][1], vS = fit->cov[2][2], cCS = fit->cov[1][2];
                out.drift_mm_per_min = fit->x[3];
                out.driftFitted = true;
                ok = true;
            }
        }
        if (!ok) {
            const auto fit = leastSquares<3>(runs, [&](const OrientedFocus& r) {
                return std::array<double, 3>{1.0, std::cos(2 * rad(r.rotation_deg)),
                                             std::sin(2 * rad(r.rotation_deg))};
            });
            if (!fit) return std::nullopt;
            C = fit->x[1], S = fit->x[2];
            vC = fit->cov[1][1], vS = fit->cov[2][2], cCS = fit->cov[1][2];
        }
        const double amp = std::hypot(C, S);
        out.axisKnown = true;
        out.pv_nm = amp / K * 1e6;
        out.axis_deg = fold180(std::atan2(S, -C) / 2 * 180 / kPi);
        if (amp > 0) {
            const double var = (C * C * vC + S * S * vS + 2 * C * S * cCS) / (amp * amp);
            out.pv_se_nm = std::sqrt(std::max(0.0, var)) / K * 1e6;
        }
        return out;
    }
    // Two rotations: the mean focus of each; their difference is
    // 2 K P cos 2(theta + r0) when they are 90 degrees apart.
    const double d = std::fabs(angles[1] - angles[0]);
    if (std::fabs(std::min(d, 180 - d) - 90) > kSameAngle) return std::nullopt;
    double f[2] = {0, 0}, w[2] = {0, 0};
    for (const OrientedFocus& r : runs) {
        const double v = fold180(r.rotation_deg);
        const double dd = std::fabs(v - angles[0]);
        const int i = std::min(dd, 180 - dd) < kSameAngle ? 0 : 1;
        const double wi = r.se_mm > 0 ? 1.0 / (r.se_mm * r.se_mm) : 1.0;
        f[i] += wi * r.focus_mm;
        w[i] += wi;
    }
    const double diff = f[0] / w[0] - f[1] / w[1];  // focus at r0 less focus at r0 + 90
    // diff = -2 K P cos 2(theta + r0): the high axis lies along the picture's
    // X at r0 when diff < 0, along its Y otherwise.
    out.pv_nm = std::fabs(diff) / (2 * K) * 1e6;
    out.axis_deg = fold180((diff < 0 ? 0.0 : 90.0) - angles[0]);
    out.pv_se_nm = std::sqrt(1 / w[0] + 1 / w[1]) / (2 * K) * 1e6;
    return out;
}
