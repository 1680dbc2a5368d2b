/*
 * Reduces the zone readings to a mirror figure and shows it: RefreshFigure picks the input by the
 * Source list, runs the reduction, with or without the Monte Carlo uncertainty, and replaces the
 * FigurePicture's input, figure and uncertainty together. It then writes the report labels and
 * redraws two images: the wavefront against radius and the Millies-Lacroix deviations against
 * their band. ExportFigure depends on that state and on the labels RefreshFigure wrote, because
 * the PNG sheet is the plots with the label text below. registerFigureEvents wires the window so
 * that opening it, editing the wavelength, conic or obstruction, or a change to the record table
 * each reruns RefreshFigure.
 */
#include "reduce/figure_window.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/display_text.h"
#include "core/numfmt.h"
#include "core/operator.h"
#include "core/tester.h"
#include "core/windows/main_window.h"
#include "core/windows/menseido.h"
#include "export/data_folder.h"
#include "export/list_report.h"
#include "export/text_file.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "reduce/figure_text.h"
#include "reduce/figure_uncertainty.h"
#include "reduce/records_figure.h"
#include "reduce/reduction.h"
#include "reduce/scan_reduce.h"
#include "reduce/set_figure.h"
#include "reduce/uncertainty_text.h"
#include "zones/theory.h"

using namespace Qt::StringLiterals;

