// Astigmatism from the focus of measurements at several rotations.
#include "reduce/astigmatism.h"

#include <gtest/gtest.h>

#include <cmath>

LYRNEX_TEST_KIND(unit);

namespace {

// A 200 mm f/5 mirror: K = R^2 / 2a^2 = 200 mm of focus per mm of wavefront.
constexpr double kD = 200, kFl = 1000, kK = 200;

OrientedFocus focusAt(double rotation, double pvNm, double axisDeg, double minutes = 0,
                      double driftPerMin = 0) {
    OrientedFocus f;
    f.rotation_deg = rotation;
    f.focus_mm = 0.37 - kK * pvNm * 1e-6 * std::cos(2 * (axisDeg + rotation) * M_PI / 180) +
                 driftPerMin * minutes;
    f.se_mm = 0.0005;
    f.minutes = minutes;
    return f;
}

double axisError(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 180.0);
    return std::min(d, 180 - d);
}

}  // namespace

TEST(Astigmatism, KnownDefocusPairGivesTheComponentAlongItsAxes) {
    struct Case {
        double axis, r0, pv, axisOut;
    };
    // 55 nm along X: the pair at 0 and 90 sees all of it; at 30 degrees, cos 60 of it.
    for (const Case c : {Case{0, 0, 55, 0}, Case{90, 0, 55, 90}, Case{30, 0, 27.5, 0},
                         Case{20, 90, 55 * std::cos(2 * 110 * M_PI / 180), 0}}) {
        const auto a =
            astigmatism({focusAt(c.r0, 55, c.axis), focusAt(c.r0 + 90, 55, c.axis)}, kD, kFl);
        ASSERT_TRUE(a) << c.axis;
        EXPECT_FALSE(a->axisKnown);
        EXPECT_NEAR(a->pv_nm, std::fabs(c.pv), 1e-6) << c.axis;
        // The focus difference of one mirror at one origin: the component's
        // sign puts the high axis along X or Y of the first measurement.
        if (c.r0 == 0) EXPECT_NEAR(axisError(a->axis_deg, c.axisOut), 0, 1e-6) << c.axis;
        EXPECT_GT(a->pv_se_nm, 0);
    }
}

TEST(Astigmatism, ThreeOrMoreRotationsGiveTheWholeAndItsAxis) {
    for (double axis : {0.0, 17.0, 45.0, 100.0, 163.0}) {
        const auto three = astigmatism(
            {focusAt(0, 55, axis), focusAt(90, 55, axis), focusAt(45, 55, axis)}, kD, kFl);
        ASSERT_TRUE(three);
        EXPECT_TRUE(three->axisKnown);
        EXPECT_NEAR(three->pv_nm, 55, 1e-6) << axis;
        EXPECT_NEAR(axisError(three->axis_deg, axis), 0, 1e-6) << axis;
        // A steady drift between the measurements is fitted with four.
        const auto four =
            astigmatism({focusAt(0, 55, axis, 0, 0.0005), focusAt(90, 55, axis, 3, 0.0005),
                         focusAt(45, 55, axis, 6, 0.0005), focusAt(135, 55, axis, 9, 0.0005)},
                        kD, kFl);
        ASSERT_TRUE(four);
        EXPECT_TRUE(four->driftFitted);
        EXPECT_NEAR(four->drift_mm_per_min, 0.0005, 1e-9);
        EXPECT_NEAR(four->pv_nm, 55, 1e-6) << axis;
        EXPECT_NEAR(axisError(four->axis_deg, axis), 0, 1e-6) << axis;
    }
}

TEST(Astigmatism, NothingFromOneRotation) {
    EXPECT_FALSE(astigmatism({focusAt(0, 55, 0), focusAt(180, 55, 0)}, kD, kFl));
    EXPECT_FALSE(astigmatism({focusAt(0, 55, 0), focusAt(30, 55, 0)}, kD, kFl));
    EXPECT_FALSE(astigmatism({focusAt(0, 55, 0)}, kD, kFl));
}

TEST(Astigmatism, FocusOfASweepIsItsMeanNullLessTheTarget) {
    ScanTable t;
    t.fl_mm = 1000;
    t.e_target = 1;
    t.rotation_deg = 45;
    for (double r = 10; r <= 90; r += 10) t.rows.push_back({r, r * r / 4000 + 0.123, 0.001, -500});
    const auto f = scanFocus(t);
    ASSERT_TRUE(f);
    EXPECT_NEAR(f->focus_mm, 0.123, 1e-12);
    EXPECT_EQ(f->rotation_deg, 45);
    EXPECT_FALSE(scanFocus(ScanTable{}));
}
