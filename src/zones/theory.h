#pragma once

// What an ideal conic mirror gives at each zone: the moving-source Foucault
// relation. The exports and the knife graph compare the recorded nulls with it.
namespace theory {

// Conic coefficient e from PARAB (e x 10 000 000); 1.0 for a paraboloid.
inline double e(long parab) { return static_cast<double>(parab) / 10000000.0; }

// Knife offset T(r) in mm of the null of the zone of radius r mm beyond the
// centre of curvature of the mirror centre (radius of curvature 2 x FL).
inline double T(double e, double r, double fl) { return e * r * r / (4.0 * fl); }

// Radius in mm of zone 1, the outermost zone: M_R x max_zone / Rad.
inline double r1(double m_r, double max_zone, double rad) { return m_r * max_zone / rad; }

// Zone-1 correction of the exports, without the conic factor: r1^2 / (4 x FL).
inline double Z1(double r1, double fl) { return r1 * r1 / (4.0 * fl); }

// T(r1): zone 1's offset with the conic factor, as the knife graph uses it.
inline double T_r1(double e, double r1, double fl) { return T(e, r1, fl); }

}  // namespace theory