namespace {

// Shown by ExportFigure when encoding the PNG, writing the text file or writing the PNG fails; the
// failing paths are appended after a newline.
const char* const kExportFailure =
    " 面精度のファイルを書き込めませんでした。データ格納のフォルダを確かめてください。";
const char* const kNoFigure = " 面精度の計算結果がありません。";

// Formats with a fixed number of decimals but turns anything that rounds to zero into a true zero,
// so that -0.04 at one decimal prints "0.0", not "-0.0".
QString num(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // round(|v| x 10^decimals) is 0 exactly when the printed digits would all be zero.
    if (std::round(std::fabs(v) * scale) == 0) v = 0;
    return QString::number(v, 'f', decimals);
}

// Builds the main report, one line per figure. When u is given, each of P-V, RMS, Strehl ratio and
// K gets its 95 % interval appended to the end of its line. The surface figures are the wavefront
// figures halved, and the target conic is printed as -e_target, the same sign flip RefreshFigure
// applies when it stores a typed K.
QString figureText(const Reduction& r, const ReductionInput& in,
                   const FigureUncertainty* u = nullptr) {
    const QString lambda = u"λ"_s;
    QStringList l;
    l << u"波面誤差 P-V : %1 nm  (%2 λ, %3)  最小RMSの焦点で"_s.arg(
        num(r.pv_nm, 1), num(r.pv_waves, 3), lambdaOver(r.pv_nm, r.wavelength_nm, lambda));
    if (u) l.back() += intervalJa(u->pv_nm, 1, u" nm"_s);
    l << u"波面誤差 RMS : %1 nm  (%2 λ)"_s.arg(num(r.rms_nm, 1), num(r.rms_waves, 3));
    if (u) l.back() += intervalJa(u->rms_nm, 1, u" nm"_s);
    l << u"面誤差 P-V : %1 nm  (%2)  高い面 +%3 nm (r=%4 mm)  低い面 %5 nm (r=%6 mm)"_s.arg(
        num(r.pv_nm / 2, 1), lambdaOver(r.pv_nm / 2, r.wavelength_nm, lambda),
        num(r.surface_high_nm, 1), num(r.surface_high_at_mm, 1), num(r.surface_low_nm, 1),
        num(r.surface_low_at_mm, 1));
    l << u"面誤差 RMS : %1 nm"_s.arg(num(r.rms_nm / 2, 1));
    l << u"測定範囲 %1～%2 mm : 波面 P-V %3 nm  RMS %4 nm"_s.arg(
        num(r.span_lo_mm, 1), num(r.span_hi_mm, 1), num(r.pv_span_nm, 1), num(r.rms_span_nm, 1));
    if (r.edge_unmeasured)
        l << u"注意: 最も外のゾーンが半径の90%より内側です。%1 mm より外は外挿です。"_s.arg(
            num(r.span_hi_mm, 1));
    l << u"ストレール比 : %1 (瞳積分・最良焦点)   %2 (マレシャル近似)"_s.arg(
        num(r.strehl_exact, 3), num(r.strehl_marechal, 3));
    if (u) l.back() += intervalJa(u->strehl, 3);
    l << u"最適円錐定数 K : %1   (目標 K : %2)"_s.arg(num(r.K_fit, 4), num(-in.e_target, 4));
    if (u) l.back() += intervalJa(u->K, 4);
    // The knife position gets an explicit "+" when it is zero or positive, so its sign is always
    // visible.
    l << u"最適曲率半径 : %1 mm   最良焦点のナイフ位置 Y : 最外ゾーンから %2 mm"_s.arg(
        num(r.R_fit_mm, 2),
        (r.knife_flattest_mm >= 0 ? u"+"_s : QString()) + num(r.knife_flattest_mm, 3));
    l << u"高い帯: "_s + highBandsText(r, u"なし"_s);
    QString geometry = u"ゾーン数 : %1   有効口径 : %2 mm   焦点距離 : %3 mm"_s.arg(r.zones.size())
                           .arg(in.aperture_mm)
                           .arg(in.fl_mm);
    // The obstruction is listed only when one is set; zero leaves the geometry line without it.
    if (in.obstruction_mm > 0) geometry += u"   中央遮蔽 : %1 mm"_s.arg(in.obstruction_mm);
    l << geometry;
    // mergeLineJa may return an empty string, and then no line is added.
    if (const QString m = mergeLineJa(in); !m.isEmpty()) l << m;
    return l.join(QLatin1Char('\n'));
}

// Lists the zone table. It walks r.zones from the last entry to the first, so the last zone is
// printed as number 1, and marks each zone ○ or × by its within flag.
QString zoneText(const Reduction& r) {
    QStringList l;
    l << u"ｿﾞｰﾝ 半径(mm)  偏差(mm)  許容(mm)"_s;
    const int n = static_cast<int>(r.zones.size());
    for (int i = n - 1; i >= 0; --i) {
        const ZoneFigure& z = r.zones[static_cast<std::size_t>(i)];
        l << QString::number(n - i).rightJustified(4) + num(z.r_mm, 2).rightJustified(9) +
                 num(z.deviation_mm, 4).rightJustified(10) +
                 num(z.tolerance_mm, 4).rightJustified(10) + (z.within ? u"  ○"_s : u"  ×"_s);
    }
    l << u"許容: 1/4波長(クーデ/ミリエ・ラクロア)"_s;
    return l.join(QLatin1Char('\n'));
}

// A step of 1, 2 or 5 times a power of ten that cuts `span` into about `parts`.
double niceStep(double span, int parts) {
    // Example: a span of 12 in 6 parts gives raw 2 and p 1, so the step is 2. A span of 206.25 in
    // 6 parts gives raw 34.4 and p 10, so 1 and 2 fall short and the step is 50. Callers pass only
    // a positive, finite span.
    const double raw = span / parts;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * p >= raw) return m * p;
    }
    return 10 * p;
}

}  // namespace

