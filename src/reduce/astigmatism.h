#pragma once

#include <optional>
#include <vector>

#include "core/scan_table.h"

// Astigmatism from measurements of one mirror at several rotations in its cell,
// the knife's origin unchanged between them. Astigmatism of wavefront P-V P
// with its high axis at theta on the mirror puts on the horizontal diameter a
// defocus whose null lies -K P cos 2(theta + rotation) from where it would be,
// K = R^2 / 2a^2 (R the radius of curvature, a the mirror's radius): the focus
// of each measurement is F0 - K P cos 2(theta + rotation).
//
// Two measurements 90 degrees apart see only the component along their axes:
// P cos 2(theta + r0) from the difference of their focus. The axis needs a
// third rotation (45 degrees from them); with four or more, a steady drift of
// the null between the measurements is fitted and taken out as well.

// One measurement: its rotation, its focus (knife mm, the common origin), the
// focus's standard error and when it was taken (minutes, any zero).
struct OrientedFocus {
    double rotation_deg = 0;
    double focus_mm = 0;
    double se_mm = 0;
    double minutes = 0;
};

struct Astigmatism {
    bool axisKnown = false;  // three or more rotations, not all 90 degrees apart
    double pv_nm = 0;        // wavefront P-V (two rotations: the component along their axes)
    double axis_deg = 0;     // high axis on the mirror, 0 ... 180 degrees from +X at rotation 0
    double pv_se_nm = 0;     // from the foci's standard errors
    double drift_mm_per_min = 0;  // fitted when four or more measurements
    bool driftFitted = false;
};

// The focus of a sweep: the weighted mean of its crossings less the target
// conic's nulls, each weighted by its standard error; nothing for an empty
// table.
std::optional<OrientedFocus> scanFocus(const ScanTable& table);

// Astigmatism from two or more measurements of one mirror (aperture and focal
// length in mm, the wavelength is not needed: the result is in nm). Nothing
// when fewer than two rotations differ (mod 180 degrees) or none is 90 degrees
// from another and fewer than three differ.
std::optional<Astigmatism> astigmatism(const std::vector<OrientedFocus>& runs, double aperture_mm,
                                       double fl_mm);
