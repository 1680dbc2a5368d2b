#include "zones/zone_analysis.h"

#include <QFont>
#include <QFontMetrics>
#include <QLine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/numfmt.h"
#include "core/tester.h"
#include "core/windows/main_window.h"
#include "zones/mirror_geometry.h"
#include "zones/overlays.h"

using namespace Qt::StringLiterals;

namespace {

const QColor kGreen(0, 255, 0);
const QColor kCyan(0, 255, 255);

// The value rows are printed in 9-point type, unsmoothed, so that each glyph
// keeps the exact colour of its row.
const QFont& valueFont() {
    static const QFont f = [] {
        QFont font;
        font.setPointSize(9);
        font.setStyleStrategy(QFont::NoAntialias);
        return font;
    }();
    return f;
}

// Text is placed by the top-left corner of its line, as on the picture area.
void print(QPainter& p, int ascent, int x, int y, double v) {
    p.drawText(x, y + ascent, fmt(v, "0.0"));
}

double at(const Profile& prof, int i) {
    return prof[std::clamp(i, -Profile::kReach, Profile::kReach)];
}

// Graph row of a luminance; values far off the picture are pinned well
// outside it so that the pixel arithmetic cannot overflow.
int graphY(double v) { return static_cast<int>(std::lround(420.0 - std::clamp(v, -1e6, 1e6))); }

// One trace of the luminance graph: the segments from offset -rad to rad
// whose start lies at 1 <= x <= 322, widening lo ... hi with every value drawn.
void trace(QPainter& p, const Profile& prof, int x0, int rad, double& lo, double& hi) {
    static thread_local std::vector<QLine> lines;
    lines.clear();
    for (int i = -rad; i < rad; ++i) {
        const int x = x0 + i;
        if (x < 1 || x > 322) continue;
        const double a = prof[i];
        const double b = prof[i + 1];
        if (!std::isfinite(a)) continue;
        if (std::isfinite(b)) lines.emplace_back(x, graphY(a), x + 1, graphY(b));
        lo = std::min(lo, a);
        hi = std::max(hi, a);
    }
    if (!lines.empty()) p.drawLines(lines.data(), static_cast<int>(lines.size()));
}

bool go(const TesterState& st, double diff) { return std::fabs(diff) < st.GOVAL && st.GOSIGN == 1; }

}  // namespace