// Draws into f.image, which is allocated at the fixed size on first use and then reused. The
// frame, axis titles and grid are drawn even with no figure, and the curve and marks only for a
// successful reduction.
void DrawFigurePlot(FigurePicture& f) {
    if (f.image.isNull())
        f.image = QImage(FigurePicture::kWidth, FigurePicture::kHeight, QImage::Format_RGB32);
    f.image.fill(Qt::white);
    QPainter p(&f.image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(56, 14, FigurePicture::kWidth - 70, FigurePicture::kHeight - 50);
    const double a = f.input ? f.input->aperture_mm / 2 : 0;
    const double band = f.wavelength_nm / 8;
    // Built once. When f.last is empty, r binds to this Reduction, which carries the TooFewZones
    // error, so the code below keeps one path.
    static const Reduction kNone = [] {
        Reduction n;
        n.error.kind = ReductionError::Kind::TooFewZones;
        return n;
    }();
    const Reduction& r = f.last ? *f.last : kNone;
    // The vertical scale is at least 1.5 times lambda/8, so the green band never fills more than
    // two thirds of the half-height. The largest |wavefront|, and the band's ends when intervals
    // are drawn, widen it with 10 % headroom. Example: at 550 nm, band is 68.75 and top is at
    // least 103.1 nm.
    double top = band * 1.5;
    if (r.ok()) {
        for (double w : r.wavefront_nm) top = std::max(top, std::fabs(w) * 1.1);
    }
    // Intervals are drawn only when the reduction succeeded and the Monte Carlo actually ran
    // (draws > 0).
    const FigureUncertainty* u =
        r.ok() && f.uncertainty && f.uncertainty->draws > 0 ? f.uncertainty.get() : nullptr;
    if (u)
        for (std::size_t b = 0; b < u->band_r_mm.size(); ++b)
            top = std::max(
                {top, std::fabs(u->band_lo_nm[b]) * 1.1, std::fabs(u->band_hi_nm[b]) * 1.1});
    // px divides by a, so nothing positional is drawn unless a is positive and finite and top is
    // finite.
    const bool scaled = a > 0 && std::isfinite(a) && std::isfinite(top);
    auto px = [&](double rr) { return area.left() + rr / a * area.width(); };
    auto py = [&](double w) { return area.center().y() - w / top * area.height() / 2; };

    // The band of +-lambda/8: a wavefront within it is a quarter wave P-V.
    if (scaled) {
        p.fillRect(QRectF(QPointF(area.left(), py(band)), QPointF(area.right(), py(-band))),
                   QColor(215, 240, 215));
        // What no zone measured, inside the first and beyond the last, is
        // extrapolated: shaded, over the band; the obstruction darker.
        if (r.ok()) {
            const QBrush shade(QColor(150, 150, 150, 90), Qt::BDiagPattern);
            const QBrush grey(QColor(225, 225, 225, 160));
            // The two unmeasured spans are centre to the first measured radius and last measured
            // radius to the edge; an empty span is skipped.
            for (auto [from, to] : {std::pair{0.0, r.span_lo_mm}, std::pair{r.span_hi_mm, a}}) {
                if (to - from <= 0) continue;
                const QRectF band(QPointF(px(from), area.top()), QPointF(px(to), area.bottom()));
                p.fillRect(band, grey);
                p.fillRect(band, shade);
            }
            if (f.input->obstruction_mm > 0)
                p.fillRect(QRectF(QPointF(area.left(), area.top()),
                                  QPointF(px(f.input->obstruction_mm / 2), area.bottom())),
                           QColor(170, 170, 170));
        }
        p.setPen(QPen(QColor(190, 190, 190), 1));
        // Example: top 103.1 gives niceStep(206.25, 6) = 50 and lines at -100, -50, 0, 50 and 100.
        // Starting at -floor(top/ys)*ys puts a line exactly on zero and keeps every line inside
        // the frame.
        const double ys = niceStep(2 * top, 6);
        for (double y = -std::floor(top / ys) * ys; y <= top; y += ys) {
            p.drawLine(QPointF(area.left(), py(y)), QPointF(area.right(), py(y)));
            p.setPen(Qt::black);
            p.drawText(QRectF(0, py(y) - 8, area.left() - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(y, 'g', 4));
            p.setPen(QPen(QColor(190, 190, 190), 1));
        }
        const double xs = niceStep(a, 5);
        // The 1e-9 slack keeps the tick at the edge x = a when repeated addition of xs lands a
        // hair above it.
        for (double x = 0; x <= a + 1e-9; x += xs) {
            p.drawLine(QPointF(px(x), area.top()), QPointF(px(x), area.bottom()));
            p.setPen(Qt::black);
            p.drawText(QRectF(px(x) - 30, area.bottom() + 2, 60, 16),
                       Qt::AlignHCenter | Qt::AlignTop, QString::number(x, 'g', 4));
            p.setPen(QPen(QColor(190, 190, 190), 1));
        }
    }
    p.setPen(Qt::black);
    p.drawRect(area);
    p.drawText(QRectF(area.left(), FigurePicture::kHeight - 18, area.width(), 16), Qt::AlignHCenter,
               displayText(u"半径 (mm)"_s));
    p.drawText(QRectF(4, 0, 300, 14), Qt::AlignLeft,
               displayText(u"波面誤差 (nm)  ±λ/8  斜線: 外挿"_s));
    if (u) p.drawText(QRectF(300, 0, 216, 14), Qt::AlignRight, displayText(u"青い帯: 95%区間"_s));
    // From here on, only a scaled, successful figure is drawn: the band, the curve and the zone
    // marks.
    if (!r.ok() || !scaled) return;

    // The 95 % band of the draws about the curve.
    if (u) {
        QPolygonF band;
        for (std::size_t b = 0; b < u->band_r_mm.size(); ++b)
            band << QPointF(px(u->band_r_mm[b]), py(u->band_hi_nm[b]));
        // The upper edge runs outwards and the lower edge back inwards, so the points close into
        // one polygon around the curve.
        for (std::size_t b = u->band_r_mm.size(); b-- > 0;)
            band << QPointF(px(u->band_r_mm[b]), py(u->band_lo_nm[b]));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 120, 255, 80));
        p.drawPolygon(band);
        p.setBrush(Qt::NoBrush);
    }

    // Every fourth grid point and the edge: some 500 segments over 450 pixels.
    QPainterPath curve;
    // A successful reduction is taken to have grid points; last is the edge index.
    const std::size_t last = r.r_mm.size() - 1;
    curve.moveTo(px(r.r_mm[0]), py(r.wavefront_nm[0]));
    // k advances by 4 and is clamped to last, so the edge point is always the final vertex; with a
    // single point the loop draws to it once and stops.
    for (std::size_t k = std::min<std::size_t>(4, last);; k = std::min(k + 4, last)) {
        curve.lineTo(px(r.r_mm[k]), py(r.wavefront_nm[k]));
        if (k == last) break;
    }
    p.setPen(QPen(QColor(0, 0, 200), 2));
    p.drawPath(curve);

    // The zones: a mark on the curve where each was measured.
    const double step = a / (static_cast<double>(r.r_mm.size()) - 1);
    for (const ZoneFigure& z : r.zones) {
        const auto k =
            std::min(r.r_mm.size() - 1, static_cast<std::size_t>(std::lround(z.r_mm / step)));
        const QPointF pt(px(z.r_mm), py(r.wavefront_nm[k]));
        p.setPen(QPen(QColor(200, 0, 0), 1));
        p.drawLine(QPointF(pt.x(), area.bottom()), QPointF(pt.x(), area.bottom() - 6));
        // A filled mark for a zone within its tolerance, an open one for a zone outside it.
        p.setBrush(z.within ? QColor(200, 0, 0) : Qt::white);
        p.drawEllipse(pt, 3, 3);
        p.setBrush(Qt::NoBrush);
    }
}

