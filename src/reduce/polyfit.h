#pragma once

#include <optional>
#include <vector>

// Least-squares polynomial fit and its evaluation (subsystem 9). The zone
// readings of a mirror are fitted in r^2 to carry them beyond the measured
// zones, to the centre and to the edge of the mirror.

// Coefficients c0, c1, ... of y = c0 + c1 x + c2 x^2 + ... that minimise
// sum w_i (y_i - p(x_i))^2. `weights` may be empty (all 1). Empty when there
// are fewer points with positive weight than coefficients, when the points do
// not tell the coefficients apart (x values repeated) or an input is not a
// finite number. Solved by Householder QR on x scaled to [-1, 1], so that a
// degree of 2 or 3 in r^2 of a 600 mm mirror keeps full precision.
std::optional<std::vector<double>> polyFit(const std::vector<double>& x,
                                           const std::vector<double>& y, int degree,
                                           const std::vector<double>& weights = {});

// p(x) by Horner's rule.
double polyEval(const std::vector<double>& coeffs, double x);

// p'(x).
double polyDerivative(const std::vector<double>& coeffs, double x);
