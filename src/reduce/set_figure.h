#pragma once

#include <span>
#include <vector>

#include "reduce/figure_uncertainty.h"
#include "reduce/reading_sets.h"
#include "reduce/reduction.h"

// Readings, each zone read once or more, as the reduction's input: each
// zone's robust mean (drift taken out, a wild reading rejected) and the
// standard errors that the figure's uncertainty draws on.

struct SetFigureInput {
    ReductionInput in;  // the zones outwards, each once; knife_se_mm: the zones' errors
    SetAnalysis sets;   // what the readings said, zone by zone (empty: not analysed)
    ZoneErrors errors;  // None when nothing tells how far a reading may be off
};

// `geometry` gives the mirror (aperture, focal length, target, wavelength,
// obstruction); `search_se_mm`, when it has one per reading, the null
// search's estimate of each reading's error (0: none), used when no zone
// was read twice. Readings closer than zoneMergeTolerance are one zone. A
// reading or radius that is not a number leaves the readings as they are
// for the reduction to name.
// `patterns`: the draws of zoneErrorsFromSets (0: the zones' errors
// without them, for the input alone; below 0: as many as it chooses).
// `resolution_mm`: the readings' own step, below which no deviation counts
// towards rejecting a reading.
SetFigureInput setFigureInput(std::span<const SetReading> readings,
                              const std::vector<double>& search_se_mm,
                              const ReductionInput& geometry, int patterns = -1,
                              double resolution_mm = 0.0005);

// The figure and how sure it is.
struct FigureWithUncertainty {
    SetFigureInput input;
    Reduction figure;
    FigureUncertainty uncertainty;
};
FigureWithUncertainty reduceWithUncertainty(SetFigureInput input,
                                            const UncertaintyOptions& opt = {});

// Whether the 95 % intervals hold the figure of the true readings (zone
// radii and the nulls' true readings, any common offset): a study of a
// simulated tester counts these over many runs.
struct TruthCoverage {
    Reduction truth;  // the true readings reduced on the same mirror
    bool pv = false, rms = false, strehl = false, K = false;
};
TruthCoverage intervalsHoldTruth(const FigureWithUncertainty& f,
                                 const std::vector<double>& truth_zone_mm,
                                 const std::vector<double>& truth_knife_mm);
