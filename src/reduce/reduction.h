#pragma once

#include <string>
#include <vector>

// The mirror's figure from its zone nulls: the surface the moving-source
// readings describe, its error against the target conic, and the usual
// figures of merit. Pure functions; nothing here knows about windows, files or
// the tester's state.

struct ReductionInput {
    std::vector<double> zone_mm;   // zone radii, mm, strictly increasing
    std::vector<double> knife_mm;  // knife readings, mm, same order; any constant offset
    // Standard error of each reading, mm, same order; empty when not known.
    std::vector<double> knife_se_mm;
    double aperture_mm = 0;         // clear diameter D
    double fl_mm = 0;               // focal length; radius of curvature R = 2 FL
    double e_target = 1;            // target conic coefficient e (K = -e), 1 = paraboloid
    double wavelength_nm = 550;     // for the figures in waves and the Strehl ratio
    double obstruction_mm = 0;      // central obstruction, diameter: left out of the figures
    int readings = 0;               // readings before mergeCloseZones (0: not merged)
    double merge_tolerance_mm = 0;  // zones closer than this were averaged
};

// What went wrong, with the zone or value it concerns.
struct ReductionError {
    enum class Kind {
        None,
        BadGeometry,        // aperture or focal length not a positive number
        OutOfRange,         // focal ratio outside 1-50 or aperture outside 10-2000 mm
        BadWavelength,      // wavelength not a positive number
        NotFinite,          // a radius or reading is not a number (zone: index)
        TooFewZones,        // fewer than two zones
        ZonesOutOfOrder,    // radii not strictly increasing (zone: the later one)
        ZoneOutsideMirror,  // a radius negative or beyond D / 2 (zone: index)
        TargetUndefined,    // the target conic does not reach the edge (value: radius)
        NormalMissesAxis,   // f - z <= 0 (value: radius in mm, zone: the nearest zone)
        BadObstruction,     // obstruction negative or not below 90 % of the aperture
    };
    Kind kind = Kind::None;
    int zone = -1;     // index into the input, -1 when none
    double value = 0;  // radius in mm where it applies
};

// One zone of the per-zone table.
struct ZoneFigure {
    double r_mm = 0;
    double reading_mm = 0;    // the reading, offset so that f(0) = R
    double target_mm = 0;     // what the target conic gives there, e z_t(r)
    double deviation_mm = 0;  // reading - target, less the shift that fits the band best
    double tolerance_mm = 0;  // quarter-wave tolerance of the zone (see reduction.cpp)
    bool within = true;       // |deviation| <= tolerance
};

struct Reduction {
    ReductionError error;  // kind None: the figures below are valid
    bool ok() const { return error.kind == ReductionError::Kind::None; }

    double R_mm = 0;           // radius of curvature 2 FL
    double wavelength_nm = 0;  // as given
    // Over the clear aperture (outside the obstruction), at the focus of least
    // RMS weighted by area: wavefront P-V and RMS, piston and focus removed.
    double pv_nm = 0, rms_nm = 0;
    double pv_waves = 0, rms_waves = 0;  // the same in waves
    // The same over the measured span only (first to last zone), with its own
    // piston and focus; and whether the outermost zone lies inside 90 % of the
    // radius, so that the edge is extrapolated.
    double span_lo_mm = 0, span_hi_mm = 0;
    double pv_span_nm = 0, rms_span_nm = 0;
    bool edge_unmeasured = false;
    // Surface (glass) error, half the wavefront's: its highest point (high
    // glass, + nm) and its lowest (low glass, - nm), with where they lie.
    double surface_high_nm = 0, surface_high_at_mm = 0;
    double surface_low_nm = 0, surface_low_at_mm = 0;
    // Strehl ratio: the Marechal estimate exp(-(2 pi rms / lambda)^2), and the
    // pupil integral |<exp(i phi)>|^2 over the clear area at its best focus.
    double strehl_marechal = 0, strehl_exact = 0;
    double e_fit = 0, K_fit = 0;   // conic of best fit to the readings, K = -e
    double reading_offset_mm = 0;  // c: added to the readings so that f(0) = R
    int end_degree = 0;            // degree in r^2 of the end polynomial
    // Radius of curvature of the target conic that fits the surface best, and
    // of the best-fit sphere; the knife (moving source, Y) at the sphere's
    // centre, where the mirror looks flattest, less zone 1's (outermost) null.
    double R_fit_mm = 0, R_sphere_mm = 0, knife_flattest_mm = 0;
    // Bands of high glass against the best-fit reference, highest first: where
    // the surface stands within a quarter of its P-V of its highest point.
    struct Band {
        double from_mm = 0, to_mm = 0, peak_nm = 0;
    };
    std::vector<Band> high_bands;

    // The profile on an even grid from the centre to the edge (D / 2).
    std::vector<double> r_mm;
    std::vector<double> surface_mm;    // z(r), the integrated surface
    std::vector<double> error_mm;      // surface error z - z_target less a + b r^2
    std::vector<double> wavefront_nm;  // 2 x error, nm
    std::vector<ZoneFigure> zones;
};

// Reduces one set of readings. On a failure `error` says why and no figure is
// valid.
Reduction reduceFigure(const ReductionInput& in);

// Sag of the target conic z_t(r) = r^2 / (R + sqrt(R^2 - (1 - e) r^2)); NaN
// where the conic does not reach r.
double conicSag(double r, double R, double e);

// The quarter-wave tolerance of a moving-source reading at zone radius r.
double zoneTolerance(double r_mm, double R_mm, double aperture_mm, double wavelength_nm);

// The rule for zones taken more than once or very close together, the same
// for the window and the command line. A reading error e on one of two zones
// delta apart acts as a slope e / delta that the spline carries over the
// neighbouring spacing H: measured on the reduction, the wavefront error is
// about H / (8 delta) times that of the same error on a lone zone. Pairs are
// borne while that stays below twice, delta >= H / 16; with H the mean spacing
// (D / 2) / n of the n readings, readings closer than D / (32 n) are one zone.
double zoneMergeTolerance(double aperture_mm, std::size_t readings);

// Sorts the zones outwards and averages (radius and reading) the readings of
// zones closer than zoneMergeTolerance into one (their standard errors, when
// given, combine as those of a mean); sets `readings` and
// `merge_tolerance_mm` of the input. `lines`, when given, follows the zones
// (each merged zone keeps the first of its lines).
void mergeCloseZones(ReductionInput& in, std::vector<int>* lines = nullptr);
