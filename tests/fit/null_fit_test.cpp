// The precision null's arithmetic: the fit of a zone's
// bracket of readings with its zero crossing and its refusals, and the sets
// of readings around the search's null with their median.
#include "fit/null_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "fit/null_sets.h"
#include "reduce/polyfit.h"

LYRNEX_TEST_KIND(unit);

using namespace fit;

namespace {

// A zone's difference against knife Y near its null: falling through zero at
// y0 with `slope` (difference per mm), clamped as the knife's shadow covers
// or clears a zone point.
double knifeCurve(double y, double y0, double slope, double lo = -120, double hi = 120) {
    return std::clamp(slope * (y - y0), lo, hi);
}

std::vector<NullReading> bracket(double centre, double pitch, int perSide, double y0, double slope,
                                 double noise, std::mt19937& rng, double lo = -120,
                                 double hi = 120) {
    std::normal_distribution<double> n(0.0, noise);
    std::vector<NullReading> r;
    for (int j = -perSide; j <= perSide; ++j) {
        if (j == 0) continue;
        const double y = centre + j * pitch;
        r.push_back({y, knifeCurve(y, y0, slope, lo, hi) + (noise > 0 ? n(rng) : 0.0)});
    }
    return r;
}

}  // namespace

TEST(FitNull, NoisyLineCrossesWhereTheTruthIs) {
    // An outer zone: about 2400 per mm; four readings of 10 frames, noise 1.1.
    std::mt19937 rng(7);
    double worst = 0.0;
    for (int trial = 0; trial < 200; ++trial) {
        const double truth = 1.2345 + (trial % 11 - 5) * 0.002;
        const auto r = bracket(1.234, 0.01, 2, truth, -2400, 1.1, rng);
        const NullFit f = FitNull(r);
        ASSERT_EQ(f.status, NullFitStatus::Crossing) << trial;
        EXPECT_EQ(f.model, NullModel::Line);
        EXPECT_LT(f.slope, 0);
        worst = std::max(worst, std::fabs(f.y0 - truth));
    }
    // One reading's noise is 0.0005 mm of knife travel; the fit of four is better.
    EXPECT_LT(worst, 0.0015);
}

TEST(FitNull, NoiselessReadingsGiveTheExactCrossing) {
    std::mt19937 rng(1);
    const NullFit f = FitNull(bracket(0.0, 0.01, 3, 0.0037, -900, 0.0, rng));
    ASSERT_EQ(f.status, NullFitStatus::Crossing);
    EXPECT_NEAR(f.y0, 0.0037, 1e-12);
}

TEST(FitNull, CubicTakenWhenOneSideSaturatesAndBeatsTheLine) {
    // Wide bracket, the right point fully lit from 0.02 mm short: the line
    // is pulled away, the F test prefers the cubic, whose crossing is nearer.
    std::mt19937 rng(3);
    int cubic = 0;
    double lineErr = 0, cubicErr = 0;
    for (int trial = 0; trial < 50; ++trial) {
        const auto r = bracket(0.0, 0.01, 4, 0.004, -2400, 0.5, rng, -120, 40);
        const NullFit f = FitNull(r);
        ASSERT_EQ(f.status, NullFitStatus::Crossing);
        if (f.model == NullModel::Cubic) ++cubic;
        cubicErr += std::fabs(f.y0 - 0.004);
        // The line alone, from the same readings.
        std::vector<double> y, d;
        for (const auto& p : r) y.push_back(p.y), d.push_back(p.diff);
        const auto line = polyFit(y, d, 1);
        lineErr += std::fabs(-(*line)[0] / (*line)[1] - 0.004);
    }
    EXPECT_EQ(cubic, 50);
    EXPECT_LT(cubicErr, lineErr / 2);
}

TEST(FitNull, RefusesWhatItCannotTrust) {
    struct Case {
        const char* what;
        std::vector<NullReading> r;
        NullFitStatus status;
        NullSide side;
    };
    const Case cases[] = {
        {"two readings", {{0, 5}, {0.01, -5}}, NullFitStatus::TooFewReadings, NullSide::Inside},
        {"all short of the null",
         {{0, 50}, {0.01, 30}, {0.02, 10}, {0.03, 1}},
         NullFitStatus::NoCrossing,
         NullSide::Above},
        {"all beyond the null",
         {{0, -5}, {0.01, -30}, {0.02, -50}},
         NullFitStatus::NoCrossing,
         NullSide::Below},
        {"flat noise around zero",
         {{0, 1}, {0.01, -1}, {0.02, 1.2}, {0.03, -0.8}},
         NullFitStatus::SlopeTooSmall,
         NullSide::Inside},
        {"rising: the wrong way",
         {{0, -20}, {0.01, -5}, {0.02, 6}, {0.03, 21}},
         NullFitStatus::SlopeTooSmall,
         NullSide::Inside},
        {"a stale difference of zero",
         {{0, 0}, {0.01, 0}, {0.02, 0}},
         NullFitStatus::SlopeTooSmall,
         NullSide::Inside},
    };
    for (const Case& c : cases) {
        const NullFit f = FitNull(c.r);
        EXPECT_EQ(f.status, c.status) << c.what;
        EXPECT_EQ(f.side, c.side) << c.what;
    }
}