// Draws the deviations and their tolerance band into f.envelope, which is allocated once and
// reused. With no successful figure, no aperture or no zones, only the titles and an empty frame
// appear.
void DrawEnvelopePlot(FigurePicture& f) {
    if (f.envelope.isNull())
        f.envelope =
            QImage(FigurePicture::kWidth, FigurePicture::kEnvelopeHeight, QImage::Format_RGB32);
    f.envelope.fill(Qt::white);
    QPainter p(&f.envelope);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(56, 14, FigurePicture::kWidth - 70, FigurePicture::kEnvelopeHeight - 50);
    p.setPen(Qt::black);
    p.drawText(QRectF(4, 0, 400, 14), Qt::AlignLeft,
               displayText(u"ミリエ・ラクロア: 各ゾーンの偏差 (mm) と許容帯"_s));
    p.drawText(QRectF(area.left(), FigurePicture::kEnvelopeHeight - 18, area.width(), 16),
               Qt::AlignHCenter, displayText(u"半径 (mm)"_s));
    const double a = f.input ? f.input->aperture_mm / 2 : 0;
    if (!f.last || !f.last->ok() || !(a > 0) || f.last->zones.empty()) {
        p.drawRect(area);
        return;
    }
    const Reduction& r = *f.last;
    // The scale: the deviations and the band at the zones, whichever is wider.
    double top = 0;
    for (const ZoneFigure& z : r.zones)
        top = std::max(
            {top, std::fabs(z.deviation_mm), std::isfinite(z.tolerance_mm) ? z.tolerance_mm : 0.0});
    // The error bars index zone_half_mm by the zone's position, so they are drawn only when both
    // lists have the same length.
    const FigureUncertainty* u = f.uncertainty && f.uncertainty->draws > 0 &&
                                         f.uncertainty->zone_half_mm.size() == r.zones.size()
                                     ? f.uncertainty.get()
                                     : nullptr;
    if (u)
        for (std::size_t i = 0; i < r.zones.size(); ++i)
            top = std::max(top, std::fabs(r.zones[i].deviation_mm) + u->zone_half_mm[i]);
    // 15 % headroom; if every deviation and tolerance is zero the scale falls back to 1 mm so py
    // never divides by zero.
    top = top > 0 ? top * 1.15 : 1;
    auto px = [&](double rr) { return area.left() + rr / a * area.width(); };
    // Values beyond ±top are pinned to the frame's edge, which is what clips the band near the
    // centre.
    auto py = [&](double d) {
        return area.center().y() - std::clamp(d / top, -1.0, 1.0) * area.height() / 2;
    };
    // The band an acceptable mirror's readings may take, +-t(r); t grows
    // without bound towards the centre, so it is clipped to the frame.
    QPolygonF band;
    const int steps = 200;
    for (int i = 0; i <= steps; ++i) {
        const double rr = a * i / steps;
        const double t = zoneTolerance(rr, r.R_mm, f.input->aperture_mm, r.wavelength_nm);
        // A non-finite tolerance is drawn at the frame's edge, the same place the clamp puts any
        // larger one.
        band << QPointF(px(rr), py(std::isfinite(t) ? t : top));
    }
    for (int i = steps; i >= 0; --i) {
        const double rr = a * i / steps;
        const double t = zoneTolerance(rr, r.R_mm, f.input->aperture_mm, r.wavelength_nm);
        band << QPointF(px(rr), py(std::isfinite(t) ? -t : -top));
    }
    // The band is a fill: no antialiasing, which costs more than all the rest.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(215, 230, 250));
    p.drawPolygon(band);
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(190, 190, 190), 1));
    p.drawLine(QPointF(area.left(), py(0)), QPointF(area.right(), py(0)));
    const double xs = niceStep(a, 5);
    for (double x = 0; x <= a + 1e-9; x += xs) {
        p.setPen(Qt::black);
        p.drawText(QRectF(px(x) - 30, area.bottom() + 2, 60, 16), Qt::AlignHCenter | Qt::AlignTop,
                   QString::number(x, 'g', 4));
    }
    // top / 1.15 undoes the headroom, so the two labels give the largest deviation or band value
    // at the frame's limits.
    p.drawText(QRectF(0, py(top / 1.15) - 8, area.left() - 4, 16),
               Qt::AlignRight | Qt::AlignVCenter, QString::number(top / 1.15, 'f', 3));
    p.drawText(QRectF(0, py(-top / 1.15) - 8, area.left() - 4, 16),
               Qt::AlignRight | Qt::AlignVCenter, QString::number(-top / 1.15, 'f', 3));
    p.setPen(Qt::black);
    p.drawRect(area);
    // The readings, zone by zone: filled within the band, open outside it.
    QPolygonF line;
    for (const ZoneFigure& z : r.zones) line << QPointF(px(z.r_mm), py(z.deviation_mm));
    p.setPen(QPen(QColor(0, 0, 200), 1.5));
    p.drawPolyline(line);
    // Each zone's 95 % error bar.
    if (u) {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        for (std::size_t i = 0; i < r.zones.size(); ++i) {
            const double x = px(r.zones[i].r_mm), d = r.zones[i].deviation_mm;
            const double h = u->zone_half_mm[i];
            p.drawLine(QPointF(x, py(d - h)), QPointF(x, py(d + h)));
            p.drawLine(QPointF(x - 3, py(d - h)), QPointF(x + 3, py(d - h)));
            p.drawLine(QPointF(x - 3, py(d + h)), QPointF(x + 3, py(d + h)));
        }
    }
    // Squares, not circles: 160 antialiased circles cost more than the reduction.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(200, 0, 0), 1));
    for (const ZoneFigure& z : r.zones) {
        p.setBrush(z.within ? QColor(200, 0, 0) : Qt::white);
        p.drawRect(QRectF(px(z.r_mm) - 3, py(z.deviation_mm) - 3, 6, 6));
    }
}

