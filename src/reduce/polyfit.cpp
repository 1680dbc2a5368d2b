#include "reduce/polyfit.h"

#include <algorithm>
#include <cmath>

std::optional<std::vector<double>> polyFit(const std::vector<double>& x,
                                           const std::vector<double>& y, int degree,
                                           const std::vector<double>& weights) {
    if (degree < 0 || x.size() != y.size()) return std::nullopt;
    if (!weights.empty() && weights.size() != x.size()) return std::nullopt;
    const std::size_t m = static_cast<std::size_t>(degree) + 1;

    // Rows with a positive weight, scaled by sqrt(w).
    std::vector<double> xs, ys, sw;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double w = weights.empty() ? 1.0 : weights[i];
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]) || !std::isfinite(w) || w < 0)
            return std::nullopt;
        if (w == 0) continue;
        xs.push_back(x[i]);
        ys.push_back(y[i]);
        sw.push_back(std::sqrt(w));
    }
    const std::size_t n = xs.size();
    if (n < m) return std::nullopt;

    // x mapped to [-1, 1]: t = (x - mid) / half.
    const auto [lo, hi] = std::minmax_element(xs.begin(), xs.end());
    const double mid = (*lo + *hi) / 2.0;
    const double half = (*hi - *lo) / 2.0 > 0 ? (*hi - *lo) / 2.0 : 1.0;

    // A (n x m, column-major) and b, both weighted.
    std::vector<double> a(n * m), b(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = (xs[i] - mid) / half;
        double p = sw[i];
        for (std::size_t j = 0; j < m; ++j) {
            a[j * n + i] = p;
            p *= t;
        }
        b[i] = sw[i] * ys[i];
    }

    // Householder QR, applied to b as it goes.
    double scale = 0;
    for (double v : a) scale = std::max(scale, std::fabs(v));
    std::vector<double> rdiag(m);
    for (std::size_t k = 0; k < m; ++k) {
        double* col = &a[k * n];
        double norm = 0;
        for (std::size_t i = k; i < n; ++i) norm += col[i] * col[i];
        norm = std::sqrt(norm);
        // A column that is (nearly) a combination of the earlier ones: the
        // points cannot tell its coefficient apart.
        if (norm <= 1e-12 * scale * std::sqrt(static_cast<double>(n))) return std::nullopt;
        const double alpha = col[k] > 0 ? -norm : norm;
        col[k] -= alpha;
        double vnorm2 = 0;
        for (std::size_t i = k; i < n; ++i) vnorm2 += col[i] * col[i];
        for (std::size_t j = k + 1; j < m; ++j) {
            double* cj = &a[j * n];
            double dot = 0;
            for (std::size_t i = k; i < n; ++i) dot += col[i] * cj[i];
            const double f = 2 * dot / vnorm2;
            for (std::size_t i = k; i < n; ++i) cj[i] -= f * col[i];
        }
        double dot = 0;
        for (std::size_t i = k; i < n; ++i) dot += col[i] * b[i];
        const double f = 2 * dot / vnorm2;
        for (std::size_t i = k; i < n; ++i) b[i] -= f * col[i];
        rdiag[k] = alpha;
    }
    // Back substitution: R q = Q^T b, q in the scaled variable t.
    std::vector<double> q(m);
    for (std::size_t k = m; k-- > 0;) {
        double s = b[k];
        for (std::size_t j = k + 1; j < m; ++j) s -= a[j * n + k] * q[j];
        q[k] = s / rdiag[k];
    }

    // Back from t to x: p(x) = sum q_j ((x - mid) / half)^j, expanded.
    std::vector<double> c(m, 0.0);
    std::vector<double> term(m, 0.0);  // coefficients of ((x - mid) / half)^j in x
    term[0] = 1.0;
    for (std::size_t j = 0; j < m; ++j) {
        if (j > 0) {
            for (std::size_t i = j; i-- > 0;) {
                term[i + 1] += term[i] / half;
                term[i] *= -mid / half;
            }
        }
        for (std::size_t i = 0; i <= j; ++i) c[i] += q[j] * term[i];
    }
    return c;
}

double polyEval(const std::vector<double>& coeffs, double x) {
    double v = 0;
    for (std::size_t i = coeffs.size(); i-- > 0;) v = v * x + coeffs[i];
    return v;
}

double polyDerivative(const std::vector<double>& coeffs, double x) {
    double v = 0;
    for (std::size_t i = coeffs.size(); i-- > 1;) v = v * x + static_cast<double>(i) * coeffs[i];
    return v;
}
