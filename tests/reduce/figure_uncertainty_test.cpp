// How sure the figure is: the Monte Carlo over the zones' errors against the
// linearised propagation, and how often the intervals hold the truth.
#include "reduce/figure_uncertainty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "reduce/reading_sets.h"
#include "reduce/reduction.h"
#include "reduce/set_figure.h"

LYRNEX_TEST_KIND(unit);

namespace {

ReductionInput mirror200f5() {
    ReductionInput in;
    in.aperture_mm = 200;
    in.fl_mm = 1000;
    return in;
}

// Ten zones of the demo's layout, 140 to 50 pixels of a 150-pixel radius.
std::vector<double> tenZones() {
    std::vector<double> r;
    for (int pix = 50; pix <= 140; pix += 10) r.push_back(100.0 * pix / 150);
    return r;
}

// An under-corrected paraboloid (e = 0.92) with a zone 8 µm high in the
// readings at 60 mm: 65 nm P-V.
double reading(double r) {
    return 0.92 * r * r / 4000 + 0.008 * std::exp(-(r - 60) * (r - 60) / 50);
}

TEST(FigureUncertainty, MonteCarloAgreesWithTheLinearisedPropagation) {
    // Known errors, larger outwards; normal draws (the scale taken as known)
    // and Student's (6 degrees of freedom).
    ReductionInput in = mirror200f5();
    std::vector<double> se;
    for (int k = 1; k <= 14; ++k) {
        const double r = 7.0 * k;
        in.zone_mm.push_back(r);
        in.knife_mm.push_back(reading(r));
        se.push_back(0.001 + 0.001 * r / 100);
    }
    const Reduction nominal = reduceFigure(in);
    ASSERT_TRUE(nominal.ok());
    for (int dof : {0, 6}) {
        SCOPED_TRACE(dof);
        ZoneErrors err = zoneErrorsFromSearch(se);
        err.dof = dof;
        const FigureUncertainty mc = propagateUncertainty(in, nominal, err);
        const LinearisedUncertainty lin = linearisedUncertainty(in, nominal, err);
        ASSERT_EQ(mc.draws, 2000);
        ASSERT_TRUE(lin.ok);
        struct Row {
            const char* name;
            Interval a, b;
            double value;
        };
        for (const Row& row : {Row{"P-V", mc.pv_nm, lin.pv_nm, nominal.pv_nm},
                               Row{"RMS", mc.rms_nm, lin.rms_nm, nominal.rms_nm},
                               Row{"Strehl", mc.strehl, lin.strehl, nominal.strehl_exact},
                               Row{"K", mc.K, lin.K, nominal.K_fit}}) {
            SCOPED_TRACE(row.name);
            const double half = (row.b.hi - row.b.lo) / 2;
            ASSERT_GT(half, 0);
            EXPECT_TRUE(row.a.contains(row.value));
            // 2000 draws put a 2.5 % point within some 5 % of the half-width.
            EXPECT_NEAR(row.a.lo, row.b.lo, 0.1 * half);
            EXPECT_NEAR(row.a.hi, row.b.hi, 0.1 * half);
        }
        // The zones' error bars are t se; the chance of lambda/4 from the same
        // draws lies between those of lambda/8 and of lambda/2 (none here).
        EXPECT_NEAR(mc.zone_half_mm.back(), studentT975(dof) * se.back(), 1e-12);
        EXPECT_GE(mc.probability(Tolerance::QuarterWave), mc.probability(Tolerance::EighthWave));
    }
    // The same seed gives the same intervals.
    const ZoneErrors err = zoneErrorsFromSearch(se);
    EXPECT_EQ(propagateUncertainty(in, nominal, err).pv_nm.lo,
              propagateUncertainty(in, nominal, err).pv_nm.lo);
}

TEST(FigureUncertainty, DrawsFollowTheFullReduction) {
    // The draws' figures come from the reduction linearised: one draw of
    // large errors (10 µm), the figures against reducing the moved readings.
    ReductionInput in = mirror200f5();
    std::vector<double> moved;
    std::mt19937 rng(3);
    std::normal_distribution<double> noise(0, 0.01);
    for (double r : tenZones()) {
        in.zone_mm.push_back(r);
        in.knife_mm.push_back(reading(r));
        moved.push_back(noise(rng));
    }
    const Reduction nominal = reduceFigure(in);
    ZoneErrors err = zoneErrorsFromSearch(std::vector<double>(in.zone_mm.size(), 1.0));
    err.pattern_mm = moved;  // the one draw, repeated
    UncertaintyOptions opt;
    opt.draws = 2;
    opt.mirrored = false;
    const FigureUncertainty u = propagateUncertainty(in, nominal, err, opt);
    ReductionInput shifted = in;
    for (std::size_t i = 0; i < moved.size(); ++i) shifted.knife_mm[i] += moved[i];
    const Reduction full = reduceFigure(shifted);
    ASSERT_TRUE(full.ok());
    ASSERT_EQ(u.draws, 2);
    EXPECT_NEAR(u.pv_nm.lo, full.pv_nm, 0.05);
    EXPECT_NEAR(u.rms_nm.lo, full.rms_nm, 0.01);
    EXPECT_NEAR(u.strehl.lo, full.strehl_exact, 0.002);
    EXPECT_NEAR(u.K.lo, full.K_fit, 1e-6);
    EXPECT_EQ(u.probability(Tolerance::MilliesLacroix),
              full.zones.end() == std::find_if(full.zones.begin(), full.zones.end(),
                                               [](const ZoneFigure& z) { return !z.within; }));
}

TEST(FigureUncertainty, IntervalsHoldTheTruth_ThreeSetsOfNoisyReadings) {
    // The known mirror read three times a zone, in passes that alternate in
    // direction a minute apart, noise 5 µm; the truth is the figure of the
    // noiseless readings. Each trial's 95 % intervals should hold it in 90 to
    // 99 % of the trials.
    const std::vector<double> radii = tenZones();
    ReductionInput truthIn = mirror200f5();
    for (double r : radii) {
        truthIn.zone_mm.push_back(r);
        truthIn.knife_mm.push_back(reading(r));
    }
    const Reduction truth = reduceFigure(truthIn);
    ASSERT_TRUE(truth.ok());
    std::mt19937 rng(11);
    std::normal_distribution<double> noise(0, 0.005);
    const int trials = 100;
    int pv = 0, rms = 0, strehl = 0, K = 0;
    for (int trial = 0; trial < trials; ++trial) {
        std::vector<SetReading> readings;
        double t = 0;
        for (int s = 1; s <= 3; ++s) {
            for (std::size_t k = 0; k < radii.size(); ++k) {
                const double r = radii[s % 2 == 1 ? radii.size() - 1 - k : k];
                readings.push_back({r, reading(r) + noise(rng), s, t});
                t += 60;
            }
        }
        UncertaintyOptions opt;
        opt.draws = 500;
        opt.seed = static_cast<std::uint64_t>(trial) + 1;
        const FigureWithUncertainty f =
            reduceWithUncertainty(setFigureInput(readings, {}, mirror200f5(), 500), opt);
        ASSERT_EQ(f.input.errors.source, ErrorSource::Sets);
        ASSERT_EQ(f.uncertainty.draws, 500);
        const TruthCoverage c = intervalsHoldTruth(f, truthIn.zone_mm, truthIn.knife_mm);
        ASSERT_EQ(c.truth.pv_nm, truth.pv_nm);
        pv += c.pv;
        rms += c.rms;
        strehl += c.strehl;
        K += c.K;
    }
    for (int covered : {pv, rms, strehl, K}) {
        EXPECT_GE(covered, 90);
        EXPECT_LE(covered, 99);
    }
}

TEST(FigureUncertainty, ZoneErrorsOfSets_MatchTheScatterOfTheZoneMeans) {
    // Three passes with times: the drift fitted (there is none) moves every
    // zone's mean, and the trimming and the fit make the readings' deviation
    // read low; the zones' errors must match how far their means really fall
    // from the truth (5 µm readings: the median of three misses by 3.4 µm,
    // with the drift's fit 4.3).
    const std::vector<double> radii = tenZones();
    std::mt19937 rng(2);
    std::normal_distribution<double> noise(0, 0.005);
    double se2 = 0, err2 = 0;
    int n = 0;
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<SetReading> readings;
        double t = 0;
        for (int s = 1; s <= 3; ++s) {
            for (std::size_t k = 0; k < radii.size(); ++k) {
                const double r = radii[s % 2 == 1 ? radii.size() - 1 - k : k];
                readings.push_back({r, reading(r) + noise(rng), s, t});
                t += 60;
            }
        }
        const SetFigureInput f = setFigureInput(readings, {}, mirror200f5(), 200);
        ASSERT_EQ(f.errors.se_mm.size(), radii.size());
        for (std::size_t z = 0; z < radii.size(); ++z) {
            const double e = f.in.knife_mm[z] - reading(f.in.zone_mm[z]);
            err2 += e * e;
            se2 += f.errors.se_mm[z] * f.errors.se_mm[z];
            ++n;
        }
    }
    EXPECT_NEAR(std::sqrt(se2 / n) / std::sqrt(err2 / n), 1.0, 0.1);
}

