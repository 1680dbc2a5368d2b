#pragma once

class FrameBuffer;
struct CaptureState;
struct TesterState;

// The luminance profile along the mirror's horizontal diameter, the heart of
// every frame tick.

// Samples row y of the frame from x0 - r to x0 + r with the dot_s averaging
// pattern into prof_raw (mean grey level x 5 / 8) and runs the three filter
// stages (prof_f1, prof_f2 of the capture's state, then prof_flt) with the
// filter coefficient. Only positions with 0 <= x <= 322 are refreshed; the
// others keep what they held. r is taken as at most 170.
void SampleProfile(TesterState& st, CaptureState& cap, const FrameBuffer& fb, int x0, int y, int r);

// The test profile: a dark-bright-dark-bright pattern whose edges move with the
// knife position, written over -r ... +r of prof_raw and prof_flt.
void SimulatedProfile(TesterState& st, int r);

// The zone values of this frame, whatever is shown: lum_c, lum_l, lum_r from
// prof_raw at 0, -band and +band, their difference lum_d = lum_r - lum_l; with
// the filter on (DFCHK 1) lum_fc, lum_fl, lum_fr from prof_flt (a value the
// diverged filter made infinite or NaN takes the unfiltered one), with it off
// the unfiltered values themselves; lum_fd = lum_fr - lum_fl. The automatic
// measurement reads lum_fl, lum_fr and lum_fd. A band beyond the profile's
// reach of 170 reads 0.
void SetZoneValues(TesterState& st, int band);
