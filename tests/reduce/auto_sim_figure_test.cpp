// End to end: the automatic measurement of the simulated mirror (its own
// sequence driving the emulator's simulated stage over a pseudo-terminal and
// reading the simulated camera), then its records reduced as the window 面精度
// and the headless run reduce them.
#include <gtest/gtest.h>

#include <QDir>
#include <cstdio>

#include "core/windows/main_window.h"
#include "measure/auto_measure.h"
#include "reduce/records_figure.h"
#include "reduce/reduction.h"
#include "reduce/sim_surface.h"
#include "support/simulated_tester.h"

LYRNEX_TEST_KIND(integration);

using namespace Qt::StringLiterals;

namespace {

// Every character costs the link's 50 ms reply window: the plain build
// measures the ten zones from 140 pixels in steps of 10 (93 to 33 mm), the
// sanitizer build, many times slower, only four.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kZones = 4;
#else
constexpr int kZones = 10;
#endif

}  // namespace

TEST(AutoMeasuredSimulatedMirror, ReducesToItsConicAndItsFigure) {
    SimulatedTester sim;
    SimulatedTesterOptions o;
    // An under-corrected 200 mm f/5 mirror (K = -0.9) with a raised zone; the
    // demo's look and filter, as the accuracy test of the measurement has them.
    o.settings.mirror.conic = 0.9;
    o.settings.mirror.zonalErrors = {{0.0, 0.0}, {60.0, 0.01}, {100.0, 0.0}};
    o.settings.look.slitWidth = 0.05;
    o.settings.look.noise = 2.0;
    o.settings.look.seed = 1;
    o.dfCoef = 0.5;
    o.shortOfZone1 = 0.3;
    o.maxZone = 140;
    o.incZone = 10;
    ASSERT_TRUE(sim.start(o));
    const QString old = QDir::currentPath();
    QDir::setCurrent(sim.dir.path());  // AUTOLOG.TXT and the images go there
    Tester& t = sim.t;
    t.st.PARAB = 10000000;  // measured against the paraboloid
    t.st.n_zone = kZones;
    t.st.NSAMP = 10;
    t.st.OKERR = 5;
    t.ui[MainWindow::Text1].text = sim.dir.filePath(u"run"_s);
    t.ui[MainWindow::Timer1].enabled = true;
    const auto outcome = auto_Click(t);
    QDir::setCurrent(old);
    ASSERT_EQ(outcome, AutoOutcome::Finished);
    ASSERT_EQ(t.st.records.n_kiroku, kZones);

    const ReductionInput in = recordsReductionInput(t, 1, 550);
    const Reduction measured = reduceFigure(in);
    ASSERT_TRUE(measured.ok());
    // The simulated mirror's own figure over the whole aperture.
    const std::vector<double> truth =
        trueSurfaceError(sim.settings.mirror, in.e_target, measured.r_mm.size());
    const double truthRmsNm = 2e6 * areaRms(measured.r_mm, truth);

    for (const QString& line : recordsFigureLines(t, 1))
        std::printf("  %s\n", line.toUtf8().constData());
    std::printf("  simulated mirror: wavefront RMS %.1f nm, conic K %.4f\n", truthRmsNm,
                -o.settings.mirror.conic);
    EXPECT_NEAR(measured.K_fit, -o.settings.mirror.conic, 0.05);
    EXPECT_NEAR(measured.rms_nm, truthRmsNm, 20);
}
