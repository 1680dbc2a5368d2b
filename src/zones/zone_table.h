#pragma once

#include <cstdint>

class Tester;
struct TesterState;

// The profile has room for offsets -170 ... +170: no zone radius may lie beyond.
inline constexpr int kMaxZoneRadius = 170;

// The measurement zones: zone 1 is the outermost, of radius max_zone pixels;
// each next zone lies inc_zone_p pixels further in, down to a radius between
// 1 and inc_zone_p.
// Made from the settings by zoneTable().
struct ZoneTable {
    int max_zone;
    int inc_zone_p;

    // N = ceil(max_zone / inc_zone_p); 0 when the table is empty or the step is not positive.
    int count() const;
    // P(n) = max_zone - (n - 1) x inc_zone_p.
    int radius(int n) const { return max_zone - (n - 1) * inc_zone_p; }
    // Radius of zone N.
    int innermost() const { return radius(count()); }
};

// Where the mirror lies in the image and what mirror it is; made from the
// state by mirrorGeometry().
struct MirrorGeometry {
    double M_R_P;  // mirror radius in pixels
    double M_R;    // mirror radius in mm
    double FL;     // focal length at the mirror centre, mm
    std::int32_t PARAB;

    // A radius of p pixels in percent of the mirror radius, and in mm.
    double percentOf(double p) const { return p / M_R_P * 100.0; }
    double mmOf(double p) const { return M_R * p / M_R_P; }
};

ZoneTable zoneTable(const TesterState& st);
MirrorGeometry mirrorGeometry(const TesterState& st);

enum class ZoneDirection { Outward, Inward };

// Selects the next zone outward or inward, if there is one, and puts band on
// the current zone radius (zone_out, zone_in and the automatic measurement).
void ZoneStep(Tester& t, ZoneDirection direction);

// Start-up, record-table step: the first zone is current.
void ResetZoneTable(Tester& t);
