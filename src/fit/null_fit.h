#pragma once

#include <span>
#include <vector>

// The zero crossing of the brightness difference of a zone against the knife's
// Y position: the zone's null read from a bracket of readings on both sides of
// it, instead of from one reading.
//
// A knife short of the null lights the zone's right point more than its left,
// so the difference (right minus left) falls as Y grows through the null: the
// fit trusts only a falling slope.
namespace fit {

struct NullReading {
    double y = 0.0;     // knife Y, mm
    double diff = 0.0;  // mean right-minus-left difference read there
};

enum class NullModel { Line, Cubic };

enum class NullFitStatus {
    Crossing,        // y0 holds the null
    NoCrossing,      // the null lies beyond one end of the readings: see `side`
    SlopeTooSmall,   // the readings show no falling trend to trust
    TooFewReadings,  // fewer than kMinNullReadings
};

// Where the readings put the null when they do not bracket it.
enum class NullSide { Inside, Above, Below };

struct NullFit {
    NullFitStatus status = NullFitStatus::TooFewReadings;
    NullModel model = NullModel::Line;
    double y0 = 0.0;      // the crossing, mm (status Crossing; NoCrossing: where it lies)
    double slope = 0.0;   // slope of the straight line, difference per mm
    double slopeT = 0.0;  // |slope| over its standard error
    double f = 0.0;       // F statistic of the cubic against the line; 0 when not tried
    NullSide side = NullSide::Inside;
};

// Below three readings a line leaves nothing to judge its slope by.
inline constexpr int kMinNullReadings = 3;
// The slope is trusted when it falls and lies at least this many standard
// errors from zero: the crossing is then known to better than a fifth of
// the bracket's reach from the slope's uncertainty alone.
inline constexpr double kMinSlopeT = 5.0;
// The cubic replaces the line when the extra-sum-of-squares F test rejects
// the line at this level; it is tried from kMinCubicReadings readings on, so
// that two degrees of freedom are left to judge it.
inline constexpr double kCubicLevel = 0.01;
inline constexpr int kMinCubicReadings = 6;

// Fits the readings and finds their zero crossing.
//
// 1. Fewer than kMinNullReadings: TooFewReadings.
// 2. All differences positive (all short of the null): NoCrossing, Above; all
//    negative: NoCrossing, Below. A bracket on one side is widened or moved,
//    not fitted; slope, slopeT and y0 hold its straight line all the same.
// 3. The straight line by least squares; its slope must be negative with
//    |slope| / se(slope) >= kMinSlopeT, else SlopeTooSmall.
// 4. From kMinCubicReadings readings on, the cubic by least squares (the
//    program's polynomial fit, reduce/polyfit.h); it is
//    taken when F = ((RSS_line - RSS_cubic) / 2) / (RSS_cubic / (n - 4))
//    exceeds the upper kCubicLevel point of F(2, n - 4), which is
//    (v / 2) (level^(-2 / v) - 1) with v = n - 4.
// 5. The crossing: the line's; for the cubic, its falling zero inside the
//    readings' range nearest the line's, or the line's when it has none.
//    A crossing outside the range of the readings is NoCrossing, with the
//    side it lies on.
NullFit FitNull(std::span<const NullReading> readings);

// The upper `level` point of the F distribution with 2 and v degrees of freedom.
double FCritical2(double level, double v);

// The median; the mean of the middle two for an even count; 0 for none.
double Median(std::vector<double> values);

}  // namespace fit