TEST(FitNull, LineCrossingOutsideTheReadingsIsNoCrossingOnItsSide) {
    // Mixed signs, but one negative reading at the far end of a shallow fall.
    const std::vector<NullReading> r{{0, 60}, {0.01, 48}, {0.02, 36}, {0.03, 24}, {0.04, -0.5}};
    const NullFit f = FitNull(r);
    ASSERT_EQ(f.status, NullFitStatus::NoCrossing);
    EXPECT_EQ(f.side, NullSide::Above);
}

TEST(FitNull, FCriticalMatchesTheTables) {
    EXPECT_NEAR(FCritical2(0.01, 2), 99.0, 1e-9);
    EXPECT_NEAR(FCritical2(0.01, 10), 7.559, 1e-3);
    EXPECT_NEAR(FCritical2(0.05, 20), 3.493, 1e-3);
}

TEST(Median, OddEvenAndNone) {
    EXPECT_EQ(Median({3, 1, 2}), 2);
    EXPECT_EQ(Median({4, 1, 3, 2}), 2.5);
    EXPECT_EQ(Median({}), 0);
    EXPECT_EQ(Median({0.01, 0.0102, 0.5}), 0.0102);  // one outlier
}

namespace {

// The stage and camera as the procedure sees them: a knife curve with a
// seeded noise; every position read is kept.
struct SyntheticZone {
    double y0 = 0.0;
    double slope = -2400;
    double noise = 1.0;
    std::mt19937 rng{11};
    std::vector<double> visited;
    // Readings of the set with this number (1-based) are shifted: an outlier set.
    int badSet = 0;
    int perSet = 4;

    NullReader reader() {
        return [this](double y) -> std::optional<double> {
            visited.push_back(y);
            std::normal_distribution<double> n(0.0, noise);
            double shift = 0;
            const int set = static_cast<int>((visited.size() - 1) / perSet) + 1;
            if (set == badSet) shift = 36;
            return knifeCurve(y, y0, slope) + n(rng) + shift;
        };
    }
};

}  // namespace

TEST(FindPreciseNull, SetsAroundTheSearchGiveTheMedianCrossing) {
    SyntheticZone z;
    z.y0 = 2.0127;
    const PreciseNull p = FindPreciseNull(2.01, {2, 10, 3}, z.reader());
    ASSERT_TRUE(p.found);
    EXPECT_NEAR(p.y, 2.0127, 0.001);
    EXPECT_EQ(p.readings, 12);
    EXPECT_EQ(p.crossings.size(), 3u);
    EXPECT_EQ(p.failure(), NullFitStatus::Crossing);
    EXPECT_LT(p.spread(), 0.002);
    // The first set stands on the search's reading, read from the top down;
    // the later ones on the crossing found, to the whole thousandth.
    const std::vector<double> first(z.visited.begin(), z.visited.begin() + 4);
    const std::vector<double> expected{2.03, 2.02, 2.00, 1.99};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(first[i], expected[i], 1e-12);
    EXPECT_NEAR(z.visited[4], 2.013 + 0.02, 0.0011);
    for (std::size_t i = 1; i < z.visited.size(); ++i) {
        if (i % 4 != 0) {
            EXPECT_LT(z.visited[i], z.visited[i - 1]) << "approached from above";
        }
    }
}

TEST(FindPreciseNull, OneSidedBracketWidenedUntilItCrosses) {
    // The search stopped 0.045 mm short: the first four readings all lie short,
    // and their line crosses within the widenings' reach.
    SyntheticZone z;
    z.y0 = 0.045;
    z.slope = -1800;
    const PreciseNull p = FindPreciseNull(0.0, {2, 10, 1}, z.reader());
    ASSERT_TRUE(p.found);
    EXPECT_NEAR(p.y, 0.045, 0.001);
    EXPECT_EQ(p.widenings, 2);
    EXPECT_EQ(p.readings, 8);
    // Widened above, again from the top down: 0.04, 0.03.
    EXPECT_NEAR(z.visited[4], 0.04, 1e-12);
    EXPECT_NEAR(z.visited[5], 0.03, 1e-12);
}

// A search that stopped far from the null (a wide tolerance): the widened set
// still lies on one side, single readings go on towards the null at doubling
// steps until the difference changes sign, and a new set stands there.
TEST(FindPreciseNull, FarNullFoundByMovingTheBracket) {
    for (const double y0 : {-0.27, 0.27, -0.8}) {
        SCOPED_TRACE(y0);
        SyntheticZone z;
        z.y0 = y0;
        const PreciseNull p = FindPreciseNull(0.0, {2, 10, 2}, z.reader());
        ASSERT_TRUE(p.found);
        EXPECT_NEAR(p.y, y0, 0.001);
        EXPECT_LT(p.readings, 40);
    }
}

