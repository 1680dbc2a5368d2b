#include <gtest/gtest.h>

#include <cmath>

#include "capture/profile.h"
#include "core/frame_buffer.h"
#include "core/subsystem_states.h"
#include "core/tester_state.h"
#include "sim/shadowgram.h"
#include "sim/sim_mirror.h"
#include "zones/theory.h"

LYRNEX_TEST_KIND(unit);

namespace {

sim::Mirror paraboloid() { return sim::Mirror{200.0, 1000.0, 1.0, {}}; }

sim::Look quiet() {
    sim::Look look;
    look.noise = 0;
    return look;
}

// The zone values the program reads from a shadowgram: the picture goes into
// the image area and the profile is sampled as a frame tick does, unfiltered
// stages equal to the raw profile (filter coefficient 1).
struct ZoneReading {
    double left, centre, right;
};
ZoneReading readZone(const QImage& picture, const sim::Look& look, int band) {
    FrameBuffer fb;
    fb.replace(picture);
    TesterState st;
    CaptureState cap;
    st.DFW = 10000000;
    SampleProfile(st, cap, fb, look.centreX, look.centreY, look.radius);
    SetZoneValues(st, band);
    return {st.lum_fl, st.lum_fc, st.lum_fr};
}

// Knife axial position where the zone's left and right points are equally
// lit, found by bisection on the light model itself.
double nullByLight(const sim::Mirror& m, const sim::Look& look, double rho) {
    double lo = -5, hi = 5;  // lo is short of the null: right brighter
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        const sim::Knife k{mid, 0.0};
        const double diff =
            sim::brightness(m, look, rho, 0, k) - sim::brightness(m, look, -rho, 0, k);
        (diff > 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

}  // namespace

TEST(SimMirror, ExactNormalOfConics) {
    struct Case {
        double conic, rho, expected;
    } cases[] = {
        {1.0, 100.0, 100.0 * 100.0 / 4000.0},  // paraboloid: exactly rho^2 / 2R
        {1.0, 0.0, 0.0},
        {0.0, 100.0, 0.0},  // sphere: every normal through the centre of curvature
        {0.0, 57.3, 0.0},
    };
    for (const auto& c : cases) {
        sim::Mirror m = paraboloid();
        m.conic = c.conic;
        EXPECT_NEAR(sim::conicNormalOffset(m, c.rho), c.expected, 1e-12) << c.conic << " " << c.rho;
    }
    // Any conic: the general form z + rho / z' - R, and e rho^2 / 2R to first order.
    sim::Mirror m = paraboloid();
    m.conic = 1.3;
    for (double rho : {10.0, 60.0, 100.0}) {
        EXPECT_NEAR(sim::conicNormalOffset(m, rho),
                    sim::sag(m, rho) + rho / sim::slope(m, rho) - m.R(), 1e-9);
        EXPECT_NEAR(sim::conicNormalOffset(m, rho), 1.3 * rho * rho / (2 * m.R()),
                    1e-3 * rho * rho / m.R());
    }
}

TEST(SimMirror, PerfectMirrorTruthIsTheZoneTheory) {
    // The knife Y of a zone's null relative to zone 1's equals T(r) - T(r1).
    const sim::Mirror m = paraboloid();
    const double r1 = 93.3;
    for (double r : {80.0, 50.0, 6.7})
        EXPECT_NEAR(sim::nullDifference(m, r, r1),
                    theory::T(1.0, r, m.focalLength) - theory::T(1.0, r1, m.focalLength), 1e-12);
}

TEST(SimMirror, ZonalErrorsInterpolatedAndAddedToTheNull) {
    sim::Mirror m = paraboloid();
    ASSERT_TRUE(sim::parseZonalErrors(" 0:0, 50:0.004 ;100:-0.002", m.zonalErrors));
    struct Case {
        double rho, error;
    } cases[] = {{0, 0}, {25, 0.002}, {50, 0.004}, {75, 0.001}, {100, -0.002}, {120, -0.002}};
    for (const auto& c : cases) {
        EXPECT_NEAR(sim::zonalError(m, c.rho), c.error, 1e-12) << c.rho;
        EXPECT_NEAR(sim::nullOffset(m, c.rho), c.rho * c.rho / 4000 + c.error, 1e-12) << c.rho;
    }
    EXPECT_NEAR(sim::nullDifference(m, 50, 100), 2500.0 / 4000 + 0.004 - (10000.0 / 4000 - 0.002),
                1e-12);
}

TEST(SimMirror, ZonalTableTextRefusedWhenMalformed) {
    std::vector<std::pair<double, double>> t{{1, 1}};
    for (const char* bad : {"50", "50:", ":1", "50:1 40:2", "-1:0", "10:1x", "a:b", "10:1 10:2"}) {
        EXPECT_FALSE(sim::parseZonalErrors(bad, t)) << bad;
        EXPECT_EQ(t.size(), 1u) << "a refused text leaves the table as it was";
    }
    EXPECT_TRUE(sim::parseZonalErrors("", t));
    EXPECT_TRUE(t.empty());
    EXPECT_TRUE(sim::parseZonalErrors("0:0 40.5:+1e-3", t));
    ASSERT_EQ(t.size(), 2u);
    EXPECT_DOUBLE_EQ(t[1].second, 0.001);
}

TEST(Shadowgram, KnifeShortOfTheNullLightsTheRightPoint) {
    const sim::Mirror m = paraboloid();
    const sim::Look look = quiet();
    const sim::Shadowgram sg(m, look);
    for (int band : {140, 70, 20}) {
        const double n = sim::nullOffset(m, sim::pixelToMm(m, look, band));
        const ZoneReading shortOf = readZone(sg.render({n - 0.02, 0}, 0), look, band);
        const ZoneReading beyond = readZone(sg.render({n + 0.02, 0}, 0), look, band);
        EXPECT_GT(shortOf.right - shortOf.left, 0) << band;  // lum_fd > 0
        EXPECT_LT(beyond.right - beyond.left, 0) << band;
    }
}

TEST(Shadowgram, KnifeTowardsPlusXDarkensTheCentre) {
    const sim::Mirror m = paraboloid();
    const sim::Look look = quiet();
    const sim::Shadowgram sg(m, look);
    double last = 1e9;
    for (double k : {-0.004, -0.002, 0.0, 0.002, 0.004}) {
        const double c = readZone(sg.render({0.3, k}, 0), look, 100).centre;
        EXPECT_LT(c, last) << k;
        last = c;
    }
}

TEST(Shadowgram, EqualGreyAtTheNullOfAnyZone) {
    sim::Mirror m = paraboloid();
    ASSERT_TRUE(sim::parseZonalErrors("0:0 60:0.003 100:-0.001", m.zonalErrors));
    for (double conic : {1.0, 0.0, 0.8}) {
        m.conic = conic;
        sim::Look look = quiet();
        look.centreX = 150;  // off the picture's centre, and clipped at the bottom
        look.centreY = 130;
        look.radius = 140;
        const sim::Shadowgram sg(m, look);
        for (int band : {140, 133, 97, 50, 11, 1}) {
            const double rho = sim::pixelToMm(m, look, band);
            for (double k : {0.0, 0.003, -0.004}) {
                const QImage img = sg.render({sim::nullOffset(m, rho), k}, 0);
                const int y = look.centreY;
                EXPECT_EQ(qRed(img.pixel(look.centreX - band, y)),
                          qRed(img.pixel(look.centreX + band, y)))
                    << conic << " " << band << " " << k;
            }
        }
    }
}

// The horizontal diameter of an astigmatic mirror sees a defocus: every zone's
// null moves by the same amount, by the opposite when the mirror is turned a
// quarter turn, and not at all with the high axis at 45 degrees. The picture
// shows it: equal grey on both sides at the shifted null.
TEST(Shadowgram, AstigmatismShiftsTheDiameterNullWithTheRotation) {
    const sim::Look look = quiet();
    sim::Mirror m = paraboloid();
    m.astigNm = 55;
    m.astigDeg = 20;
    struct Case {
        double rotation, cos2;
    };
    for (const Case c : {Case{0, std::cos(40 * M_PI / 180)}, Case{90, -std::cos(40 * M_PI / 180)},
                         Case{25, 0.0}}) {
        m.rotationDeg = c.rotation;
        // -R^2 P cos 2 theta / 2a^2: 11 um for 55 nm on a 200 mm f/5 mirror.
        EXPECT_NEAR(sim::astigmaticDefocusMm(m), -0.011 * c.cos2, 1e-9) << c.rotation;
        const sim::Shadowgram turned(m, look);
        for (int band : {140, 60, 15}) {
            const double rho = sim::pixelToMm(m, look, band);
            const double shifted = sim::nullOffset(m, rho) + sim::astigmaticDefocusMm(m);
            EXPECT_NEAR(nullByLight(m, look, rho), shifted, 1e-7) << c.rotation << " " << band;
            const QImage img = turned.render({shifted, 0}, 0);
            EXPECT_NEAR(qRed(img.pixel(look.centreX - band, look.centreY)),
                        qRed(img.pixel(look.centreX + band, look.centreY)), 1)
                << c.rotation << " " << band;
        }
    }
}

// Uneven light: at a zone's null the right point is brighter by its share of
// GAIN_LR, as a camera's shading or the lamp would make it.
TEST(Shadowgram, UnevenLightBrightensTheRightSideAtTheNull) {
    const sim::Mirror m = paraboloid();
    sim::Look look = quiet();
    look.gainLR = 0.1;
    const sim::Shadowgram sg(m, look);
    for (int band : {140, 75}) {
        const QImage img = sg.render({sim::nullOffset(m, sim::pixelToMm(m, look, band)), 0}, 0);
        const int right = qRed(img.pixel(look.centreX + band, look.centreY));
        const int left = qRed(img.pixel(look.centreX - band, look.centreY));
        // Half-lit at the null: 95 grey levels, 10 % of it across the mirror.
        EXPECT_NEAR(right - left, 95 * 0.1 * band / 150.0, 1) << band;
    }
}

TEST(Shadowgram, SphereAgainstParaboloidShiftsTheOuterNull) {
    const sim::Look look = quiet();
    sim::Mirror para = paraboloid();
    sim::Mirror sphere = paraboloid();
    sphere.conic = 0;
    const double r = 93.3;
    const double shift = nullByLight(para, look, r) - nullByLight(sphere, look, r);
    EXPECT_NEAR(shift, r * r / (2 * para.R()), 1e-6);
    EXPECT_NEAR(nullByLight(sphere, look, r), 0.0, 1e-9);
}

TEST(Shadowgram, OutsideTheMirrorDarkAndNoiseSeeded) {
    const sim::Mirror m = paraboloid();
    sim::Look look;
    look.noise = 3;
    look.seed = 7;
    const sim::Shadowgram sg(m, look);
    const QImage a = sg.render({0.1, 0}, 5);
    EXPECT_EQ(a.size(), QSize(320, 240));
    EXPECT_EQ(qRed(a.pixel(2, 2)), look.dark);
    EXPECT_EQ(qRed(a.pixel(319, 239)), look.dark);
    EXPECT_EQ(a, sg.render({0.1, 0}, 5)) << "same seed and frame, same picture";
    EXPECT_NE(a, sg.render({0.1, 0}, 6)) << "every frame its own noise";
    sim::Look other = look;
    other.seed = 8;
    EXPECT_NE(a, sim::renderShadowgram(m, other, {0.1, 0}, 5));

    // Far beyond every null the right half is dark and the left bright: the
    // noise there has the standard deviation asked for.
    const QImage far = sg.render({50, 0}, 1);
    double sum = 0, sum2 = 0;
    int n = 0;
    for (int y = 60; y < 180; ++y)
        for (int x = 30; x < 150; ++x) {
            if ((x - 160) * (x - 160) + (y - 120) * (y - 120) > 140 * 140) continue;
            const double g = qRed(far.pixel(x, y));
            sum += g;
            sum2 += g * g;
            ++n;
        }
    const double mean = sum / n;
    EXPECT_NEAR(mean, look.bright, 0.2);
    EXPECT_NEAR(std::sqrt(sum2 / n - mean * mean), 3.0, 0.15);
}

// One renderer reused as the camera uses it, the knife still for some frames,
// then moved along the axis, across it and back: every frame is the picture a
// fresh renderer draws for that knife and frame.
TEST(Shadowgram, ReusedRendererDrawsWhatAFreshOneDraws) {
    const sim::Mirror m{200.0, 1000.0, 1.0, {{0.0, 0.0}, {60.0, 0.006}, {100.0, 0.0}}};
    sim::Look look;
    look.noise = 2;
    look.slitWidth = 0.05;
    const sim::Shadowgram reused(m, look);
    const sim::Knife knives[] = {{2.5, 0},     {2.5, 0}, {2.5, 0},    {2.51, 0},
                                 {2.51, 0.01}, {2.5, 0}, {-1e300, 0}, {2.5, 0}};
    QImage picture;
    std::uint64_t frame = 0;
    for (const sim::Knife& k : knives) {
        ++frame;
        reused.renderInto(picture, k, frame);
        const QImage fresh = sim::Shadowgram(m, look).render(k, frame);
        EXPECT_EQ(picture, fresh) << "frame " << frame;
    }
}