void ZoneAnalysis(Tester& t, const std::function<void()>& compositeStep) {
    const TesterState& st = t.st;
    Form& m = t.main();
    const int band = m[MainWindow::band].value;
    const int bandMax = std::max(1, m[MainWindow::band].max);
    const int rad = std::clamp(m[MainWindow::Rad].value, 0, Profile::kReach);
    const int x0 = m[MainWindow::Xmirr].value;
    const bool df = st.DFCHK == 1;

    QPainter p(&t.frame.image());
    p.setFont(valueFont());
    static const int ascent = QFontMetrics(valueFont()).ascent();

    // 1. Unfiltered value row and the slope at the left point. The values
    // themselves were taken from this frame's profile by the frame tick.
    p.setPen(kGreen);
    print(p, ascent, 20, 240, st.lum_l);
    print(p, ascent, 280, 240, st.lum_r);
    print(p, ascent, 150, 240, st.lum_c);
    const double slope = (at(st.prof_raw, 3 - band) - at(st.prof_raw, -band)) / 3;
    m[MainWindow::Label23].text = u"輝度傾（左側）: "_s + fmt(slope, "0.00");

    // 2. Filtered value row.
    if (df) {
        p.setPen(kCyan);
        print(p, ascent, 20, 251, st.lum_fl);
        print(p, ascent, 280, 251, st.lum_fr);
        print(p, ascent, 150, 251, st.lum_fc);
    }

    // 3.
    m[MainWindow::Label39].text = fmt(st.lum_l, "0.0");
    m[MainWindow::Label40].text = fmt(st.lum_r, "0.0");
    if (df) {
        m[MainWindow::Label28].text = fmt(st.lum_fl, "0.0");
        m[MainWindow::Label29].text = fmt(st.lum_fr, "0.0");
    }

    // 4-6. Luminance graph and the spread of what it shows.
    double lo = 160, hi = 0;
    p.setPen(kGreen);
    trace(p, st.prof_raw, x0, rad, lo, hi);
    if (df) {
        p.setPen(kCyan);
        trace(p, st.prof_flt, x0, rad, lo, hi);
    }
    p.end();
    m[MainWindow::Label38].text = u"最大輝度差:"_s + fmt(hi - lo, "0.0");

    // 7-9. Brighter side and the null sign; equal counts as the left side.
    const bool rightUp = st.lum_r > st.lum_l;
    m[MainWindow::Label10].text = rightUp ? u"●"_s : u"　"_s;
    m[MainWindow::Label11].text = rightUp ? u" "_s : u"● "_s;
    m[MainWindow::Label47].text = go(st, st.lum_d) ? u"GO"_s : QString();
    if (df) {
        const bool fRightUp = st.lum_fr > st.lum_fl;
        m[MainWindow::Label31].text = fRightUp ? u"■"_s : u"　"_s;
        m[MainWindow::Label32].text = fRightUp ? u" "_s : u"■ "_s;
        m[MainWindow::Label48].text = go(st, st.lum_fd) ? u"GO"_s : QString();
    } else {
        m[MainWindow::Label32].text = u" "_s;
        m[MainWindow::Label31].text = u" "_s;
        m[MainWindow::Label48].text = QString();
    }

    // 10.
    StripChartPoint(t);

    // 11-13. Read-outs.
    m[MainWindow::Label12].text = fmt(st.lum_d, "0.0");
    if (df) m[MainWindow::Label30].text = fmt(st.lum_fd, "0.0");
    m[MainWindow::Label6].text =
        u"中心輝度差:"_s + fmt(st.lum_c - (st.lum_r + st.lum_l) / 2, "0.0");
    m[MainWindow::Label9].text = QString::number(band);
    m[MainWindow::Label20].text = fmt(band * 100.0 / bandMax, "00.0") + u"%"_s;
    m[MainWindow::Label3].text = QString::number(m[MainWindow::Rad].value);
    m[MainWindow::Label34].text = fmt(mirrorRadiusMm(st) * band / bandMax, "00.0") + u"mm"_s;

    // 14.
    if (st.disp_gxy > 0) PositionStamp(t);
    // 16. The frame composite, given the frame before this frame's circle and markers.
    if (compositeStep) compositeStep();

    // 17-18. Overlays.
    if (st.border_flg == 1) {
        DrawMirrorCircle(t);
        DrawZoneMarkers(t, ZoneMarkers::OverImage);
    }
    if (t.zones.zone2_flg == 1) DrawZoneMarkers(t, ZoneMarkers::OverGraph);

    // 19.
    StatusLine(t);
}

void StatusLine(Tester& t) {
    const TesterState& st = t.st;
    const Control& band = t.ui[MainWindow::band];
    const double mm = mirrorRadiusMm(st) * band.value / std::max(1, band.max);
    t.ui[MainWindow::Label15].text =
        u"z="_s + QString::number(st.pos_zone) + u" pix="_s + QString::number(st.pos_zone_p) +
        u"  zone="_s + fmt(st.pos_zone_p / st.M_R_P * 100, "00.0") + u"%"_s + u"  r="_s +
        fmt(mm, "00.0") + u"mm"_s + u"  中="_s + fmt(st.lum_c, "00") + u"  左= "_s +
        fmt(st.lum_l, "00.0") + u"   右= "_s + fmt(st.lum_r, "00.0") + u"   差="_s +
        fmt(st.lum_d, "00.0");
}
