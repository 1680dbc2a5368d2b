#include "capture/profile.h"

#include <algorithm>
#include <cmath>

#include "core/frame_buffer.h"
#include "core/numfmt.h"
#include "core/subsystem_states.h"
#include "core/tester_state.h"

namespace {

struct Offset {
    int dx, dy;
};

// The averaging patterns nest: level 2 is the first 5 offsets, level 3 the
// first 11, level 4 all 15.
constexpr Offset kPattern[15] = {{0, 0},  {0, -1}, {0, 1},   {0, -2}, {0, 2},
                                 {0, -3}, {0, 3},  {0, -4},  {0, 4},  {-1, 0},
                                 {1, 0},  {-1, 1}, {-1, -1}, {1, 1},  {1, -1}};

int patternSize(int dot_s) {
    switch (dot_s) {
        case 2:
            return 5;
        case 3:
            return 11;
        case 4:
            return 15;
        default:
            return 1;
    }
}

// The last x of the line that the tick refreshes: three columns beyond the
// image, which read as white.
constexpr int kLastRefreshedX = 322;

}  // namespace

void SampleProfile(TesterState& st, CaptureState& cap, const FrameBuffer& fb, int x0, int y,
                   int r) {
    r = std::clamp(r, 0, Profile::kReach);
    const int n = patternSize(st.dot_s);
    const QRgb* rows[9];
    for (int dy = -4; dy <= 4; ++dy) rows[dy + 4] = fb.line(y + dy);
    const double k = filterCoefficient(st);
    const int first = std::max(-r, -x0);
    const int last = std::min(r, kLastRefreshedX - x0);
    for (int i = first; i <= last; ++i) {
        const int x = x0 + i;
        int sum = 0;
        for (int p = 0; p < n; ++p) {
            const QRgb* row = rows[kPattern[p].dy + 4];
            const int px = x + kPattern[p].dx;
            sum +=
                (row && px >= 0 && px < FrameBuffer::kWidth) ? FrameBuffer::greyOf(row[px]) : 255;
        }
        const double g = static_cast<double>(sum) / n;
        const double v = g * 5 / 8;
        st.prof_raw[i] = v;
        cap.prof_f1[i] = k * v + (1 - k) * cap.prof_f1[i];
        cap.prof_f2[i] = k * cap.prof_f1[i] + (1 - k) * cap.prof_f2[i];
        st.prof_flt[i] = k * cap.prof_f2[i] + (1 - k) * st.prof_flt[i];
    }
}

void SimulatedProfile(TesterState& st, int r) {
    r = std::clamp(r, 0, Profile::kReach);
    const double B = 165, D = 5;
    const double X = st.POS_X_MM, Y = st.POS_Y_MM;
    const auto a = roundHalfEven(-r - 18 * Y);
    const auto b = a + 17;
    const std::int64_t c = -5, d = 5;
    const auto e = roundHalfEven(r + 18 * Y - 20);
    const auto f = e + 20;
    const double gain = 1 + Y / 100 * 8 - X * 30;
    // Each rule overrides the ones before it where both apply.
    for (int i = -r; i <= r; ++i) {
        double v = st.prof_raw[i];
        if (i <= a) v = D;
        if (a < i && i <= b)
            v = D + (B - D) * static_cast<double>(i - a) / static_cast<double>(b - a);
        if (b <= i && i <= c) v = B;
        if (c < i && i <= d)
            v = B - (B - D) * static_cast<double>(i - c) / static_cast<double>(d - c);
        if (d <= i && i <= e) v = D;
        if (e < i && i <= f)
            v = D + (B - D) * static_cast<double>(i - e) / static_cast<double>(f - e);
        if (f <= i) v = B;
        st.prof_raw[i] = v * gain;
        st.prof_flt[i] = st.prof_raw[i];
    }
}

namespace {
double at(const Profile& p, int i) {
    return (i < -Profile::kReach || i > Profile::kReach) ? 0.0 : p[i];
}

// A filter coefficient outside 0 ... 2 makes the filter grow without bound;
// once a filtered value is no longer a number, the unfiltered one stands in
// for it, so that neither the screen nor a record ever holds inf or NaN.
double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

void SetZoneValues(TesterState& st, int band) {
    st.lum_c = st.prof_raw[0];
    st.lum_r = at(st.prof_raw, band);
    st.lum_l = at(st.prof_raw, -band);
    st.lum_d = st.lum_r - st.lum_l;
    if (st.DFCHK == 1) {
        st.lum_fc = finiteOr(st.prof_flt[0], st.lum_c);
        st.lum_fr = finiteOr(at(st.prof_flt, band), st.lum_r);
        st.lum_fl = finiteOr(at(st.prof_flt, -band), st.lum_l);
    } else {
        // With the filter off, what the measurement reads as "filtered" is
        // this frame's own value.
        st.lum_fc = st.lum_c;
        st.lum_fr = st.lum_r;
        st.lum_fl = st.lum_l;
    }
    st.lum_fd = st.lum_fr - st.lum_fl;
}
