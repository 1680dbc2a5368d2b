#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/scan_table.h"

class Tester;

// The sweep 全径スキャン: the knife steps along Y through the nulls of every
// radius of the horizontal diameter, reading the whole profile at each step,
// and each radius's null is found where its left and right brightness cross.

// Where one radius's sides crossed: the knife Y, its standard error and the
// slope of right minus left against Y (grey levels a mm) at the crossing.
struct Crossing {
    double y_mm = 0;
    double se_mm = 0;
    double slope = 0;
};

// The crossing of one radius from its readings (knife Y and right minus left,
// in the order they were taken). Right minus left falls as Y grows: a knife
// short of the null lights the right side more. The crossing is the sign
// change of the difference (smoothed over three readings) with the steepest
// fall; a straight line is fitted by least squares to the readings around it
// while their difference stays within 60 % of the largest, at least two and
// at most 25 on each side, and the crossing is where the line meets zero.
// Nothing when the sides never cross, when the crossing is not bracketed by
// two readings on each side, or when the fitted slope is not negative.
std::optional<Crossing> fitCrossing(const std::vector<double>& y_mm,
                                    const std::vector<double>& diff);

// The readings of a sweep: the knife Y of each step and, per radius of the
// profile (pixels from the centre), right minus left at that step.
struct ScanReadings {
    std::vector<int> radius_px;             // ascending
    std::vector<double> y_mm;               // one per step
    std::vector<std::vector<double>> diff;  // [radius][step]
};

// The table of a sweep: each radius's crossing, or its name among the missing.
// `mmPerPixel` converts the profile's radii to the mirror's.
ScanTable crossingTable(const ScanReadings& readings, double mmPerPixel);

// Sees a sweep as it goes (the headless sweep prints from it).
class ScanTap {
public:
    virtual ~ScanTap() = default;
    virtual void started(Tester& t, double fromY, double toY, int steps) = 0;
    virtual void stepRead(Tester& t, int step, int steps) = 0;
};

enum class ScanOutcome {
    Finished,     // the table is made, saved and drawn
    NotStarted,   // nothing to sweep (no mirror radius, a step out of range)
    Stopped,      // the operator stopped it (MAN, the dialog's stop, the program's end)
    LinkFailure,  // a move did not go through
    NotSaved,     // the table is made but its file could not be written
};

// The radii of the sweep, 5 % to 97 % of the mirror's radius in pixels, within
// the profile's reach.
std::vector<int> scanRadii(int mirrorRadiusPx);

// The knife's range for a mirror of the settings with the origin at the null
// of the selected zone: from beyond the outermost radius's null to beyond the
// innermost's, by kScanMarginMm; {from, to} with from > to.
std::pair<double, double> scanRange(const Tester& t);
inline constexpr double kScanMarginMm = 0.15;

// The sweep itself, with the frame timer stopped by the caller: moves to the
// start, steps SCAN_STEP thousandths of a millimetre at a time towards the
// mirror's inner nulls, reads NSAMP fresh frames after each step, then fits,
// keeps the table as the session's newest sweep (its rotation the AUTOG box's),
// saves it beside the LIST file and redraws the knife graph.
ScanOutcome runScan(Tester& t, ScanTap* tap = nullptr);

// "全径スキャン": AUTOG's settings taken as "設定" takes them, the frame timer
// stopped for the sweep and started again after it. Nothing when the settings
// were refused or a run already goes.
std::optional<ScanOutcome> scanStart(Tester& t, ScanTap* tap = nullptr);

// The sweep's file: "<prefix>NN_SCAN.TXT" of the measurement number.
QString scanFilePath(const Tester& t);

// The texts of the sweep.
inline constexpr const char* kScanCaption = "全径スキャン";
inline constexpr const char* kScanStepValue = " 全径スキャンのステップが不適（１～１００）。";
inline constexpr const char* kRotationValue = " 鏡の回転の値が不適（-360～360 度）。";

void registerScanEvents(Tester& t);
