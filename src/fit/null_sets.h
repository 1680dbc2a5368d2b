#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "fit/null_fit.h"

// The precision null of one zone: sets of readings bracketing the null found
// by the search, each fitted for its zero crossing, the median of the sets
// taken. The readings themselves (moving the knife, sampling frames) are the
// caller's, so the procedure runs alike on the stage and on synthetic data.
namespace fit {

struct BracketPlan {
    int perSide = 2;  // readings on each side of the set's centre
    int pitch = 10;   // spacing of the readings, 1/1000 mm
    int sets = 1;     // sets of readings, each fitted on its own
};

// A set whose readings all lie on one side of the null is widened on the side
// the null lies, perSide readings at a time, at most this many times. A set
// whose slope is too small to trust is widened once on both sides.
inline constexpr int kMaxWidenings = 2;
// A set that does not cross is moved towards the null (the search stopped far
// from it: a wide tolerance), at most this many times a set:
//  - when its straight line falls steeply enough to be trusted (the fit's
//    slope test) and crosses beyond what the widenings would reach, a new set
//    stands where that line crosses, without widening this one first;
//  - otherwise, once widened, when a reading at its far end already lies past
//    the null while the line crosses beyond it, a new set stands where the
//    line crosses (or, untrusted, between that reading and the last one short
//    of the null);
//  - otherwise single readings go on towards the null at doubling steps (2, 4,
//    8 ... x perSide x pitch beyond the set's end) until the difference takes
//    the sign of the null's far side, and a new set stands where a straight
//    line through the last two readings crosses.
// Every move leads to a full set, fitted as any: only a crossing where the
// difference falls steeply enough is taken (a place where the readings rise
// through zero, or show no trend, is not the null).
inline constexpr int kMaxMoves = 4;
// No reading lies further than this from the search's reading (1/1000 mm).
inline constexpr long kMaxReach = 1000;

// Reads the mean difference with the knife at Y (mm). Nothing when the run
// must end (a failed move, a stop): the procedure then stops at once.
using NullReader = std::function<std::optional<double>(double y)>;

struct PreciseNull {
    bool found = false;             // at least one set crossed; y holds the median
    double y = 0.0;                 // the median of the sets' crossings, mm
    std::vector<double> crossings;  // of the sets that crossed, in order
    std::vector<NullFit> fits;      // every set's last fit, in order
    int readings = 0;               // readings taken, widenings included
    int widenings = 0;              // widenings and steps towards a far null
    bool aborted = false;           // the reader asked to end the run

    // Largest minus smallest crossing; 0 for fewer than two.
    double spread() const;
    // The status of the last set that did not cross (Crossing when all did).
    NullFitStatus failure() const;
    // How the crossings were fitted: Cubic when any set took the cubic.
    NullModel model() const;
};

// Positions of a set are whole thousandths of a millimetre from `start`, the
// search's reading: centre +- pitch, +- 2 pitch, ... +- perSide pitch, read
// from the highest down. The first set is centred on `start`, every later one
// on the median of the crossings so far, rounded to a whole thousandth. A plan
// with perSide or pitch below 1 or sets below 1 takes no reading.
PreciseNull FindPreciseNull(double start, const BracketPlan& plan, const NullReader& read);

}  // namespace fit
