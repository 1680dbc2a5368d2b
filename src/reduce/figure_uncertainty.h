#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

struct Reduction;
struct ReductionInput;
struct SetAnalysis;
struct SetReading;

// How sure the figure is: the zones' reading errors carried through the
// reduction to the wavefront P-V and RMS, the Strehl ratio and the best-fit
// conic, as 95 % intervals, and the chance that the mirror meets a tolerance.
// Pure functions.

// Where the zones' standard errors come from.
enum class ErrorSource {
    None,    // nothing tells how far a reading may be off
    Sets,    // zones read more than once: their scatter
    Search,  // one reading a zone: the null search's own estimate
};

// The standard error of each zone's reading, in the order of the input's
// zones (outwards), and the degrees of freedom of their common scale: the
// draws take the scale itself as uncertain (0: taken as known).
struct ZoneErrors {
    ErrorSource source = ErrorSource::None;
    std::vector<double> se_mm;
    int dof = 0;
    int sets = 0;              // most readings of a zone
    double reading_sd_mm = 0;  // one reading's deviation, pooled (Sets)
    // Sets: draws of the zones' errors (a draw after another, se_mm.size()
    // each), noise of each zone's deviation put through the same analysis as
    // the readings (drift fit, rejection, median), so that they carry what it
    // does to the errors, the drift's fit shared by the zones included; empty:
    // independent normal draws of se_mm.
    std::vector<double> pattern_mm;
    bool known() const { return source != ErrorSource::None && !se_mm.empty(); }
};

// A zone read three times says little of its own scatter: each zone's
// variance is the pooled one shrunk with its own, the pooled weighing as
// this many degrees of freedom (or the pooled ones, if fewer).
inline constexpr int kPriorDof = 8;

// From zones read more than once: `a` is analyseReadingSets(readings,
// group_mm, take_drift_out). Each zone's variance is shrunk towards the
// pooled; the patterns are `patterns` analyses of noise alone at the same
// zones and times, scaled so that the analysis of the noise reports the
// deviation put in (the trimming and the drift's fit make a pooled deviation
// read low); the draws take them in turn. `patterns` below 0: 2000 for up to
// 30 readings, fewer for more (60 000 / readings, at least 500), which keeps
// a full record table near a twentieth of a second. None when no zone kept
// two readings.
ZoneErrors zoneErrorsFromSets(std::span<const SetReading> readings, const SetAnalysis& a,
                              double group_mm, bool take_drift_out = true, int patterns = -1,
                              std::uint64_t seed = 26);

// From the search's estimate of each zone's reading (one set): None unless
// every zone has one (positive and finite).
ZoneErrors zoneErrorsFromSearch(const std::vector<double>& se_mm);

struct Interval {
    double lo = std::nan(""), hi = std::nan("");
    bool valid() const { return std::isfinite(lo) && std::isfinite(hi); }
    bool contains(double v) const { return valid() && v >= lo && v <= hi; }
};

// The tolerances a maker asks the mirror to meet.
enum class Tolerance {
    Strehl08,        // Strehl ratio (pupil integral) >= 0.8
    QuarterWave,     // wavefront P-V <= lambda / 4
    SixthWave,       // <= lambda / 6
    EighthWave,      // <= lambda / 8
    MilliesLacroix,  // every zone within its zoneTolerance for one shift of the readings
};
inline constexpr Tolerance kTolerances[] = {Tolerance::Strehl08, Tolerance::QuarterWave,
                                            Tolerance::SixthWave, Tolerance::EighthWave,
                                            Tolerance::MilliesLacroix};

struct FigureUncertainty {
    ErrorSource source = ErrorSource::None;
    int draws = 0;  // 0: no interval (no errors known, or the reduction failed)
    double wavelength_nm = 0;
    Interval pv_nm, rms_nm, strehl, K;
    // The 95 % band of the wavefront (nm) at radii band_r_mm, and each zone's
    // 95 % half-width of its reading (mm), outwards.
    std::vector<double> band_r_mm, band_lo_nm, band_hi_nm;
    std::vector<double> zone_half_mm;
    // Each draw's figures, for the tolerances.
    std::vector<float> draw_pv_nm, draw_strehl;
    std::vector<char> draw_within;  // Millies-Lacroix met
    // The share of the draws that meet the tolerance, 0 to 1; NaN without draws.
    double probability(Tolerance tol) const;
};

struct UncertaintyOptions {
    int draws = 2000;
    std::uint64_t seed = 26;
    // The P-V's and the conic's draws mirrored about the nominal figure (the
    // bias that noise adds taken out); false: the plain percentiles.
    bool mirrored = true;
};

// Monte Carlo over the zones' errors: each draw adds to every reading its
// error (the patterns in turn, or normal draws of se_mm, on a common scale
// drawn from the degrees of freedom, so that a draw is Student's t), and the
// figures come from the reduction linearised about the nominal readings: the
// wavefront moves linearly with the readings (to parts in a million), P-V,
// RMS and Strehl ratio are then computed from it as the reduction does (the
// Strehl ratio on every eighth grid point, its nominal difference from the
// full integral added back). The draws spread about the measured figure as
// the measured figure spreads about the true one; the P-V, which noise
// inflates (a maximum less a minimum), lies above the truth, so its draws are
// mirrored about the measured figure (2 x figure - draw) before the
// probabilities are counted, and its interval spans both the 2.5 to 97.5
// percentiles of the mirrored draws and those of the plain ones: where noise
// makes most of the P-V, either alone holds the truth in only 88 % of trials,
// both in 96 % (tools/uncertainty_study). The conic's draws are mirrored too
// (linear: no change but the sampling). The RMS and the Strehl ratio keep the
// plain percentiles: near a perfect mirror (RMS near 0, Strehl ratio near 1)
// the mirrored draws cover the truth in only 82 to 90 % of trials, the plain
// ones in 94 %.
FigureUncertainty propagateUncertainty(const ReductionInput& in, const Reduction& nominal,
                                       const ZoneErrors& err, const UncertaintyOptions& opt = {});

// The linearised (first-order) propagation: each figure's standard deviation
// from its derivative by every zone's reading, computed on the full
// reduction, and the 95 % interval value +- t sd.
struct LinearisedUncertainty {
    double pv_sd_nm = 0, rms_sd_nm = 0, strehl_sd = 0, K_sd = 0;
    Interval pv_nm, rms_nm, strehl, K;
    bool ok = false;
};
LinearisedUncertainty linearisedUncertainty(const ReductionInput& in, const Reduction& nominal,
                                            const ZoneErrors& err);

// Student's t quantile for the two-sided 95 % interval (1.96 for dof 0).
double studentT975(int dof);
