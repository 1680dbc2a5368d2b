// The precision null end to end: the automatic measurement drives the
// emulator's simulated stage over a real pseudo-terminal and reads the
// simulated camera (grey-level noise 4, seeded; the digital filter on). The
// same mirror, noise and seed are measured twice, by the search alone and with
// the precision null; the recorded knife Y of every zone, relative to zone 1's,
// is compared with the simulated truth.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/windows/autog.h"
#include "core/windows/main_window.h"
#include "measure/auto_measure.h"
#include "reduce/polyfit.h"
#include "reduce/records_figure.h"
#include "reduce/reduction.h"
#include "support/simulated_tester.h"

LYRNEX_TEST_KIND(integration);

using namespace Qt::StringLiterals;

namespace {

struct ZoneError {
    int zone = 0;
    int pixels = 0;
    double mm = 0, truth = 0, error = 0;
};

struct RunResult {
    AutoOutcome outcome = AutoOutcome::Stopped;
    std::vector<ZoneError> zones;
    int count = 0;  // the run's measurement count, from its count line
    // The reduction at 550 nm: the wavefront RMS of the measured zones and of
    // the simulated truth at the same zones, and the RMS of their difference.
    bool reduced = false;
    double rmsNm = 0, truthRmsNm = 0, errorRmsNm = 0;
};

// RMS over the mirror's area of the difference of two wavefront profiles on
// the same grid, less the piston and focus (a + b r^2) that fit it best.
double profileErrorRms(const Reduction& a, const Reduction& b) {
    std::vector<double> r2, d, w;
    for (std::size_t i = 0; i < a.r_mm.size() && i < b.r_mm.size(); ++i) {
        r2.push_back(a.r_mm[i] * a.r_mm[i]);
        d.push_back(a.wavefront_nm[i] - b.wavefront_nm[i]);
        w.push_back(a.r_mm[i] > 0 ? a.r_mm[i] : 1e-9);
    }
    const auto fit = polyFit(r2, d, 1, w);
    if (!fit) return -1;
    double sum = 0, weight = 0;
    for (std::size_t i = 0; i < d.size(); ++i) {
        const double e = d[i] - polyEval(*fit, r2[i]);
        sum += w[i] * e * e;
        weight += w[i];
    }
    return std::sqrt(sum / weight);
}

// 140 px inward in 20 px steps, to 20 px. Every character of a move costs the
// link's 50 ms reply window, so both runs take about two minutes; the
// sanitizer build, many times slower, measures the outer two zones.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kZones = 2;
#else
constexpr int kZones = 7;
#endif

RunResult measure(bool precise) {
    RunResult out;
    SimulatedTester sim;
    SimulatedTesterOptions o;
    o.settings.look.noise = 4.0;
    o.settings.look.seed = 12;
    o.settings.mirror.zonalErrors = {{0.0, 0.0}, {80.0, 0.03}, {100.0, 0.0}};
    if (!sim.start(o)) return out;
    Tester& t = sim.t;
    const QString old = QDir::currentPath();
    QDir::setCurrent(sim.dir.path());

    TesterState& s = t.st;
    s.n_zone = kZones;  // the AUTOG settings as they come: LV 50/10/2, OKERR 20, NSAMP 10
    s.PNULL = precise ? 1 : 0;
    t.ui[MainWindow::Timer1].enabled = true;
    out.outcome = *auto_Click(t);
    QDir::setCurrent(old);

    const RecordTable& rec = t.st.records;
    for (int i = 1; i <= rec.n_kiroku; ++i) {
        ZoneError z;
        z.zone = rec[i].zone_no;
        z.pixels = rec[i].zone_pix;
        z.mm = rec[i].zone_mm;
        z.truth = sim.truth(rec[i].zone_mm, rec[1].zone_mm);
        z.error = rec[i].knife_y - rec[1].knife_y - z.truth;
        out.zones.push_back(z);
    }
    if (rec.n_kiroku >= 2) {
        const ReductionInput in = recordsReductionInput(t, 1, 550);
        ReductionInput truthIn = in;
        for (std::size_t i = 0; i < in.zone_mm.size(); ++i)
            truthIn.knife_mm[i] = sim.truth(in.zone_mm[i], rec[1].zone_mm);
        const Reduction measured = reduceFigure(in);
        const Reduction truth = reduceFigure(truthIn);
        if (measured.ok() && truth.ok()) {
            out.reduced = true;
            out.rmsNm = measured.rms_nm;
            out.truthRmsNm = truth.rms_nm;
            out.errorRmsNm = profileErrorRms(measured, truth);
        }
    }
    const auto m = QRegularExpression(u"輝度測定回数(\\d+)回"_s).match(t.ui[AUTOG::Label10].text);
    if (m.hasMatch()) out.count = m.captured(1).toInt();
    return out;
}

void print(const char* title, const RunResult& r) {
    std::printf("%s: %d measurements\n", title, r.count);
    std::printf("  zone  px   r mm    truth mm   error mm\n");
    for (const ZoneError& z : r.zones)
        std::printf("  %4d %4d %6.2f %+10.4f %+10.4f\n", z.zone, z.pixels, z.mm, z.truth, z.error);
    if (r.reduced)
        std::printf("  wavefront RMS %.1f nm (truth %.1f nm), RMS of the difference %.1f nm\n",
                    r.rmsNm, r.truthRmsNm, r.errorRmsNm);
}

}  // namespace

TEST(PreciseNullEndToEnd, OuterHalfWithinFiveThousandthsInAtMostTwiceTheMeasurements) {
    const RunResult search = measure(false);
    const RunResult precise = measure(true);
    print("search alone", search);
    print("precision null", precise);
    ASSERT_EQ(search.outcome, AutoOutcome::Finished);
    ASSERT_EQ(precise.outcome, AutoOutcome::Finished);
    ASSERT_EQ(search.zones.size(), static_cast<std::size_t>(kZones));
    ASSERT_EQ(precise.zones.size(), static_cast<std::size_t>(kZones));
    // The outer half: zones at half the mirror's radius (75 px) and beyond.
    for (const ZoneError& z : precise.zones) {
        if (z.pixels >= 75) {
            EXPECT_LT(std::abs(z.error), 0.005) << "zone " << z.zone;
        }
    }
    ASSERT_GT(search.count, 0);
    EXPECT_LE(precise.count, 2 * search.count);
}
