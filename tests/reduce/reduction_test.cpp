#include "reduce/reduction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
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
    EXPECT_NEAR(red.strehl_marechal, 1, 1e-6);
    EXPECT_NEAR(red.strehl_exact, 1, 1e-6);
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

namespace {

// An independent reference: the surface error of a conic e_m against the
// target e_t (same R), over the pupil u = (r / a)^2 from u0 to u1 (area is
// uniform in u), by the midpoint rule on 20 000 points.
struct Reference {
    double a, R, e_m, e_t, u0 = 0, u1 = 1, lambda = 550;
    static constexpr int kN = 20000;

    double wavefrontNm(double u) const {
        const double r = a * std::sqrt(u);
        return 2e6 * (conicSag(r, R, e_m) - conicSag(r, R, e_t));
    }
    // Wavefront less its best piston and focus (a + b u): P-V and RMS, nm.
    std::pair<double, double> pvRms() const {
        double s0 = 0, s1 = 0, s2 = 0, w0 = 0, w1 = 0;
        std::vector<double> u(kN), w(kN);
        for (int i = 0; i < kN; ++i) {
            u[i] = u0 + (u1 - u0) * (i + 0.5) / kN;
            w[i] = wavefrontNm(u[i]);
            s0 += 1;
            s1 += u[i];
            s2 += u[i] * u[i];
            w0 += w[i];
            w1 += w[i] * u[i];
        }
        const double det = s0 * s2 - s1 * s1;
        const double p = (w0 * s2 - w1 * s1) / det, b = (s0 * w1 - s1 * w0) / det;
        double lo = 1e300, hi = -1e300, sq = 0;
        for (int i = 0; i < kN; ++i) {
            const double v = w[i] - p - b * u[i];
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            sq += v * v;
        }
        return {hi - lo, std::sqrt(sq / kN)};
    }
    // max over focus of |mean exp(i (2 pi W / lambda + c u))|^2.
    double strehl() const {
        std::vector<double> u(kN), ph(kN);
        for (int i = 0; i < kN; ++i) {
            u[i] = u0 + (u1 - u0) * (i + 0.5) / kN;
            ph[i] = 2 * std::numbers::pi * wavefrontNm(u[i]) / lambda;
        }
        auto at = [&](double c) {
            double re = 0, im = 0;
            for (int i = 0; i < kN; ++i) {
                re += std::cos(ph[i] + c * u[i]);
                im += std::sin(ph[i] + c * u[i]);
            }
            return (re * re + im * im) / (double(kN) * kN);
        };
        double best = 0, bestC = 0;
        for (double c = -60; c <= 60; c += 0.1) {
            if (const double s = at(c); s > best) best = s, bestC = c;
        }
        for (double c = bestC - 0.1; c <= bestC + 0.1; c += 0.002) best = std::max(best, at(c));
        return best;
    }
};

ReductionInput conicInput(double D, double fl, double e_m, double e_t, double obstruction = 0) {
    std::vector<double> r;
    for (int p = 10; p <= 140; p += 10) r.push_back(D / 2 * p / 150.0);
    std::vector<double> y;
    for (double x : r) y.push_back(e_m * conicSag(x, 2 * fl, e_m) + 1.5);
    ReductionInput in;
    in.zone_mm = r;
    in.knife_mm = y;
    in.aperture_mm = D;
    in.fl_mm = fl;
    in.e_target = e_t;
    in.obstruction_mm = obstruction;
    return in;
}

}  // namespace

// The pupil integral against an independent fine one; the Marechal estimate
// beside it (0.001 for the 200 mm f/5 sphere, whose exact value is 0.131).
TEST(Reduction, ExactStrehl_AgreesWithAFineIntegral_SphereAndConics) {
    struct Case {
        double D, fl, e_m, e_t, obstruction;
    } cases[] = {
        {200, 1000, 0.0, 1.0, 0},  {200, 800, 0.0, 1.0, 0},  {200, 1000, 0.9, 1.0, 0},
        {200, 800, 0.9, 1.0, 0},   {250, 1000, 0.0, 1.0, 0}, {200, 1000, 1.0, 0.9, 60},
        {200, 1000, 0.0, 1.0, 50}, {300, 1500, 1.1, 1.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.D << " f/" << c.fl / c.D << " e " << c.e_m << " against " << c.e_t
                     << " obstruction " << c.obstruction);
        const Reduction red = reduceFigure(conicInput(c.D, c.fl, c.e_m, c.e_t, c.obstruction));
        ASSERT_TRUE(red.ok());
        const double a = c.D / 2, u0 = std::pow(c.obstruction / c.D, 2);
        const Reference ref{a, 2 * c.fl, c.e_m, c.e_t, u0};
        EXPECT_NEAR(red.strehl_exact, ref.strehl(), 0.002);
        const auto [pv, rms] = ref.pvRms();
        EXPECT_NEAR(red.pv_nm, pv, 0.001 * pv + 0.05);
        EXPECT_NEAR(red.rms_nm, rms, 0.001 * rms + 0.02);
        const double phase = 2 * std::numbers::pi * red.rms_nm / 550;
        EXPECT_NEAR(red.strehl_marechal, std::exp(-phase * phase), 1e-12);
    }
    const Reduction sphere = reduceFigure(conicInput(200, 1000, 0.0, 1.0));
    EXPECT_NEAR(sphere.strehl_exact, 0.131, 0.001);
    EXPECT_NEAR(sphere.strehl_marechal, 0.001, 0.0005);
}

