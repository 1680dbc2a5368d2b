#pragma once

#include <cmath>
#include <span>
#include <vector>

// Zones read more than once: several passes of the automatic measurement, or a
// zone recorded again by hand. Each zone's readings are averaged robustly, a
// reading far from the others is rejected, and the slow drift of the null with
// the mirror's temperature, seen as the same zone reading differently as time
// goes on, is fitted and taken out of every reading. Pure functions.

struct SetReading {
    double zone_mm = 0;            // zone radius
    double knife_mm = 0;           // the knife's reading
    int set = 1;                   // the pass it belongs to, 1 = first
    double time_s = std::nan("");  // when it was read, seconds on any clock; NaN: unknown
};

// One zone and what its readings say.
struct ZoneSet {
    double zone_mm = 0;         // mean radius of its readings
    std::vector<int> readings;  // indices into the input, in input order
    std::vector<int> rejected;  // those trimmed away (a subset of `readings`)
    int kept = 0;               // readings - rejected
    double mean_mm = 0;         // robust mean of the kept readings (drift taken out)
    double sd_mm = 0;           // their standard deviation (n - 1); 0 for one reading
    double se_mm = 0;           // standard error of mean_mm; 0 for one reading
};

// The drift of the null: d(t) = sum over k >= 1 of coef[k - 1] (t - t0)^k, mm,
// t in seconds; d(t0) = 0 at the first reading, so the origin stays.
struct DriftFit {
    int degree = 0;  // 0: no drift fitted (no times, or no zone read twice)
    double t0_s = 0;
    std::vector<double> coef;
    double span_s = 0;      // first to last reading with a time
    double um_per_min = 0;  // (d(end) - d(t0)) / span, µm a minute
    double at(double t_s) const;
};

struct SetAnalysis {
    std::vector<ZoneSet> zones;        // outwards by radius
    std::vector<double> corrected_mm;  // every reading less the drift at its time
    DriftFit drift;
    int sets = 0;             // most readings of any zone
    double pooled_sd_mm = 0;  // one reading's deviation, pooled over the zones
    int pooled_dof = 0;       // its degrees of freedom, sum of (kept - 1)
};

// A reading whose distance from the median of its zone's other readings
// exceeds this many median absolute deviations (scaled to a standard
// deviation, x 1.4826, and pooled with the neighbouring zones) is rejected,
// the worst first. Three readings or more a zone are needed to tell which one
// is wrong. On normal readings, three a zone, about one zone in twenty loses a
// good reading; a reading five deviations off is caught in most zones.
inline constexpr double kRejectMads = 3.0;

// The robust mean of values: the median for three or more, the mean
// otherwise; with the factor by which its standard error exceeds sd / sqrt(n).
double robustMean(std::vector<double> values, double* seFactor = nullptr);

// Groups the readings into zones (radii closer than `group_mm` to the group's
// first are one zone), fits the drift when the readings carry times and some
// zone was read at two times (`take_drift_out`; degree 1 while no zone has
// three readings, else 2), and trims and averages each zone. `min_scale_mm`
// keeps the rejection from firing on readings that differ by less than the
// reading's own resolution.
SetAnalysis analyseReadingSets(std::span<const SetReading> readings, double group_mm,
                               bool take_drift_out = true, double min_scale_mm = 0.0005);
