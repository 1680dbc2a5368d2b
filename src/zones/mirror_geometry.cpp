#include "zones/mirror_geometry.h"

#include <QPainter>
#include <algorithm>

#include "core/controls.h"
#include "core/numfmt.h"
#include "core/tester.h"
#include "core/windows/main_window.h"
#include "core/windows/xymove.h"
#include "zones/zone_table.h"

using namespace Qt::StringLiterals;

namespace {

// Copies range and value of a main-window bar to its twin in XYMOVE.
void copyToTwin(Tester& t, ControlId bar, ControlId twin) {
    const Control c = t.ui[bar];
    setScrollRange(t, twin, c.min, c.max);
    setScrollValue(t, twin, c.value);
}

}  // namespace

void BandChanged(Tester& t) {
    const Control& band = t.ui[MainWindow::band];
    const int x = t.ui[MainWindow::Xmirr].value;
    const int rad = t.ui[MainWindow::Rad].value;
    // The maximum follows Rad (at least 1) once the bars are set up; before
    // that a maximum of 0 puts the markers on the centre.
    const double reach = band.max > 0 ? double(rad) * band.value / band.max : 0.0;
    t.zones.zone_xl = static_cast<std::int16_t>(roundHalfEven(x - reach));
    t.zones.zone_xr = static_cast<std::int16_t>(roundHalfEven(x + reach));
    t.st.pos_zone_p = static_cast<std::int16_t>(band.value);
    // The bar's read-outs follow it at once, not only at the next analysed
    // frame: the frames may stand still (the live view stopped) while a zone
    // step moves the bar.
    Form& m = t.main();
    const int bandMax = std::max(1, band.max);
    m[MainWindow::Label9].text = QString::number(band.value);
    m[MainWindow::Label20].text = fmt(band.value * 100.0 / bandMax, "00.0") + u"%"_s;
    m[MainWindow::Label34].text =
        fmt(mirrorRadiusMm(t.st) * band.value / bandMax, "00.0") + u"mm"_s;
    copyToTwin(t, MainWindow::band, XYMOVE::band8);
}

void RadChanged(Tester& t) {
    const int v = t.ui[MainWindow::Rad].value;
    if (v <= 0) {
        setScrollValue(t, MainWindow::Rad, 1);
    } else {
        t.ui[MainWindow::Label3].text = QString::number(v);
        const Control& band = t.ui[MainWindow::band];
        setScrollRange(t, MainWindow::band, band.min, v);
        t.st.M_R_P = v;
        DrawMirrorCircle(t);
    }
    copyToTwin(t, MainWindow::Rad, XYMOVE::Rad8);
}

void XmirrChanged(Tester& t) {
    copyToTwin(t, MainWindow::Xmirr, XYMOVE::Xmirr8);
    DrawMirrorCircle(t);
}

void YmirrChanged(Tester& t) {
    DrawMirrorCircle(t);
    copyToTwin(t, MainWindow::Ymirr, XYMOVE::Ymirr8);
}

void SetupMirrorBars(Tester& t) {
    TesterState& st = t.st;
    setScrollRange(t, MainWindow::Xmirr, 0, 320);
    setScrollValue(t, MainWindow::Xmirr, st.MIRROR_X);
    setScrollRange(t, MainWindow::Ymirr, 0, 240);
    setScrollValue(t, MainWindow::Ymirr, st.MIRROR_Y);
    setScrollRange(t, MainWindow::Rad, 0, 160);
    setScrollValue(t, MainWindow::Rad, st.MIRROR_R);
    // A radius of 0 in the settings file raises no change from a fresh bar,
    // and the mirror radius divides every zone percentage: put it on 1.
    if (t.ui[MainWindow::Rad].value < 1) setScrollValue(t, MainWindow::Rad, 1);
    // M_R_P is the bar's value, so that a radius beyond 160 in the file is
    // taken as the 160 the bar shows.
    st.M_R_P = t.ui[MainWindow::Rad].value;

    // The profile holds offsets up to 170 only: a larger outermost zone from
    // the settings file is brought within it.
    st.max_zone = static_cast<std::int16_t>(std::clamp<int>(st.max_zone, 1, kMaxZoneRadius));
    const int rad = t.ui[MainWindow::Rad].value;
    setScrollRange(t, MainWindow::band, 0, rad);
    setScrollValue(t, MainWindow::band, rad);
    if (st.max_zone > t.ui[MainWindow::band].max)
        setScrollRange(t, MainWindow::band, 0, st.max_zone);
    setScrollValue(t, MainWindow::band, st.max_zone);
}

void DrawMirrorCircle(Tester& t) {
    const int x = t.ui[MainWindow::Xmirr].value;
    const int y = t.ui[MainWindow::Ymirr].value;
    const int r = t.ui[MainWindow::Rad].value;
    QPainter p(&t.frame.image());
    p.setPen(QColor(255, 0, 0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPoint(x, y), r, r);
}

void DrawZoneMarkers(Tester& t, ZoneMarkers where) {
    BandChanged(t);
    const int top = where == ZoneMarkers::OverImage ? t.ui[MainWindow::Ymirr].value : 261;
    QPainter p(&t.frame.image());
    p.setPen(QColor(0, 255, 255));
    p.drawLine(t.zones.zone_xl, top, t.zones.zone_xl, 430);
    p.drawLine(t.zones.zone_xr, top, t.zones.zone_xr, 430);
}
