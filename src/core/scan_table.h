#pragma once

#include <QDateTime>
#include <vector>

// The sweep's result: for every radius of the horizontal diameter that it
// could read, where the left and right brightness crossed, in knife Y.
struct ScanRow {
    double rho_mm = 0;  // radius on the mirror
    double y_mm = 0;    // knife Y of the crossing, relative to the origin
    double se_mm = 0;   // its standard error from the fit
    double slope = 0;   // d(right - left) / dY at the crossing, grey levels a mm
};

struct ScanTable {
    std::vector<ScanRow> rows;          // radii ascending
    std::vector<double> missing_mm;     // radii whose sides never crossed
    double rotation_deg = 0;            // the mirror's rotation in its cell
    double aperture_mm = 0, fl_mm = 0;  // the mirror the sweep was made on
    double e_target = 1;                // its target conic coefficient (K = -e)
    int step_um = 0;                    // the knife's step
    int nsamp = 0;                      // frames a step
    QDateTime taken;                    // when the sweep began
    bool empty() const { return rows.empty(); }
};
