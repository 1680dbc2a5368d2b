#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "reduce/reduction.h"
#include "reduce/sim_surface.h"
#include "sim/sim_mirror.h"

LYRNEX_TEST_KIND(unit);

// The simulated tester's mirror, read without a camera: the exact normal
// intercepts N(r) of its conic with its zonal-error table, taken at the zones
// of the default geometry, must reduce to the surface those normals describe.

TEST(SimulatedMirror, ExactNormalIntercepts_ReduceToItsSurfaceWithin2nmRms) {
    struct Case {
        const char* what;
        double conic;
        const char* zonal;
        double surfaceRmsNm;  // at least: the match is not a trivial one
    } cases[] = {
        {"the demo's paraboloid", 1.0, "0:0 60:0.006 100:0", 0.2},
        {"a paraboloid with rings", 1.0, "0:0 30:0.05 50:-0.05 70:0.08 100:0", 3},
        {"a turned-down edge", 1.0, "0:0 85:0 100:-0.2", 3},
        {"an under-corrected conic with a zone", 0.9, "0:0.01 20:0 40:0.05 60:0 80:-0.05 93:0", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::Mirror m;
        m.conic = c.conic;
        ASSERT_TRUE(sim::parseZonalErrors(c.zonal, m.zonalErrors));

        // 14 zones of 140 ... 10 pixels on a 150-pixel mirror, readings
        // referred to zone 1 as the knife takes them.
        ReductionInput in;
        in.aperture_mm = m.diameter;
        in.fl_mm = m.focalLength;
        in.e_target = 1;
        const double r1 = m.radius() * 140 / 150;
        for (int pix = 10; pix <= 140; pix += 10) {
            const double r = m.radius() * pix / 150;
            in.zone_mm.push_back(r);
            in.knife_mm.push_back(sim::nullDifference(m, r, r1));
        }
        const Reduction red = reduceFigure(in);
        ASSERT_TRUE(red.ok());

        const std::vector<double> truth = trueSurfaceError(m, in.e_target, red.r_mm.size());
        double sq = 0, w = 0, trueSq = 0;
        for (std::size_t k = 0; k < truth.size(); ++k) {
            const double r = red.r_mm[k], d = red.error_mm[k] - truth[k];
            sq += r * d * d;
            trueSq += r * truth[k] * truth[k];
            w += r;
        }
        const double rmsDiffNm = std::sqrt(sq / w) * 1e6;
        EXPECT_LT(rmsDiffNm, 2.0);
        EXPECT_GT(std::sqrt(trueSq / w) * 1e6, c.surfaceRmsNm);
        std::printf("  %s: surface RMS %.2f nm, reduced %.2f nm, difference RMS %.3f nm\n", c.what,
                    std::sqrt(trueSq / w) * 1e6, red.rms_nm / 2, rmsDiffNm);
    }
}