// Over the measured span alone, with its own piston and focus, against the
// reference over the same span; the edge is extrapolated when the last zone
// lies inside 90 % of the radius.
TEST(Reduction, MeasuredSpan_HasItsOwnFigure_EdgeShortIsFlagged) {
    for (double last : {93.3333, 60.0}) {
        SCOPED_TRACE(last);
        ReductionInput in = conicInput(200, 1000, 0.9, 1.0);
        std::vector<double> r, y;
        for (std::size_t i = 0; i < in.zone_mm.size(); ++i) {
            if (in.zone_mm[i] <= last + 1e-3) {
                r.push_back(in.zone_mm[i]);
                y.push_back(in.knife_mm[i]);
            }
        }
        in.zone_mm = r;
        in.knife_mm = y;
        const Reduction red = reduceFigure(in);
        ASSERT_TRUE(red.ok());
        EXPECT_DOUBLE_EQ(red.span_lo_mm, r.front());
        EXPECT_DOUBLE_EQ(red.span_hi_mm, r.back());
        EXPECT_EQ(red.edge_unmeasured, last < 90);
        const Reference ref{
            100, 2000, 0.9, 1.0, std::pow(r.front() / 100, 2), std::pow(r.back() / 100, 2)};
        const auto [pv, rms] = ref.pvRms();
        EXPECT_NEAR(red.pv_span_nm, pv, 0.001 * pv + 0.05);
        EXPECT_NEAR(red.rms_span_nm, rms, 0.001 * rms + 0.02);
    }
}

// Surface error beside the wavefront's, with its sign: an over-corrected
// mirror (e 1.1 against the paraboloid) stands high in a ring from u = 1/4 to
// 3/4, r = 50 to 87 mm, and low at the centre and the edge; the best-fit
// radius and the knife where the mirror looks flattest.
TEST(Reduction, SurfaceHighAndLowGlass_HighBands_BestFitRadiusAndKnife) {
    const Reduction over = reduceFigure(conicInput(200, 1000, 1.1, 1.0));
    ASSERT_TRUE(over.ok());
    // 0.1 a^4 / 8R^3 = 156.25 nm of surface: +1/12 of it in the ring, -1/6 at the ends.
    EXPECT_NEAR(over.surface_high_nm, 156.25 / 12, 0.002 * 156.25);
    EXPECT_NEAR(over.surface_high_at_mm, 70.7, 0.5);
    EXPECT_NEAR(over.surface_low_nm, -156.25 / 6, 0.002 * 156.25);
    ASSERT_EQ(over.high_bands.size(), 1u);
    EXPECT_NEAR(over.high_bands[0].from_mm, 50.0, 0.2);
    EXPECT_NEAR(over.high_bands[0].to_mm, 86.6, 0.2);

    // A paraboloid's best-fit sphere has its centre where the normal of the
    // zone u = 1/2 meets the axis: R + a^2 / 4R; its own target fits at R.
    const Reduction para = reduceFigure(conicInput(200, 1000, 1.0, 1.0));
    ASSERT_TRUE(para.ok());
    EXPECT_NEAR(para.R_fit_mm, 2000, 1e-6);
    // The reference: the sphere that fits r^2 / 2R best, found by a scan.
    auto misfit = [](double Rs) {
        double s = 0, s2 = 0;
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            const double r = 100 * std::sqrt((i + 0.5) / n);
            const double d = conicSag(r, 2000, 1.0) - conicSag(r, Rs, 0.0);
            s += d;
            s2 += d * d;
        }
        return s2 / n - (s / n) * (s / n);
    };
    double best = 2000, least = misfit(best);
    for (double Rs = 2000; Rs <= 2003; Rs += 0.0005) {
        if (const double m = misfit(Rs); m < least) least = m, best = Rs;
    }
    EXPECT_NEAR(para.R_sphere_mm, best, 0.002);
    EXPECT_NEAR(best, 2000 + 100.0 * 100 / (4 * 2000), 0.02);
    // Zone 1 (r = 93.33) has its null at R + r^2 / 2R.
    const double r1 = 100.0 * 140 / 150;
    EXPECT_NEAR(para.knife_flattest_mm, best - (2000 + r1 * r1 / 4000), 0.002);
}

TEST(Reduction, Obstruction_OutOfRangeIsRefused) {
    for (double o : {-1.0, 180.0, std::nan("")}) {
        SCOPED_TRACE(o);
        EXPECT_EQ(reduceFigure(conicInput(200, 1000, 1.0, 1.0, o)).error.kind,
                  ReductionError::Kind::BadObstruction);
    }
}
