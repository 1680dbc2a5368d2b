#include "reduce/reduction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "reduce/polyfit.h"

LYRNEX_TEST_KIND(unit);

namespace {

constexpr double kD = 200, kFL = 1000, kR = 2 * kFL;

// The 14 zones of the default geometry (140, 130, ... 10 pixels of a 150-pixel
// mirror of 200 mm), inner to outer.
std::vector<double> defaultZones() {
    std::vector<double> r;
    for (int p = 10; p <= 140; p += 10) r.push_back(100.0 * p / 150.0);
    return r;
}

// Readings of the sixtests kind, e r^2 / 2R, referred to zone 1 (the outermost).
std::vector<double> approxReadings(const std::vector<double>& r, double e) {
    std::vector<double> y;
    for (double x : r) y.push_back(e * x * x / (2 * kR) - e * r.back() * r.back() / (2 * kR));
    return y;
}

// The exact normal intercepts of a conic, R + e z(r), less R.
std::vector<double> exactReadings(const std::vector<double>& r, double e) {
    std::vector<double> y;
    for (double x : r) y.push_back(e * conicSag(x, kR, e) + 3.25);  // any constant
    return y;
}

ReductionInput input(std::vector<double> r, std::vector<double> y, double target = 1) {
    ReductionInput in;
    in.zone_mm = std::move(r);
    in.knife_mm = std::move(y);
    in.aperture_mm = kD;
    in.fl_mm = kFL;
    in.e_target = target;
    return in;
}

// Surface difference of a conic e from the paraboloid of the same R, with the
// area-weighted a + b r^2 taken out, in the leading term: (1 - e) r^4 / 8R^3
// less its best fit, which is (1 - e) a^4 / 8R^3 (u^2 - u + 1/6), u = (r/a)^2.
double analyticError(double r, double e) {
    const double a = kD / 2, u = (r / a) * (r / a);
    return (1 - e) * std::pow(a, 4) / (8 * std::pow(kR, 3)) * (u * u - u + 1.0 / 6.0);
}

}  // namespace

TEST(PolyFit, RecoversPolynomialsExactlyAndWeightsPoints) {
    const std::vector<double> x = {0.5, 100, 900, 2500, 4900, 8100};
    std::vector<double> y;
    for (double v : x) y.push_back(3 - 2e-3 * v + 4e-8 * v * v - 1e-12 * v * v * v);
    auto c = polyFit(x, y, 3);
    ASSERT_TRUE(c);
    for (double v : {0.0, 50.0, 3000.0, 10000.0}) {
        EXPECT_NEAR(polyEval(*c, v), 3 - 2e-3 * v + 4e-8 * v * v - 1e-12 * v * v * v, 1e-10);
        EXPECT_NEAR(polyDerivative(*c, v), -2e-3 + 8e-8 * v - 3e-12 * v * v, 1e-12);
    }
    // A zero weight leaves a point out; the line through the other two is exact.
    auto line = polyFit({0, 1, 2}, {0, 10, 2}, 1, {1, 0, 1});
    ASSERT_TRUE(line);
    EXPECT_NEAR((*line)[0], 0, 1e-12);
    EXPECT_NEAR((*line)[1], 1, 1e-12);
}

TEST(PolyFit, RefusesWhatCannotDetermineTheCoefficients) {
    EXPECT_FALSE(polyFit({1, 2}, {1, 2}, 2));                    // fewer points than coefficients
    EXPECT_FALSE(polyFit({3, 3, 3}, {1, 2, 3}, 1));              // one x value only
    EXPECT_FALSE(polyFit({1, NAN, 3}, {1, 2, 3}, 1));            // not a number
    EXPECT_FALSE(polyFit({1, 2, 3}, {1, 2}, 1));                 // lengths differ
    EXPECT_FALSE(polyFit({1, 2, 3}, {1, 2, 3}, 1, {1, -1, 1}));  // negative weight
}

TEST(Reduction, PerfectParaboloid_NoErrorAndConicMinusOne) {
    const auto r = defaultZones();
    const Reduction red = reduceFigure(input(r, approxReadings(r, 1.0)));
    ASSERT_TRUE(red.ok());
    EXPECT_LT(red.rms_nm, 0.1);
    EXPECT_LT(red.pv_nm, 0.5);
    EXPECT_NEAR(red.K_fit, -1, 1e-4);
    EXPECT_NEAR(red.strehl, 1, 1e-6);
    for (const ZoneFigure& z : red.zones) {
        EXPECT_NEAR(z.deviation_mm, 0, 1e-9);
        EXPECT_TRUE(z.within);
    }
}