// Fills the probability line for the tolerance picked in the list, whose index maps to
// kTolerances. With no uncertainty computed or an index out of range, the text is left as it is;
// RefreshFigure has already cleared it.
void showToleranceProbability(Tester& t) {
    const int i = t.ui[MENSEIDO::Tolerance].listIndex;
    const auto& u = t.reduce.figure.uncertainty;
    if (!u || i < 0 || i >= static_cast<int>(std::size(kTolerances))) return;
    t.ui[MENSEIDO::ToleranceProbability].text =
        probabilityTextJa(*u, kTolerances[static_cast<std::size_t>(i)]);
}

// Does nothing while the window is hidden. Otherwise it reduces, stores, reports and redraws in
// that order, since both plots read f.input, f.last and f.uncertainty.
void RefreshFigure(Tester& t) {
    Form& form = t.ui[MENSEIDO::window];
    if (!form.shown) return;
    FigurePicture& f = t.reduce.figure;
    // The uncertainty comes from the zone records' sets; a sweep's figure is
    // shown without intervals.
    const int source = form[MENSEIDO::Source].listIndex;
    FigureWithUncertainty fu;
    // Sources 1 and 2 take only the plain reduction, so fu.uncertainty keeps its defaults with
    // draws 0 and every interval is left out.
    if (source == 1 || source == 2) {
        fu.input.in = figureSourceInput(t, f.wavelength_nm);
        // A typed conic K overrides the input's target as e_target = -K.
        if (f.K_target) fu.input.in.e_target = -*f.K_target;
        fu.figure = reduceFigure(fu.input.in);
    } else {
        SetFigureInput records = recordsFigureInput(t, 1, f.wavelength_nm);
        if (f.K_target) records.in.e_target = -*f.K_target;
        fu = reduceWithUncertainty(std::move(records));
    }
    // The three are replaced together, so the input, figure and uncertainty that are shown always
    // come from the same run; the old objects go once nothing else holds them.
    auto in = std::make_shared<const ReductionInput>(fu.input.in);
    auto last = std::make_shared<const Reduction>(std::move(fu.figure));
    auto unc = std::make_shared<const FigureUncertainty>(std::move(fu.uncertainty));
    f.input = in;
    f.last = last;
    f.uncertainty = unc;
    // Cleared first so that a failed reduction leaves no intervals or probability from the
    // previous run.
    form[MENSEIDO::UncertaintyText].text.clear();
    form[MENSEIDO::ToleranceProbability].text.clear();
    if (last->ok()) {
        form[MENSEIDO::Label1].text =
            figureText(*last, *in, unc->draws > 0 ? unc.get() : nullptr) + scanFigureNote(t);
        form[MENSEIDO::Label2].text = zoneText(*last);
        form[MENSEIDO::UncertaintyText].text = uncertaintyTextJa(
            fu.input, *unc, [&t](int i) { return recordNameJa(t.st.records, 1, i); });
        showToleranceProbability(t);
    } else {
        form[MENSEIDO::Label1].text =
            u" 面精度を計算できません。\n"_s + describeErrorJa(last->error, *in);
        form[MENSEIDO::Label2].text.clear();
    }
    // Export is enabled only for a successful figure; the plots are still redrawn on failure,
    // leaving an empty frame.
    form[MENSEIDO::Command1].enabled = last->ok();
    DrawFigurePlot(f);
    DrawEnvelopePlot(f);
}

