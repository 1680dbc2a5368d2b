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
// the null lies, perSide readings at a time, at most this many times.
inline constexpr int kMaxWidenings = 2;
// When the widened set still lies on one side (the search stopped far from
// the null: a wide tolerance), single readings go on towards the null at
// doubling steps (2, 4, 8 ... x perSide x pitch beyond the set's end) until
// the difference changes sign, at most this far from the search's reading
// (1/1000 mm); a new set then stands where a straight line through the last
// two readings crosses, and is widened as any set (not moved again).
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
