#pragma once

#include <utility>
#include <vector>

// The simulated tester's optics: a concave conic mirror under the moving-source
// Foucault test (the slit and the knife move together along the axis). Pure
// functions of the mirror passed in; lengths in millimetres.
//
// Signs. The axis is measured from the centre of curvature of the mirror's
// centre, positive away from the mirror, as the knife's Y reading grows: the
// null of an outer zone of a paraboloid lies beyond that of an inner one, so
// the knife Y of a zone's null relative to zone 1's is T(r) - T(r1) of the zone
// theory. Across the beam, x is positive to the right of the image and the
// knife's edge is positive towards +X; the knife blade covers everything left
// of its edge.
namespace sim {

struct Mirror {
    double diameter = 200.0;      // mm
    double focalLength = 1000.0;  // mm at the centre; R = 2 x focal length
    double conic = 1.0;           // e: 1 paraboloid, 0 sphere (e = -K of the conic constant)
    // Zonal errors of the null, mm against zone radius in mm, ascending radii;
    // linear between entries, the end values beyond them. Empty: none.
    std::vector<std::pair<double, double>> zonalErrors;
    // Astigmatism: wavefront P-V (nm) and the angle of its high axis on the
    // mirror (degrees); the mirror turned in its cell by `rotationDeg`, so that
    // the high axis lies at astigDeg + rotationDeg from the picture's +X,
    // counter-clockwise as the camera sees it.
    double astigNm = 0.0;
    double astigDeg = 0.0;
    double rotationDeg = 0.0;

    double R() const { return 2.0 * focalLength; }
    double radius() const { return diameter / 2.0; }
};

// Where the knife stands, from the centre of curvature of the mirror's centre:
// `axial` d along the axis (positive away from the mirror), `transverse` k
// across it (positive towards +X).
struct Knife {
    double axial = 0.0;
    double transverse = 0.0;
};

// Sag of the conic at zone radius rho: z = rho^2 / (R (1 + sqrt(1 - (1 - e) rho^2 / R^2))).
double sag(const Mirror& m, double rho);
// Slope dz/drho of the sag.
double slope(const Mirror& m, double rho);

// The figure alone: where the exact normal at rho meets the axis, from the
// centre of curvature of the centre, z + rho / z'(rho) - R (to first order
// e rho^2 / 2R); 0 at the centre.
double conicNormalOffset(const Mirror& m, double rho);

// The zonal error of the null at rho, interpolated in the table.
double zonalError(const Mirror& m, double rho);

// N(rho): the null of the zone of radius rho, conic and zonal error together.
double nullOffset(const Mirror& m, double rho);

// The defocus the astigmatism puts on the picture's horizontal diameter, as a
// shift of every zone's null along the axis (mm): with the wavefront
// W = (P / 2)(rho / a)^2 cos 2(theta - theta_high), the diameter sees the
// defocus (P / 2a^2) cos 2 theta_high rho^2, whose null lies
// -R^2 P cos 2 theta_high / 2a^2 away.
double astigmaticDefocusMm(const Mirror& m);

// The simulated truth a measurement is checked against: the knife Y of the null
// of zone r relative to that of the reference zone rRef, N(r) - N(rRef).
double nullDifference(const Mirror& m, double r, double rRef);

// Parses a zonal-error table "r:err r:err ..." (mm, blanks or commas between
// pairs). The radii must ascend and be 0 or more. Nothing on bad text; an
// empty text is an empty table.
bool parseZonalErrors(const char* text, std::vector<std::pair<double, double>>& out);

}  // namespace sim
