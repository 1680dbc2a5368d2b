#include "fit/poly_fit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fit {

namespace {

// Relative size below which a Householder column counts as dependent on the
// columns before it: the abscissae do not fix that coefficient.
constexpr double kRankTolerance = 1e-10;

}  // namespace

std::optional<Polynomial> PolyFit(std::span<const double> x, std::span<const double> y,
                                  int degree) {
    if (degree < 0 || degree > kMaxDegree || x.size() != y.size()) return std::nullopt;
    const std::size_t n = x.size();
    const std::size_t m = static_cast<std::size_t>(degree) + 1;
    if (n < m) return std::nullopt;
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return std::nullopt;

    Polynomial p;
    p.degree = degree;
    double sum = 0.0;
    for (double v : x) sum += v;
    p.centre = sum / static_cast<double>(n);
    double reach = 0.0;
    for (double v : x) reach = std::max(reach, std::fabs(v - p.centre));
    p.scale = reach > 0.0 ? reach : 1.0;

    // Column-major Vandermonde matrix of the scaled abscissae and the
    // right-hand side, reduced in place by Householder reflections.
    std::vector<double> a(n * m);
    std::vector<double> b(y.begin(), y.end());
    for (std::size_t i = 0; i < n; ++i) {
        const double u = (x[i] - p.centre) / p.scale;
        double power = 1.0;
        for (std::size_t j = 0; j < m; ++j) {
            a[j * n + i] = power;
            power *= u;
        }
    }
    std::array<double, kMaxDegree + 1> diag{};
    for (std::size_t j = 0; j < m; ++j) {
        double* col = &a[j * n];
        double norm = 0.0;
        for (std::size_t i = j; i < n; ++i) norm += col[i] * col[i];
        norm = std::sqrt(norm);
        // Every column holds values of size up to 1 at n points.
        if (norm <= kRankTolerance * std::sqrt(static_cast<double>(n))) return std::nullopt;
        const double alpha = col[j] > 0 ? -norm : norm;
        const double head = col[j];
        col[j] -= alpha;
        const double vnorm2 = norm * norm - head * head + col[j] * col[j];
        diag[j] = alpha;
        auto reflect = [&](double* v) {
            double dot = 0.0;
            for (std::size_t i = j; i < n; ++i) dot += col[i] * v[i];
            const double f = 2.0 * dot / vnorm2;
            for (std::size_t i = j; i < n; ++i) v[i] -= f * col[i];
        };
        for (std::size_t k = j + 1; k < m; ++k) reflect(&a[k * n]);
        reflect(b.data());
    }
    // R c = Q^T y, R upper triangular with diag on its diagonal.
    for (std::size_t jj = m; jj-- > 0;) {
        double v = b[jj];
        for (std::size_t k = jj + 1; k < m; ++k) v -= a[k * n + jj] * p.c[k];
        p.c[jj] = v / diag[jj];
    }
    double rss = 0.0;
    for (std::size_t i = m; i < n; ++i) rss += b[i] * b[i];
    p.rss = rss;
    return p;
}

double PolyEval(const Polynomial& p, double x) {
    const double u = (x - p.centre) / p.scale;
    double v = 0.0;
    for (int j = p.degree; j >= 0; --j) v = v * u + p.c[static_cast<std::size_t>(j)];
    return v;
}

double PolySlope(const Polynomial& p, double x) {
    const double u = (x - p.centre) / p.scale;
    double v = 0.0;
    for (int j = p.degree; j >= 1; --j) v = v * u + j * p.c[static_cast<std::size_t>(j)];
    return v / p.scale;
}

}  // namespace fit
