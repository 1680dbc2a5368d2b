#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

#include "fit/null_sets.h"
#include "link/controller_link.h"

class AutoLog;
class Tester;
struct TesterState;

// The precision null of the automatic measurement ("精密ヌル"): once the
// search has passed a zone's null test, the knife reads the zone at evenly
// spaced Y positions on both sides of that place, every one approached from
// above as the backlash take-up approaches, each reading the mean unfiltered
// difference of NSAMP new frames exposed after the settle time (as every
// reading of a run is taken, see fresh_frames.h). Each set of readings is fitted for its
// zero crossing; the median of the sets is the zone's null, and the knife is
// left there, read once more, for the record and its image.
//
// When no set crosses (the null more than 1 mm from the search's reading, see
// fit::kMaxReach, or no falling slope to trust), the knife goes back to the search's reading and
// the zone keeps it. Either way one line after the search's lines tells the log.

// The plan of the settings PN_SIDE, PN_PITCH, PN_SETS.
fit::BracketPlan PreciseNullPlan(const TesterState& s);

// The check of the settings the AUTOG dialog makes when the option is on: 2
// to 10 readings per side, a spacing of 1 to 100 thousandths, 1 to 9 sets.
bool PreciseNullSettingsValid(const TesterState& s);

// Runs the precision null of zone `zone` at the knife's present place, adding
// each reading to `count`. `stop` says when the operator asked the run to end:
// the readings stop and the search's reading stands. The outcome of the move
// that did not go through when one did not (the run must end), ok() otherwise.
// `se`, when given, receives the standard error of the null it found (mm, see
// PreciseNullSe), 0 when the search's reading stands.
LinkOutcome PreciseNullOfZone(Tester& t, AutoLog& log, int zone, int& count,
                              const std::function<bool()>& stop, double* se = nullptr);

// The standard error of a precision null's Y (mm) from its own readings: each
// crossing set's straight line puts its crossing within (the readings' RMS
// distance from the set's centre) / (the slope over its standard error); the
// median of k crossings within that over sqrt(k) (x 1.2533 from three on, a
// median's loss). Widened sets are taken at the plan's spacing, which errs
// on the large side. 0 when no set crossed.
double PreciseNullSe(const fit::PreciseNull& p, const fit::BracketPlan& plan);

// The null drifts along Y while a run goes (the mirror and its stand warm or
// cool): a zone read minutes after the first is off by the drift meanwhile.
// Once the last zone is recorded, the first zone is read again around where
// its null was (two readings of twice the frames, a pitch above and below,
// their straight line's crossing; a set of the plan when they do not lie on
// both sides): how far that null has moved since is the drift. It is taken
// out of every zone's record in proportion to the time between the first
// zone's record and that zone's: a drift linear in time. The knife goes back
// to where it stood, the zone table too, and the log tells the drift.
// `firstZone` is the zone table's position of the run's first zone.

// One zone's null and when it was recorded (the program's clock, ms).
struct ZoneNullTime {
    int record = 0;  // the record's number in the table
    qint64 ms = 0;
};

// Reads the drift and corrects the records. False only when a move failed on
// the link. Nothing happens for fewer than two records or when the reference
// does not cross (then the log says so and the records stand).
bool TakeDriftOut(Tester& t, AutoLog& log, int firstZone, const std::vector<ZoneNullTime>& nulls,
                  int& count, const std::function<bool()>& stop);

namespace autolog {
// "     精密ヌル z= 1,FT_Y=0.012,FIT_Y=0.0123,SEARCH_Y=0.01,SETS=3/3,SPREAD=0.0008,FIT=LINE,N=13":
// where the knife stands, the median crossing, the search's reading, the sets
// that crossed, their spread (mm), the fit, the readings taken.
QString preciseLine(int zone, const fit::PreciseNull& p, double knifeY, double searchY, int sets);
// "     精密ヌル z= 1,KEPT FT_Y=0.01,NO CROSSING,N=17": the search's reading
// kept, why ("NO CROSSING", "SLOPE TOO SMALL"), the readings taken.
QString preciseKeptLine(int zone, const fit::PreciseNull& p, double searchY);
// "     ドリフト z= 1,DRIFT=0.0021,MIN=3.51,UM/MIN=0.60,N=2": how far the first
// zone's null moved (mm) in the minutes between its record and its reading
// again, the drift per minute (micrometres), the readings taken;
// "     ドリフト z= 1,NO CROSSING,N=6" when it gave no null (nothing corrected).
QString driftLine(int zone, const fit::PreciseNull& p, double drift, double minutes);

}  // namespace autolog
