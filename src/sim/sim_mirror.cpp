#include "sim/sim_mirror.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace sim {

namespace {

// rho / z'(rho) of the conic, which simplifies to sqrt(R^2 - (1 - e) rho^2):
// finite at the centre, where it is R. A zone beyond the conic's reach (only
// possible for a strongly oblate figure wider than its own curvature) is held
// at the edge of it.
double normalLength(const Mirror& m, double rho) {
    const double R = m.R();
    return std::sqrt(std::max(0.0, R * R - (1.0 - m.conic) * rho * rho));
}

}  // namespace

double sag(const Mirror& m, double rho) {
    const double R = m.R();
    const double q = std::max(0.0, 1.0 - (1.0 - m.conic) * rho * rho / (R * R));
    return rho * rho / (R * (1.0 + std::sqrt(q)));
}

double slope(const Mirror& m, double rho) {
    const double n = normalLength(m, rho);
    return n > 0 ? rho / n : 0.0;
}

double conicNormalOffset(const Mirror& m, double rho) {
    return sag(m, rho) + normalLength(m, rho) - m.R();
}

double zonalError(const Mirror& m, double rho) {
    const auto& t = m.zonalErrors;
    if (t.empty()) return 0.0;
    if (rho <= t.front().first) return t.front().second;
    if (rho >= t.back().first) return t.back().second;
    const auto hi = std::upper_bound(t.begin(), t.end(), rho,
                                     [](double r, const auto& e) { return r < e.first; });
    const auto lo = hi - 1;
    const double span = hi->first - lo->first;
    if (span <= 0) return hi->second;
    return lo->second + (hi->second - lo->second) * (rho - lo->first) / span;
}

double nullOffset(const Mirror& m, double rho) {
    return conicNormalOffset(m, rho) + zonalError(m, rho);
}

double astigmaticDefocusMm(const Mirror& m) {
    const double a = m.radius();
    if (m.astigNm == 0 || a <= 0) return 0.0;
    const double theta = 2.0 * (m.astigDeg + m.rotationDeg) * 3.14159265358979323846 / 180.0;
    const double R = m.R();
    return -R * R * m.astigNm * 1e-6 * std::cos(theta) / (2.0 * a * a);
}

double nullDifference(const Mirror& m, double r, double rRef) {
    return nullOffset(m, r) - nullOffset(m, rRef);
}

bool parseZonalErrors(const char* text, std::vector<std::pair<double, double>>& out) {
    // from_chars, not strtod: the numbers of the settings file never follow the
    // locale's decimal comma.
    std::vector<std::pair<double, double>> table;
    const char* p = text;
    const char* const last = text + std::strlen(text);
    auto separator = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == ';'; };
    auto number = [&](double& v) {
        if (p < last && *p == '+') ++p;
        const auto [end, ec] = std::from_chars(p, last, v);
        if (ec != std::errc() || !std::isfinite(v)) return false;
        p = end;
        return true;
    };
    while (p < last && separator(*p)) ++p;
    while (p < last) {
        double r = 0, e = 0;
        if (!number(r) || p == last || *p != ':') return false;
        ++p;
        if (!number(e)) return false;
        if (p < last && !separator(*p)) return false;
        if (r < 0 || (!table.empty() && r <= table.back().first)) return false;
        table.emplace_back(r, e);
        while (p < last && separator(*p)) ++p;
    }
    out = std::move(table);
    return true;
}

}  // namespace sim
