// The sweep's crossing fit on readings made up with a known crossing.
#include "measure/scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

LYRNEX_TEST_KIND(unit);

namespace {

// Readings of one radius over a sweep from +0.3 mm down by `step`: right minus
// left falls through zero at y0 with `slope` grey levels a mm, saturates at
// ±`full`, and carries Gaussian noise of `noise` grey levels.
struct Sweep {
    std::vector<double> y, d;
};
Sweep sweep(double y0, double slope, double full, double noise, double step = 0.01,
            unsigned seed = 7) {
    std::mt19937 gen(seed);
    std::normal_distribution<double> n(0.0, noise);
    Sweep s;
    for (double y = 0.3; y >= -0.3 - 1e-9; y -= step) {
        s.y.push_back(y);
        s.d.push_back(std::clamp(slope * (y - y0), -full, full) + (noise > 0 ? n(gen) : 0.0));
    }
    return s;
}

}  // namespace

TEST(ScanCrossing, FoundToAFractionOfTheStepWithAnHonestError) {
    struct Case {
        const char* what;
        double y0, slope, full, noise;
        double within;  // mm: the fit's distance from the crossing at most
    };
    // An outer radius crosses steeply and saturates within a few steps; an
    // inner one falls slowly over the whole sweep.
    const Case cases[] = {
        {"steep, noiseless", 0.0123, -2000, 60, 0, 1e-9},
        {"steep, noisy", -0.0456, -2000, 60, 1.0, 0.002},
        {"slow, noisy", 0.1017, -120, 60, 0.6, 0.004},
        // 3 grey levels on 1.2 a step: no fraction of the step, but an honest error.
        {"slow, very noisy", -0.2011, -120, 60, 3.0, 0.02},
    };
    for (const Case& c : cases) {
        int inside = 0;
        for (unsigned seed = 1; seed <= 20; ++seed) {
            const Sweep s = sweep(c.y0, c.slope, c.full, c.noise, 0.01, seed);
            const auto f = fitCrossing(s.y, s.d);
            ASSERT_TRUE(f) << c.what << " seed " << seed;
            EXPECT_LT(f->slope, 0) << c.what;
            EXPECT_NEAR(f->slope, c.slope, std::fabs(c.slope) * 0.3 + 1) << c.what;
            EXPECT_LT(std::fabs(f->y_mm - c.y0), c.within) << c.what << " seed " << seed;
            if (c.noise == 0) continue;
            EXPECT_GT(f->se_mm, 0) << c.what;
            if (std::fabs(f->y_mm - c.y0) < 2.5 * f->se_mm) ++inside;
        }
        // The standard error says how far off the crossing is: about 95 % of
        // the runs lie within two and a half of it.
        if (c.noise > 0) EXPECT_GE(inside, 17) << c.what;
    }
}

TEST(ScanCrossing, NoCrossingNoFit) {
    struct Case {
        const char* what;
        Sweep s;
    };
    Sweep rising = sweep(0.02, 2000, 60, 0);   // right minus left grows with Y: the wrong way
    Sweep beyond = sweep(0.5, -2000, 60, 0);   // the null never reached: all right-brighter
    Sweep edge = sweep(-0.295, -2000, 60, 0);  // crossed at the last reading only
    Sweep flat;
    for (int i = 0; i < 40; ++i) {
        flat.y.push_back(0.2 - 0.01 * i);
        flat.d.push_back(0.0);
    }
    const Case cases[] = {
        {"rising", rising}, {"beyond", beyond}, {"edge", edge}, {"flat", flat}, {"empty", Sweep{}}};
    for (const Case& c : cases) EXPECT_FALSE(fitCrossing(c.s.y, c.s.d)) << c.what;
}

TEST(ScanCrossing, TableLeavesOutAndNamesTheRadiiThatNeverCrossed) {
    ScanReadings r;
    r.radius_px = {10, 20, 30};
    const Sweep a = sweep(0.05, -500, 60, 0.3, 0.01, 3);
    const Sweep never = sweep(0.9, -500, 60, 0.3, 0.01, 4);
    const Sweep c = sweep(-0.1, -1500, 60, 0.3, 0.01, 5);
    r.y_mm = a.y;
    r.diff = {a.d, never.d, c.d};
    const ScanTable t = crossingTable(r, 0.5);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(t.rows[0].rho_mm, 5.0);
    EXPECT_NEAR(t.rows[0].y_mm, 0.05, 0.003);
    EXPECT_DOUBLE_EQ(t.rows[1].rho_mm, 15.0);
    EXPECT_NEAR(t.rows[1].y_mm, -0.1, 0.003);
    ASSERT_EQ(t.missing_mm.size(), 1u);
    EXPECT_DOUBLE_EQ(t.missing_mm[0], 10.0);
}