// Sets that miss the null, each with the way it is found: a line that points
// beyond the widenings' reach moves the set there at once; a widened set whose
// far end has just crossed, while its line crosses beyond it (a zone with a
// gentle slope and a noisy reading at that end), is moved between the two
// readings around the sign change rather than walked away from the null.
TEST(FindPreciseNull, MissedNullFoundWhereverTheSetStood) {
    struct Case {
        const char* what;
        double y0, slope, noise;
        int trials;
    };
    const Case cases[] = {
        {"line points far beyond (clamped readings)", 0.045, -2400, 0.5, 1},
        {"line points far beyond", -0.085, -300, 0.5, 50},
        {"far end just crossed", -0.0595, -300, 0.5, 50},
        {"far end just crossed, above", 0.0598, -300, 0.5, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int trial = 0; trial < c.trials; ++trial) {
            SyntheticZone z;
            z.y0 = c.y0;
            z.slope = c.slope;
            z.noise = c.noise;
            z.rng.seed(static_cast<unsigned>(100 + trial));
            const PreciseNull p = FindPreciseNull(0.0, {2, 10, 1}, z.reader());
            ASSERT_TRUE(p.found) << "trial " << trial;
            EXPECT_NEAR(p.y, c.y0, 0.005) << "trial " << trial;
            EXPECT_LE(p.readings, 16) << "trial " << trial;
        }
    }
}

// Beyond 1 mm from the search's reading the null is not looked for.
TEST(FindPreciseNull, MovingStopsAtItsReach) {
    SyntheticZone z;
    z.y0 = -1.5;
    const PreciseNull p = FindPreciseNull(0.0, {2, 10, 2}, z.reader());
    EXPECT_FALSE(p.found);
    EXPECT_EQ(p.failure(), NullFitStatus::NoCrossing);
    EXPECT_NEAR(*std::min_element(z.visited.begin(), z.visited.end()), -kMaxReach / 1000.0, 1e-12);
}

TEST(FindPreciseNull, NoTrendIsNotFound) {
    SyntheticZone z;
    z.slope = 0;  // the analysis is off: the difference never moves
    z.noise = 0;
    const PreciseNull p = FindPreciseNull(1.0, {3, 5, 2}, z.reader());
    EXPECT_FALSE(p.found);
    EXPECT_EQ(p.failure(), NullFitStatus::SlopeTooSmall);
    // Each set widened once on both sides before it gives up: 2 x (6 + 6).
    EXPECT_EQ(p.readings, 24);
}

// A weak zone (an inner one, a gentle slope) whose four readings cannot vouch
// for their slope is widened once on both sides and found, not kept.
TEST(FindPreciseNull, WeakSlopeWidenedOnBothSidesIsFound) {
    int found = 0;
    for (int trial = 0; trial < 200; ++trial) {
        SyntheticZone z;
        z.y0 = 0.002;
        z.slope = -150;  // 1.5 a pitch against a noise of 0.6
        z.noise = 0.6;
        z.rng.seed(static_cast<unsigned>(trial));
        const PreciseNull p = FindPreciseNull(0.0, {2, 10, 1}, z.reader());
        found += p.found;
        if (p.found) {
            EXPECT_NEAR(p.y, 0.002, 0.012) << "trial " << trial;
        }
    }
    EXPECT_EQ(found, 200);
}

TEST(FindPreciseNull, MedianOfSetsIgnoresOneOutlierSet) {
    SyntheticZone z;
    z.y0 = 0.003;
    z.badSet = 2;  // a disturbance during the second set shifts its crossing by 0.015 mm
    const PreciseNull p = FindPreciseNull(0.0, {2, 10, 3}, z.reader());
    ASSERT_TRUE(p.found);
    ASSERT_EQ(p.crossings.size(), 3u);
    EXPECT_GT(p.spread(), 0.012);
    EXPECT_NEAR(p.y, 0.003, 0.001);
}

TEST(FindPreciseNull, StopsAtOnceWhenTheReaderEndsTheRun) {
    int calls = 0;
    const PreciseNull p = FindPreciseNull(0.0, {2, 10, 3}, [&](double) -> std::optional<double> {
        if (++calls == 3) return std::nullopt;
        return 10.0;
    });
    EXPECT_TRUE(p.aborted);
    EXPECT_FALSE(p.found);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(p.readings, 2);
}

TEST(FindPreciseNull, PlanWithoutReadingsTakesNone) {
    int calls = 0;
    const NullReader r = [&](double) -> std::optional<double> {
        ++calls;
        return 0.0;
    };
    for (const BracketPlan plan :
         {BracketPlan{0, 10, 3}, BracketPlan{2, 0, 3}, BracketPlan{2, 10, 0}})
        EXPECT_FALSE(FindPreciseNull(0.0, plan, r).found);
    EXPECT_EQ(calls, 0);
}
