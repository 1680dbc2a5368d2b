// uncertainty_study: how often the figure's 95 % intervals hold the truth. A
// known mirror (a 200 mm f/5 under-corrected paraboloid with a raised zone,
// ten zones) is read in sets with normal noise and, if asked, a drift of the
// null; each trial reduces the robust zone means and draws the intervals, and
// the table gives the share of trials whose interval holds the figure of the
// noiseless readings.
//
//   uncertainty_study [--trials N] [--sets S] [--noise MM] [--drift UM_PER_MIN]
//                     [--draws N] [--plain] [--search] [--no-times] [--good]
//
// --plain: the plain percentiles of the draws instead of the draws mirrored
// about the figure; --search: one set, each reading's error known (the
// search's estimate); --no-times: readings without times (no drift fitted).
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "reduce/set_figure.h"

namespace {

struct Options {
    int trials = 200, sets = 3, draws = 2000;
    double noise = 0.005, drift = 0;
    bool plain = false, search = false, times = true;
};

// e = 0.92 against the paraboloid, and a zone 8 µm high in the readings at
// 60 mm; --good: e = 0.99 and a zone of 2 µm, a mirror whose P-V the noise
// of the readings rivals.
double gE = 0.92, gZone = 0.008;
double truthReading(double r) {
    return gE * r * r / 4000 + gZone * std::exp(-(r - 60) * (r - 60) / 50.0);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&] { return i + 1 < argc ? std::atof(argv[++i]) : 0.0; };
        if (a == "--trials")
            o.trials = static_cast<int>(next());
        else if (a == "--sets")
            o.sets = static_cast<int>(next());
        else if (a == "--noise")
            o.noise = next();
        else if (a == "--drift")
            o.drift = next();
        else if (a == "--draws")
            o.draws = static_cast<int>(next());
        else if (a == "--plain")
            o.plain = true;
        else if (a == "--search")
            o.search = true;
        else if (a == "--no-times")
            o.times = false;
        else if (a == "--good") {
            gE = 0.99;
            gZone = 0.002;
        } else {
            std::fputs(
                "usage: uncertainty_study [--trials N] [--sets S] [--noise MM] "
                "[--drift UM_PER_MIN] [--draws N] [--plain] [--search] [--no-times] [--good]\n",
                stderr);
            return 2;
        }
    }
    ReductionInput geometry;
    geometry.aperture_mm = 200;
    geometry.fl_mm = 1000;
    std::vector<double> radii;
    for (int pix = 140; pix >= 50; pix -= 10) radii.push_back(100.0 * pix / 150);
    ReductionInput truthIn = geometry;
    for (auto it = radii.rbegin(); it != radii.rend(); ++it) {
        truthIn.zone_mm.push_back(*it);
        truthIn.knife_mm.push_back(truthReading(*it));
    }
    const Reduction truth = reduceFigure(truthIn);
    std::printf(
        "truth: P-V %.1f nm, RMS %.1f nm, Strehl %.3f, K %.4f; %d sets, noise %.4f mm, "
        "drift %.1f um/min, %s, %s\n",
        truth.pv_nm, truth.rms_nm, truth.strehl_exact, truth.K_fit, o.sets, o.noise, o.drift,
        o.plain ? "plain percentiles" : "mirrored", o.search ? "search estimate" : "sets");
    std::mt19937 rng(1);
    std::normal_distribution<double> noise(0, o.noise);
    double seSum = 0, sdSum = 0, meanErr2 = 0;
    int seN = 0;
    int pv = 0, rms = 0, strehl = 0, K = 0, done = 0;
    double widthPv = 0, errPv = 0;
    for (int trial = 0; trial < o.trials; ++trial) {
        std::vector<SetReading> readings;
        std::vector<double> se;
        double t = 0;
        for (int s = 1; s <= o.sets; ++s) {
            for (std::size_t k = 0; k < radii.size(); ++k) {
                const double r = radii[s % 2 == 1 ? k : radii.size() - 1 - k];
                readings.push_back({r, truthReading(r) + noise(rng) + o.drift * 1e-3 * t / 60, s,
                                    o.times ? t : std::nan("")});
                se.push_back(o.noise);
                t += 60;
            }
        }
        UncertaintyOptions opt;
        opt.draws = o.draws;
        opt.mirrored = !o.plain;
        opt.seed = static_cast<std::uint64_t>(trial) + 1;
        const FigureWithUncertainty f = reduceWithUncertainty(
            setFigureInput(readings, o.search ? se : std::vector<double>{}, geometry), opt);
        if (f.uncertainty.draws == 0) continue;
        for (double s : f.input.errors.se_mm) seSum += s, ++seN;
        for (std::size_t z = 0; z < f.input.in.knife_mm.size(); ++z) {
            const double e = f.input.in.knife_mm[z] - truthReading(f.input.in.zone_mm[z]);
            meanErr2 += e * e;
        }
        sdSum += f.input.sets.pooled_sd_mm;
        ++done;
        const FigureUncertainty& u = f.uncertainty;
        pv += u.pv_nm.contains(truth.pv_nm);
        rms += u.rms_nm.contains(truth.rms_nm);
        strehl += u.strehl.contains(truth.strehl_exact);
        K += u.K.contains(truth.K_fit);
        widthPv += u.pv_nm.hi - u.pv_nm.lo;
        errPv += std::fabs(f.figure.pv_nm - truth.pv_nm);
    }
    auto pct = [&](int n) { return done ? 100.0 * n / done : 0.0; };
    std::printf("trials with intervals %d of %d\n", done, o.trials);
    std::printf("coverage: P-V %.1f %%  RMS %.1f %%  Strehl %.1f %%  K %.1f %%\n", pct(pv),
                pct(rms), pct(strehl), pct(K));
    std::printf("mean P-V interval width %.1f nm, mean |P-V error| %.1f nm\n",
                done ? widthPv / done : 0, done ? errPv / done : 0);
    std::printf(
        "mean zone SE %.5f mm, rms zone error %.5f mm (zone errors share the first zone's offset), "
        "pooled sd %.5f\n",
        seSum / std::max(1, seN), std::sqrt(meanErr2 / std::max(1, seN)),
        sdSum / std::max(1, done));
    return 0;
}
