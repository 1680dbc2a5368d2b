/*
 * Checks fmt, which renders a number through a mask of zeros, and roundHalfEven against fixed
 * cases.
 */
#include "core/numfmt.h"

#include <gtest/gtest.h>

LYRNEX_TEST_KIND(unit);

TEST(NumberMask, FormatsEveryMask) {
    struct Case {
        double v;
        const char* mask;
        const char* out;
    } cases[] = {
        {0.5, "0", "1"},
        {2.5, "0", "3"},
        {-12, "000", "-012"},
        {7, "00", "07"},
        {0.125, "0.00", "0.13"},
        {-0.123, "0.000", "-0.123"},
        {1.0005, "0.000", "1.001"},
        {72, "0.0000", "72.0000"},
        {2401.08, "0.0000", "2401.0800"},
        {3.14159, "000.00", "003.14"},
        {1e-7, "0.000000", "0.000000"},
        {-0.0004, "0.000", "-0.000"},
        {159.375, "0.0", "159.4"},
        {0, "0.00000", "0.00000"},
        {99.96, "00.0", "100.0"},
        // A negative value keeps its sign in front of the zeros it rounds to.
        {-0.4, "000", "-000"},
        {-0.004, "0.00", "-0.00"},
        {-0.0, "0.00", "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fmt(c.v, c.mask).toStdString(), c.out) << c.v << " " << c.mask;
}

TEST(NumberMask, HalvesRoundToEven) {
    // Exact halves go to the even neighbour in both signs, while 2.51 is not a half and rounds up
    // to 3.
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(2.51), 3);
}