TEST(Reduction, SphereAgainstParaboloid_AnalyticUndercorrection) {
    const auto r = defaultZones();
    const Reduction red = reduceFigure(input(r, std::vector<double>(r.size(), 0.42)));
    ASSERT_TRUE(red.ok());
    // (D/2)^4 / 16R^3 = 781.25 nm for D = 200 mm, R = 2000 mm.
    const double pv = std::pow(kD / 2, 4) / (16 * std::pow(kR, 3)) * 1e6;
    EXPECT_NEAR(pv, 781.25, 1e-9);
    EXPECT_NEAR(red.pv_nm, pv, 0.01 * pv);
    EXPECT_NEAR(red.K_fit, 0, 1e-9);
    // The profile itself, not only its extremes: r^4 / 8R^3 less its fit.
    for (std::size_t k = 0; k < red.r_mm.size(); k += 100)
        EXPECT_NEAR(red.wavefront_nm[k], 2e6 * analyticError(red.r_mm[k], 0), 0.01 * pv);
    // An under-corrected mirror: the edge lies high against the centre, and the
    // outer zones fall outside their tolerance.
    EXPECT_GT(red.wavefront_nm.back(), 0);
    EXPECT_FALSE(red.zones.back().within);
}

TEST(Reduction, ConicAgainstParaboloid_AnalyticErrorAndBestFitConic) {
    const auto r = defaultZones();
    const double pv = 0.1 * std::pow(kD / 2, 4) / (16 * std::pow(kR, 3)) * 1e6;  // 78.1 nm
    struct Case {
        const char* what;
        std::vector<double> y;
    } cases[] = {
        {"readings e r^2 / 2R", approxReadings(r, 0.9)},
        {"exact normal intercepts", exactReadings(r, 0.9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Reduction red = reduceFigure(input(r, c.y));
        ASSERT_TRUE(red.ok());
        EXPECT_NEAR(red.pv_nm, pv, 0.01 * pv);
        EXPECT_NEAR(red.K_fit, -0.9, 0.005);
        for (std::size_t k = 0; k < red.r_mm.size(); k += 100)
            EXPECT_NEAR(red.wavefront_nm[k], 2e6 * analyticError(red.r_mm[k], 0.9), 0.01 * pv);
    }
}

TEST(Reduction, ExactConicAgainstItself_NoError) {
    // The exact normals of strongly aspheric mirrors reduce to their own conic:
    // the integration and the end polynomial carry no error of their own.
    for (double e : {0.0, 0.5, 1.0, 1.6}) {
        SCOPED_TRACE(e);
        const auto r = defaultZones();
        const Reduction red = reduceFigure(input(r, exactReadings(r, e), e));
        ASSERT_TRUE(red.ok());
        EXPECT_LT(red.rms_nm, 0.1);
        EXPECT_NEAR(red.K_fit, -e, 0.005);
    }
}

TEST(Reduction, RepeatedZonesAreAveragedAndSorted) {
    ReductionInput in = input({90, 50, 90, 10}, {1.0, 0.5, 1.2, 0.1});
    std::vector<int> lines = {6, 7, 8, 9};
    mergeCloseZones(in, &lines);
    EXPECT_EQ(in.zone_mm, (std::vector<double>{10, 50, 90}));
    ASSERT_EQ(in.knife_mm.size(), 3u);
    EXPECT_DOUBLE_EQ(in.knife_mm[0], 0.1);
    EXPECT_DOUBLE_EQ(in.knife_mm[1], 0.5);
    EXPECT_DOUBLE_EQ(in.knife_mm[2], 1.1);
    EXPECT_EQ(lines, (std::vector<int>{9, 7, 6}));
    EXPECT_EQ(in.readings, 4);
}

// A perfect paraboloid whose zone 7 was read again a little further out with
// an error of 0.01 mm: the pair, averaged, costs no more than the error on a
// lone zone; left apart, 0.01 mm between them gave a P-V of over 100 nm.
TEST(Reduction, CloseZonesAreMerged_TheInterpolationDoesNotBlowUp) {
    const double lone = [] {
        auto r = defaultZones();
        auto y = exactReadings(r, 1.0);
        y[6] += 0.01;
        return reduceFigure(input(r, y)).pv_nm;
    }();
    for (double delta : {0.0, 0.0001, 0.01, 0.1}) {
        SCOPED_TRACE(delta);
        auto r = defaultZones();
        auto y = exactReadings(r, 1.0);
        r.push_back(r[6] + delta);
        y.push_back(exactReadings({r.back()}, 1.0)[0] + 0.01);
        ReductionInput in = input(r, y);
        mergeCloseZones(in);
        EXPECT_EQ(in.zone_mm.size(), 14u);
        EXPECT_NEAR(in.merge_tolerance_mm, 200.0 / (32 * 15), 1e-12);
        const Reduction red = reduceFigure(in);
        ASSERT_TRUE(red.ok());
        EXPECT_LT(red.pv_nm, 2 * lone);
    }
    // Zones farther apart than the tolerance stay two.
    auto r = defaultZones();
    r.push_back(r[6] + 0.5);
    ReductionInput in = input(r, exactReadings(r, 1.0));
    mergeCloseZones(in);
    EXPECT_EQ(in.zone_mm.size(), 15u);
    EXPECT_LT(reduceFigure(in).pv_nm, 0.5);
}

TEST(Reduction, TwoZonesSuffice) {
    const std::vector<double> r = {30, 90};
    const Reduction red = reduceFigure(input(r, approxReadings(r, 1.0)));
    ASSERT_TRUE(red.ok());
    EXPECT_EQ(red.end_degree, 1);
    EXPECT_LT(red.rms_nm, 0.1);
}

TEST(Reduction, BadInput_SaysWhyAndReportsNoFigure) {
    using Kind = ReductionError::Kind;
    const auto zones = defaultZones();
    auto farReadings = approxReadings(zones, 1.0);
    farReadings.back() -= 2500;  // the edge's normal would meet the axis behind the mirror
    struct Case {
        const char* what;
        ReductionInput in;
        Kind kind;
    } cases[] = {
        {"one zone", input({50}, {0}), Kind::TooFewZones},
        {"no zone", input({}, {}), Kind::TooFewZones},
        {"out of order", input({10, 50, 40, 90}, {0, 0, 0, 0}), Kind::ZonesOutOfOrder},
        {"repeated zone", input({10, 50, 50, 90}, {0, 0, 0, 0}), Kind::ZonesOutOfOrder},
        {"beyond the edge", input({10, 50, 101}, {0, 0, 0}), Kind::ZoneOutsideMirror},
        {"not a number", input({10, 50, 90}, {0, NAN, 0}), Kind::NotFinite},
        {"f - z <= 0", input(zones, farReadings), Kind::NormalMissesAxis},
        {"zero focal length",
         [] {
             auto i = input({10, 90}, {0, 0});
             i.fl_mm = 0;
             return i;
         }(),
         Kind::BadGeometry},
        {"zero wavelength",
         [] {
             auto i = input({10, 90}, {0, 0});
             i.wavelength_nm = 0;
             return i;
         }(),
         Kind::BadWavelength},
        {"target conic short of the edge", input({10, 90}, {0, 0}, -1000), Kind::TargetUndefined},
    };
    std::vector<Case> ranges;
    for (auto [D, FL] : {std::pair{200.0, 1e300},
                         {200.0, 10001.0},
                         {200.0, 199.0},
                         {9.9, 100.0},
                         {2001.0, 4000.0}}) {
        auto i = input({1, 4}, {0, 0});
        i.aperture_mm = D;
        i.fl_mm = FL;
        ranges.push_back({"focal ratio 1 to 50, aperture 10 to 2000 mm", i, Kind::OutOfRange});
    }
    for (const Case& c : ranges) {
        SCOPED_TRACE(c.in.fl_mm);
        const Reduction red = reduceFigure(c.in);
        EXPECT_EQ(red.error.kind, c.kind);
        EXPECT_EQ(red.pv_nm, 0);
    }
    // The zone whose normal misses the axis is named: the edge zone here.
    EXPECT_EQ(reduceFigure(input(zones, farReadings)).error.zone, 13);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Reduction red = reduceFigure(c.in);
        EXPECT_FALSE(red.ok());
        EXPECT_EQ(red.error.kind, c.kind);
        EXPECT_TRUE(red.zones.empty());
        EXPECT_EQ(red.pv_nm, 0);
    }
}