// Derives the report's path from the list file's path by dropping its last four characters; for
// example, A.TXT becomes A_FIG.TXT.
QString figureFilePath(const Tester& t) {
    QString list = listFilePath(t);
    list.chop(4);  // ".TXT"
    return list + u"_FIG.TXT"_s;
}

// Returns nothing when no figure has been computed. Every report and description line is prefixed
// "; ", while the sampled points (radius, then surface error to 9 decimals) are written bare.
QStringList figureFileLines(const Tester& t) {
    const FigurePicture& f = t.reduce.figure;
    QStringList l;
    if (!f.last || !f.input) return l;
    const Reduction& r = *f.last;
    const QDateTime now = t.ports.clock.now();
    l << u"; LYRNEX mirror figure, measurement %1, %2 %3"_s.arg(t.st.kiroku_no)
             .arg(fmtDate(now.date()), fmtTime(now.time()));
    l << u"; aperture %1 mm, focal length %2 mm, target conic K %3, %4 zones"_s
             .arg(f.input->aperture_mm)
             .arg(f.input->fl_mm)
             .arg(-f.input->e_target)
             .arg(r.zones.size());
    QStringList uncertainty;
    // Intervals are written only when the Monte Carlo ran, matching what figureText showed.
    if (f.uncertainty && f.uncertainty->draws > 0)
        uncertainty = uncertaintyLines(recordsFigureInput(t, 1, f.wavelength_nm, 0), *f.uncertainty,
                                       [&t](int i) { return recordName(t.st.records, 1, i); });
    for (const QString& s :
         figureLines(r) + uncertainty + zoneTableLines(r) + QStringList{toleranceNote()})
        l << u"; "_s + s;
    l << u"; r (mm)  z (mm): surface error against the target, piston and focus removed"_s;
    // Every tenth point of the integration grid: 200 steps from centre to edge.
    for (std::size_t k = 0; k < r.r_mm.size(); k += 10)
        l << fmt(r.r_mm[k], "0.000") + QLatin1Char(' ') + QString::number(r.error_mm[k], 'f', 9);
    return l;
}

