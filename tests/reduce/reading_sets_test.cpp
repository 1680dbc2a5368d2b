// Zones read in several passes: robust means, rejection of a wild reading,
// and the null's drift with time fitted and taken out.
#include "reduce/reading_sets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

LYRNEX_TEST_KIND(unit);

namespace {

// Ten zones, `sets` passes alternating in direction, each reading a minute
// after the last; the zone's true reading r^2 / 4000, a drift d(t) and
// normal noise of `sd` mm.
std::vector<SetReading> passes(int sets, double sd, double (*drift)(double), unsigned seed) {
    std::mt19937 rng(seed);
    std::normal_distribution<double> noise(0, sd);
    std::vector<SetReading> out;
    double t = 0;
    for (int s = 1; s <= sets; ++s) {
        for (int k = 0; k < 10; ++k) {
            const int z = s % 2 == 1 ? k : 9 - k;
            const double r = 10.0 + 9.0 * z;
            out.push_back({r, r * r / 4000 + drift(t) + noise(rng), s, t});
            t += 60;
        }
    }
    return out;
}

double none(double) { return 0; }
double linear(double t) { return 0.002 * t / 60; }                      // 2 µm a minute
double curved(double t) { return 0.004 * (1 - std::exp(-t / 900.0)); }  // a mirror cooling

TEST(ReadingSets, DriftIsFittedAndTakenOut) {
    struct Case {
        const char* name;
        double (*drift)(double);
        double um_per_min;  // over the run, as shown
    };
    const double span = 29 * 60.0;
    for (const Case& c : {Case{"none", none, 0.0}, Case{"linear", linear, 2.0},
                          Case{"curved", curved, (curved(span) - curved(0)) / span * 60e3}}) {
        SCOPED_TRACE(c.name);
        const std::vector<SetReading> in = passes(3, 0.0002, c.drift, 7);
        const SetAnalysis a = analyseReadingSets(in, 1.0);
        ASSERT_EQ(a.zones.size(), 10u);
        EXPECT_EQ(a.sets, 3);
        EXPECT_EQ(a.drift.degree, 2);
        EXPECT_NEAR(a.drift.um_per_min, c.um_per_min, 0.1);
        for (const ZoneSet& z : a.zones) {
            EXPECT_TRUE(z.rejected.empty());
            EXPECT_EQ(z.kept, 3);
            // The level of the whole run stays at its first reading.
            EXPECT_NEAR(z.mean_mm, z.zone_mm * z.zone_mm / 4000, 0.0006) << z.zone_mm;
            EXPECT_GT(z.se_mm, 0);
        }
        EXPECT_NEAR(a.pooled_sd_mm, 0.0002, 0.0001);
    }
}

TEST(ReadingSets, WithoutDriftRemovalTheDriftStaysInTheSpread) {
    const std::vector<SetReading> in = passes(3, 0.0002, linear, 7);
    const SetAnalysis a = analyseReadingSets(in, 1.0, false);
    EXPECT_EQ(a.drift.degree, 0);
    EXPECT_GT(a.pooled_sd_mm, 0.01);
}

TEST(ReadingSets, ReadingFiveDeviationsOffIsRejectedAndNamed) {
    // Three passes whose readings scatter by -1, 0, +1 µm about each zone's
    // value (a deviation of 1 µm), in turns so that no drift shows.
    std::vector<SetReading> in = passes(3, 0, none, 1);
    for (std::size_t i = 0; i < in.size(); ++i)
        in[i].knife_mm += 0.001 * static_cast<double>(static_cast<int>(i % 3) - 1);
    // Zone 4 (radius 37) of the second pass, which runs inwards-out.
    ASSERT_DOUBLE_EQ(in[16].zone_mm, 37.0);
    const double wild = in[16].knife_mm + 0.005;
    in[16].knife_mm = wild;
    const SetAnalysis a = analyseReadingSets(in, 1.0);
    int rejectedCount = 0;
    for (const ZoneSet& z : a.zones) {
        rejectedCount += static_cast<int>(z.rejected.size());
        if (z.zone_mm != 37.0) continue;
        ASSERT_EQ(z.rejected, std::vector<int>{16});
        EXPECT_EQ(z.kept, 2);
        EXPECT_NEAR(z.mean_mm, 37.0 * 37.0 / 4000, 0.0011);
    }
    EXPECT_EQ(rejectedCount, 1);
    EXPECT_LT(std::fabs(a.drift.um_per_min), 0.1);
}

TEST(ReadingSets, OneReadingOrTwoAZone) {
    // One pass: each zone once, nothing to fit or trim.
    const SetAnalysis one = analyseReadingSets(passes(1, 0.001, linear, 5), 1.0);
    EXPECT_EQ(one.sets, 1);
    EXPECT_EQ(one.drift.degree, 0);
    for (const ZoneSet& z : one.zones) {
        EXPECT_EQ(z.kept, 1);
        EXPECT_EQ(z.se_mm, 0);
    }
    // A zone recorded twice by hand, no times: their mean, the half difference
    // as its standard error.
    const std::vector<SetReading> hand = {{20, 0.100}, {20, 0.104}, {40, 0.4}};
    const SetAnalysis two = analyseReadingSets(hand, 1.0);
    ASSERT_EQ(two.zones.size(), 2u);
    EXPECT_DOUBLE_EQ(two.zones[0].mean_mm, 0.102);
    EXPECT_NEAR(two.zones[0].se_mm, 0.002, 1e-12);
    EXPECT_EQ(two.zones[1].kept, 1);
    EXPECT_EQ(two.drift.degree, 0);
}

}  // namespace
