#include "zones/overlays.h"

#include <QFont>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/numfmt.h"
#include "core/tester.h"
#include "core/windows/main_window.h"
#include "core/windows/zonepm.h"
#include "platform/clock.h"

using namespace Qt::StringLiterals;

namespace {

const QColor kGreen(0, 255, 0);
const QColor kCyan(0, 255, 255);
const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);

Form& zonePm(Tester& t) { return t.ui[ZONEPM::window]; }

// Stamp and scale text in unsmoothed type, so that every glyph pixel keeps the
// exact colour of its text, placed by the top-left corner of the line.
QFont plainFont(int points) {
    QFont f;
    f.setPointSize(points);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

void printAt(QPainter& p, int x, int y, const QString& s) {
    p.drawText(x, y + p.fontMetrics().ascent(), s);
}

// The magnification of the chart: 1 with Mag at its maximum, 10 at its minimum.
int magnification(Tester& t) {
    const Control& mag = t.ui[ZONEPM::Mag];
    return mag.max - mag.value + 1;
}

// A difference as a chart row: 50 is zero, a brighter right side plots above.
int chartRow(double diff, int m) {
    const double y = 50 - diff * m;
    if (!std::isfinite(y)) return y > 0 ? 100 : 0;
    return static_cast<int>(roundHalfEven(std::clamp(y, 0.0, 100.0)));
}

// One trace: the segment from the previous difference to this one.
void segment(QPainter& p, const QColor& c, int pos, std::int16_t& prev, double diff, int m) {
    if (pos > 0) {
        const int from = std::clamp(50 - prev * m, 0, 100);
        p.setPen(c);
        p.drawLine(4 * pos - 4, from, 4 * pos, chartRow(diff, m));
    }
    const double rounded = std::isfinite(diff) ? std::clamp(diff, -32768.0, 32767.0) : 0.0;
    prev = static_cast<std::int16_t>(roundHalfEven(rounded));
}

}  // namespace

void border_Click(Tester& t) { t.st.border_flg = t.st.border_flg == 0 ? 1 : 0; }

void ZONE2_Click(Tester& t) { t.zones.zone2_flg = t.zones.zone2_flg == 0 ? 1 : 0; }

void IMG_D_XY_Click(Tester& t) {
    std::int16_t& g = t.st.disp_gxy;
    g = (g >= 0 && g < 2) ? static_cast<std::int16_t>(g + 1) : std::int16_t{0};
}

void zone_diff_Click(Tester& t) {
    if (t.st.disp_kdf != 0) {
        t.st.disp_kdf = 0;
        zonePm(t).shown = false;
    } else {
        t.st.disp_kdf = 1;
        zonePm(t).shown = true;
    }
}

void kidog_Click(Tester& t) { t.st.KIDOGF = t.st.KIDOGF == 1 ? 0 : 1; }

void StripChartPoint(Tester& t) {
    TesterState& st = t.st;
    QImage& chart = t.zones.kdf_chart;
    if (chart.isNull()) {
        chart = QImage(kStripChartWidth, kStripChartHeight, QImage::Format_RGB32);
        chart.fill(Qt::black);
    }
    const int m = magnification(t);
    QPainter p(&chart);
    if (st.kdf_pos == 0) {
        p.fillRect(0, 0, 206, 101, Qt::black);
        p.setPen(kBlue);
        p.drawLine(0, 50, 205, 50);
    }
    segment(p, kGreen, st.kdf_pos, t.zones.kdf_prev, st.lum_r - st.lum_l, m);
    if (st.DFCHK == 1) segment(p, kCyan, st.kdf_pos, t.zones.kdf_prev_f, st.lum_fr - st.lum_fl, m);
    st.kdf_pos = st.kdf_pos >= 49 ? std::int16_t{0} : static_cast<std::int16_t>(st.kdf_pos + 1);

    // Full scale of the chart above the zero line.
    p.fillRect(182, 2, 24, 9, Qt::black);
    p.setFont(plainFont(8));
    p.setPen(kGreen);
    printAt(p, 182, 2, fmt(50.0 / m, "0.0"));
}

void PositionStamp(Tester& t) {
    const TesterState& st = t.st;
    const int a = st.disp_gxy == 2 ? 219 : 0;
    const int row1 = 230 - a;
    const int row2 = 220 - a;
    QPainter p(&t.frame.image());
    p.setFont(plainFont(9));
    p.setPen(kYellow);
    // Sign and absolute value apart, so the digits stand still as the sign changes.
    auto position = [&](double mm, int y) {
        printAt(p, 287, y, fmt(std::fabs(mm), "0.000"));
        printAt(p, 280, y, mm >= 0 ? u"+"_s : u"-"_s);
    };
    position(st.POS_Y_MM, row1);
    position(st.POS_X_MM, row2);
    const QDateTime now = t.ports.clock.now();
    const QLocale locale = QLocale::system();
    // Time and date at the left edge, each whole: a short date such as
    // "13 Dec 2026" or "2026/12/13" is too long to lose its beginning.
    printAt(p, 1, row2, locale.toString(now.time(), QLocale::ShortFormat));
    printAt(p, 1, row1, locale.toString(now.date(), QLocale::ShortFormat));
}

void StartUpZonePm(Tester& t) {
    if (t.st.disp_kdf == 1) zonePm(t).shown = true;
}

void registerOverlayEvents(Tester& t) {
    Form& z = zonePm(t);
    z.caption = u"ゾーン輝度差"_s;
    Control& mag = z[ZONEPM::Mag];
    mag.min = 1;
    mag.max = 10;
    mag.value = 10;
    z[ZONEPM::Label1].text = u"倍率"_s;
    // The close box hides ZONEPM and leaves disp_kdf as it was, as WORKINF's
    // does: no Close handler here.

    t.events.on(MainWindow::border, Event::Click, [&t] { border_Click(t); });
    t.events.on(MainWindow::ZONE2, Event::Click, [&t] { ZONE2_Click(t); });
    t.events.on(MainWindow::IMG_D_XY, Event::Click, [&t] { IMG_D_XY_Click(t); });
    t.events.on(MainWindow::zone_diff, Event::Click, [&t] { zone_diff_Click(t); });
    t.events.on(MainWindow::kidog, Event::Click, [&t] { kidog_Click(t); });
}