// The sheet's path is the report's with .TXT replaced: A_FIG.TXT becomes A_FIG.PNG.
QString figurePngPath(const Tester& t) {
    QString path = figureFilePath(t);
    path.chop(4);  // ".TXT"
    return path + u".PNG"_s;
}

// The plot with the window's text below it, as one picture.
QImage figureSheet(const Tester& t) {
    // The text is taken from the labels as RefreshFigure last set them, so the sheet matches the
    // window; the uncertainty and probability lines are included only when draws ran.
    const FigurePicture& f = t.reduce.figure;
    QString text = t.ui[MENSEIDO::Label1].text + u"\n\n"_s + t.ui[MENSEIDO::Label2].text;
    if (f.uncertainty && f.uncertainty->draws > 0)
        text += u"\n\n"_s + t.ui[MENSEIDO::UncertaintyText].text + u'\n' +
                t.ui[MENSEIDO::ToleranceProbability].text;
    QFont font;
    font.setPixelSize(12);
    const QFontMetrics fm(font);
    const QStringList lines = text.split(QLatin1Char('\n'));
    int width = f.image.width();
    // The sheet is at least as wide as the plot and widens to the longest text line plus a
    // 16-pixel margin.
    for (const QString& l : lines) width = std::max(width, fm.horizontalAdvance(l) + 16);
    const int plots = f.image.height() + f.envelope.height();
    // Both plots stacked, an 8-pixel gap, one line spacing per text line, and an 8-pixel bottom
    // margin; a null envelope adds zero height.
    const int height = plots + 8 + static_cast<int>(lines.size()) * fm.lineSpacing() + 8;
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    p.drawImage(0, 0, f.image);
    if (!f.envelope.isNull()) p.drawImage(0, f.image.height(), f.envelope);
    p.setFont(font);
    p.setPen(Qt::black);
    int y = plots + 8 + fm.ascent();
    for (const QString& l : lines) {
        p.drawText(8, y, l);
        y += fm.lineSpacing();
    }
    return sheet;
}

