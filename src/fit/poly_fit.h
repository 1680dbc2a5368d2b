#pragma once

#include <array>
#include <optional>
#include <span>

// Least-squares polynomial fitting and the evaluation of the fitted
// polynomial. The abscissae are centred and scaled before the fit, so a fit of
// knife positions a few hundredths of a millimetre apart, far from the origin,
// stays well conditioned.
namespace fit {

inline constexpr int kMaxDegree = 6;

// c[0] + c[1] u + ... + c[degree] u^degree with u = (x - centre) / scale.
struct Polynomial {
    int degree = 0;
    std::array<double, kMaxDegree + 1> c{};
    double centre = 0.0;
    double scale = 1.0;
    // Sum of the squared residuals of the fit at its points.
    double rss = 0.0;
};

// The polynomial of the given degree (0 to kMaxDegree) that fits the points
// (x[i], y[i]) best in the least-squares sense. Nothing when x and y differ in
// length, there are fewer points than coefficients, a value is not finite, or
// the abscissae cannot fix the polynomial (too few distinct values).
std::optional<Polynomial> PolyFit(std::span<const double> x, std::span<const double> y, int degree);

// The polynomial's value and its slope d/dx at x.
double PolyEval(const Polynomial& p, double x);
double PolySlope(const Polynomial& p, double x);

}  // namespace fit
