#pragma once

#include <cmath>
#include <vector>

#include "reduce/reduction.h"
#include "sim/sim_mirror.h"

// The simulated mirror's own surface error against a target conic, piston and
// focus removed as the reduction removes them, on the reduction's grid of
// `points` from the centre to the edge: its exact normals integrated with 20
// times finer RK4 steps, straight from N(r).
inline std::vector<double> trueSurfaceError(const sim::Mirror& m, double eTarget,
                                            std::size_t points) {
    const int fine = 20;
    const int steps = static_cast<int>(points - 1) * fine;
    const double a = m.radius(), R = m.R(), h = a / steps;
    auto slope = [&](double r, double z) { return r / (R + sim::nullOffset(m, r) - z); };
    std::vector<double> err(points);
    double z = 0;
    for (int k = 0; k < steps; ++k) {
        const double r = k * h;
        const double k1 = slope(r, z), k2 = slope(r + h / 2, z + h * k1 / 2);
        const double k3 = slope(r + h / 2, z + h * k2 / 2), k4 = slope(r + h, z + h * k3);
        z += h * (k1 + 2 * k2 + 2 * k3 + k4) / 6;
        if ((k + 1) % fine == 0) {
            const double rr = (k + 1) * h;
            err[static_cast<std::size_t>((k + 1) / fine)] = z - conicSag(rr, R, eTarget);
        }
    }
    // Less the area-weighted a + b r^2 (trapezoids on the fine enough grid).
    double m0 = 0, m1 = 0, m2 = 0, e0 = 0, e1 = 0;
    for (std::size_t k = 0; k < points; ++k) {
        const double r = a * static_cast<double>(k) / static_cast<double>(points - 1);
        const double s = r * r;
        m0 += r, m1 += r * s, m2 += r * s * s, e0 += r * err[k], e1 += r * s * err[k];
    }
    const double det = m0 * m2 - m1 * m1;
    const double p = (e0 * m2 - e1 * m1) / det, b = (m0 * e1 - m1 * e0) / det;
    for (std::size_t k = 0; k < points; ++k) {
        const double r = a * static_cast<double>(k) / static_cast<double>(points - 1);
        err[k] -= p + b * r * r;
    }
    return err;
}

// Area-weighted RMS over the grid of r (mm) of values v.
inline double areaRms(const std::vector<double>& r, const std::vector<double>& v) {
    double sq = 0, w = 0;
    for (std::size_t k = 0; k < r.size() && k < v.size(); ++k) {
        sq += r[k] * v[k] * v[k];
        w += r[k];
    }
    return w > 0 ? std::sqrt(sq / w) : 0;
}