// Writes the report and the sheet beside the list file and returns whether both were written.
// Declining to overwrite either existing file cancels the whole export.
bool ExportFigure(Tester& t) {
    if (!t.reduce.figure.last || !t.reduce.figure.last->ok()) {
        t.ports.op.message(QString::fromUtf8(kNoFigure));
        return false;
    }
    const QString path = figureFilePath(t), png = figurePngPath(t);
    // Never over a file already there without asking.
    for (const QString& p : {path, png}) {
        if (QFileInfo::exists(p) &&
            !t.ports.op.ask(u" %1 は既にあります。上書きしますか。"_s.arg(p))) {
            t.ui[MENSEIDO::Label4].text = u"出力を取りやめました。"_s;
            return false;
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The PNG is encoded in memory before anything touches the disk, so an encoding failure writes
    // nothing.
    const bool encoded = figureSheet(t).save(&buffer, "PNG");
    // The installed program's data folder is made by its first save.
    makeDataFolder(t);
    // The text file is written before the PNG, and the PNG is written through writeFileAtomically;
    // any of the three failures reports both paths.
    if (!encoded || !writeTextFile(path, figureFileLines(t)) || !writeFileAtomically(png, bytes)) {
        t.ports.op.message(
            QString::fromUtf8(kExportFailure) + QLatin1Char('\n') + png + u" , "_s + path,
            Operator::Icon::Error);
        return false;
    }
    t.ui[MENSEIDO::Label4].text = u"出力: "_s + png + u" , "_s + path;
    tellSaved(t, {png, path});
    return true;
}

// The wavelength in use, the one the Text1 box last accepted.
double figureWavelengthNm(const Tester& t) { return t.reduce.figure.wavelength_nm; }

// Sets the window's fixed texts and defaults, then hooks each control to RefreshFigure or to the
// export.
void registerFigureEvents(Tester& t) {
    Form& form = t.ui[MENSEIDO::window];
    form.caption = u"面精度"_s;
    form[MENSEIDO::Text1].text = QString::number(t.reduce.figure.wavelength_nm);
    form[MENSEIDO::Tolerance].items = toleranceChoicesJa();
    // Index 1 in kTolerances is QuarterWave.
    form[MENSEIDO::Tolerance].listIndex = 1;  // lambda / 4
    auto& ev = t.events;
    ev.on(MainWindow::MENSEIDO, Event::Click, [&t] {
        t.ui[MENSEIDO::window].shown = true;
        // The boxes show what the figure stands on: a conic typed here, else
        // the settings'; the obstruction.
        const FigurePicture& f = t.reduce.figure;
        // A conic typed in this window wins; otherwise the box shows -e of the settings' PARAB, to
        // 8 significant digits.
        t.ui[MENSEIDO::TargetConic].text =
            QString::number(f.K_target ? *f.K_target : -theory::e(t.st.PARAB), 'g', 8);
        t.ui[MENSEIDO::Obstruction].text = QString::number(t.st.obstruction_mm, 'g', 6);
        t.ui[MENSEIDO::Label4].text.clear();
        RefreshFigure(t);
    });
    ev.on(MENSEIDO::Text1, Event::Change, [&t] {
        // A wavelength that is not a positive number keeps the last one.
        bool ok = false;
        const double v = t.ui[MENSEIDO::Text1].text.trimmed().toDouble(&ok);
        if (!ok || !(v > 0) || !std::isfinite(v)) return;
        t.reduce.figure.wavelength_nm = v;
        RefreshFigure(t);
    });
    ev.on(MENSEIDO::TargetConic, Event::Change, [&t] {
        // Empty: back to the settings' conic; not a number: the last one stays.
        const QString text = t.ui[MENSEIDO::TargetConic].text.trimmed();
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (text.isEmpty())
            t.reduce.figure.K_target.reset();
        else if (ok && std::isfinite(v))
            t.reduce.figure.K_target = v;
        else
            return;
        RefreshFigure(t);
    });
    ev.on(MENSEIDO::Obstruction, Event::Change, [&t] {
        const QString text = t.ui[MENSEIDO::Obstruction].text.trimmed();
        bool ok = false;
        // Empty means no obstruction (0). Negative, non-numeric or non-finite text is ignored. The
        // value goes into the settings, t.st, not into the figure alone.
        const double v = text.isEmpty() ? 0 : text.toDouble(&ok);
        if (!text.isEmpty() && (!ok || !(v >= 0) || !std::isfinite(v))) return;
        t.st.obstruction_mm = v;
        RefreshFigure(t);
    });
    ev.on(MENSEIDO::Tolerance, Event::Click, [&t] { showToleranceProbability(t); });
    ev.on(MENSEIDO::Command1, Event::Click, [&t] { ExportFigure(t); });
    // Hiding the window makes later RefreshFigure calls, such as those from RecordsChanged, return
    // at once until it is opened again.
    ev.on(MENSEIDO::Command2, Event::Click, [&t] { t.ui[MENSEIDO::window].shown = false; });
    // The record table changed (a record added, cancelled or cleared).
    t.up.RecordsChanged = [&t] { RefreshFigure(t); };
}