TEST(FigureUncertainty, WhereTheErrorsComeFrom) {
    const ReductionInput geometry = mirror200f5();
    std::vector<SetReading> once;
    for (double r : tenZones()) once.push_back({r, reading(r)});
    struct Case {
        const char* name;
        std::vector<SetReading> readings;
        std::vector<double> search;
        ErrorSource source;
    };
    std::vector<SetReading> twice = once;
    twice.push_back({once[3].zone_mm, once[3].knife_mm + 0.004});
    std::vector<double> partial(once.size(), 0.003);
    partial[2] = 0;
    for (const Case& c : {Case{"once, no estimate", once, {}, ErrorSource::None},
                          Case{"once, an estimate missing", once, partial, ErrorSource::None},
                          Case{"once, estimated", once, std::vector<double>(once.size(), 0.003),
                               ErrorSource::Search},
                          Case{"a zone read twice", twice, {}, ErrorSource::Sets}}) {
        SCOPED_TRACE(c.name);
        const FigureWithUncertainty f =
            reduceWithUncertainty(setFigureInput(c.readings, c.search, geometry));
        ASSERT_TRUE(f.figure.ok());
        EXPECT_EQ(f.input.errors.source, c.source);
        EXPECT_EQ(f.uncertainty.draws > 0, c.source != ErrorSource::None);
        EXPECT_EQ(f.input.in.zone_mm.size(), once.size());
        // Read once, the input is the readings as they are.
        if (c.readings.size() == once.size()) {
            ReductionInput plain = geometry;
            for (const SetReading& r : once) {
                plain.zone_mm.push_back(r.zone_mm);
                plain.knife_mm.push_back(r.knife_mm);
            }
            mergeCloseZones(plain);
            EXPECT_EQ(f.input.in.knife_mm, plain.knife_mm);
            EXPECT_EQ(f.input.in.zone_mm, plain.zone_mm);
            EXPECT_EQ(f.figure.pv_nm, reduceFigure(plain).pv_nm);
        }
    }
}

}  // namespace
