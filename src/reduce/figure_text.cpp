/*
 * Turns a reduction, its input and its errors into fixed-width text lines. figureNumber rounds a
 * figure and drops the sign of a value that rounds to zero, and the other formatters print their
 * figures through it (as num), so every figure reads alike. describeError and describeErrorJa map
 * each ReductionError kind to a message, taking the offending number from e.value or the geometry
 * from the input. figureLines and zoneTableLines build the body of a report; mergeLine and
 * mergeLineJa add a line only when readings were merged. None of the functions keeps state, so
 * they can be called in any order.
 */
#include "reduce/figure_text.h"

#include <cmath>

#include "reduce/reduction.h"

using namespace Qt::StringLiterals;

// The test rounds the magnitude at the same precision as the printing: -0.0004 with 3 decimals
// gives round(0.4) = 0, so it prints "0.000"; -0.0006 gives round(0.6) = 1 and keeps its sign as
// "-0.001".
QString figureNumber(double v, int decimals) {
    // No "-0.000": a value that rounds to zero is written as zero.
    const double scale = std::pow(10.0, decimals);
    if (std::round(std::fabs(v) * scale) == 0) v = 0;
    return QString::number(v, 'f', decimals);
}

namespace {

// A short alias so the many formatters below stay compact.
QString num(double v, int decimals) { return figureNumber(v, decimals); }

// Pads on the left to the column width; a longer string is not cut, so it widens its column and
// pushes the rest of the line right.
QString col(const QString& s, int width) { return s.rightJustified(width); }

}  // namespace

// The zone suffix " (name)" is appended only to the four kinds tied to one zone: NotFinite,
// ZonesOutOfOrder, ZoneOutsideMirror and NormalMissesAxis. An empty name adds nothing.
QString describeError(const ReductionError& e, const ReductionInput& in, const QString& zoneName) {
    using Kind = ReductionError::Kind;
    const QString where = zoneName.isEmpty() ? QString() : u" ("_s + zoneName + u')';
    switch (e.kind) {
        case Kind::None:
            return {};
        case Kind::BadGeometry:
            return u"the aperture (%1 mm) and the focal length (%2 mm) must be "
                   "positive numbers, and the target conic a number"_s.arg(in.aperture_mm)
                       .arg(in.fl_mm);
        case Kind::OutOfRange:
            // The focal ratio is focal length over aperture to 4 significant digits: 1200 mm over
            // 150 mm prints "f/8".
            return u"the aperture must be 10 to 2000 mm and the focal ratio 1 to 50; here "
                   "%1 mm and f/%2"_s.arg(num(in.aperture_mm, 1),
                                          QString::number(in.fl_mm / in.aperture_mm, 'g', 4));
        case Kind::BadWavelength:
            return u"the wavelength must be a positive number of nm"_s;
        case Kind::BadObstruction:
            // The obstruction's diameter comes from e.value, not from the input.
            return u"the central obstruction (%1 mm) must be 0 or more and less than 90 % "
                   "of the aperture"_s.arg(num(e.value, 1));
        case Kind::NotFinite:
            return u"a zone radius or reading is not a number"_s + where;
        case Kind::TooFewZones:
            return u"at least two zones are needed to reduce the figure"_s;
        case Kind::ZonesOutOfOrder:
            return u"zone radius %1 mm is out of order: the radii must increase "
                   "steadily, each zone once"_s.arg(num(e.value, 4)) +
                   where;
        case Kind::ZoneOutsideMirror:
            return u"zone radius %1 mm lies outside the mirror (0 to %2 mm)"_s.arg(
                       num(e.value, 4), num(in.aperture_mm / 2, 4)) +
                   where;
        case Kind::TargetUndefined:
            // The target is shown as K = -e_target, so e_target 1 prints "K = -1.0000"; the radius
            // where it fails comes from e.value.
            return u"the target conic (K = %1) does not reach the edge of the "
                   "mirror at r = %2 mm"_s.arg(num(-in.e_target, 4), num(e.value, 2));
        case Kind::NormalMissesAxis:
            return u"the readings make the normal of the zone at r = %1 mm meet the "
                   "axis at or behind the surface (f - z <= 0); are they in mm "
                   "and of this mirror?"_s.arg(num(e.value, 2)) +
                   where;
    }
    // Reached only by a kind value the switch does not list; it gives no message, as None does.
    return {};
}

// Every message starts with a space. Unlike describeError, it names no zone, and only
// ZoneOutsideMirror and NormalMissesAxis carry numbers, at 2 decimals.
QString describeErrorJa(const ReductionError& e, const ReductionInput& in) {
    using Kind = ReductionError::Kind;
    switch (e.kind) {
        case Kind::None:
            return {};
        case Kind::BadGeometry:
            return u" 有効口径・焦点距離・パラボラ係数を確かめてください。"_s;
        case Kind::OutOfRange:
            return u" 有効口径は10～2000 mm、口径比（焦点距離／口径）は1～50の範囲にしてください。"_s;
        case Kind::BadWavelength:
            return u" 波長は正の数(nm)で入力してください。"_s;
        case Kind::BadObstruction:
            return u" 中央遮蔽の直径は0以上、有効口径の90%未満にしてください。"_s;
        case Kind::NotFinite:
            return u" 記録に数でない値があります。"_s;
        case Kind::TooFewZones:
            return u" 面精度の計算には２ゾーン以上の記録が必要です。"_s;
        case Kind::ZonesOutOfOrder:
            return u" ゾーン半径の順序が正しくありません。"_s;
        case Kind::ZoneOutsideMirror:
            return u" ゾーン半径 %1 mm が鏡の外（有効半径 %2 mm）にあります。"_s.arg(
                num(e.value, 2), num(in.aperture_mm / 2, 2));
        case Kind::TargetUndefined:
            return u" パラボラ係数の目標曲面が鏡の縁まで届きません。"_s;
        case Kind::NormalMissesAxis:
            return u" 半径 %1 mm のゾーンの法線が鏡面の手前で光軸と交わりません。"
                   "記録を確かめてください。"_s.arg(num(e.value, 2));
    }
    return {};
}

// The negated test also catches NaN, so a zero, negative or NaN P-V prints "/inf" and never
// divides. At 550 nm a P-V of 131 nm gives 550 / 131 = 4.198, printed "lambda/4.2".
QString lambdaOver(double pv_nm, double lambda_nm, const QString& lambda) {
    if (!(pv_nm > 0)) return lambda + u"/inf"_s;
    return lambda + u'/' + num(lambda_nm / pv_nm, 1);
}

// Bands appear in the order of r.high_bands, each in whole mm joined by an en dash (U+2013).
QString highBandsText(const Reduction& r, const QString& none) {
    QStringList b;
    for (const Reduction::Band& x : r.high_bands)
        b << num(x.from_mm, 0) + QChar(0x2013) + num(x.to_mm, 0) + u" mm"_s;
    return b.isEmpty() ? none : b.join(u", "_s);
}

// The surface rows are the wavefront figures halved: a wavefront P-V of 137.5 nm at 550 nm prints
// lambda/4.0, and the surface line prints 68.8 nm and lambda/8.0.
QStringList figureLines(const Reduction& r) {
    QStringList out;
    out << u"wavefront P-V  %1 nm  %2 waves  %3   (at the focus of least RMS, area-weighted)"_s.arg(
        col(num(r.pv_nm, 1), 9), col(num(r.pv_waves, 3), 7),
        lambdaOver(r.pv_nm, r.wavelength_nm, u"lambda"_s));
    out << u"wavefront RMS  %1 nm  %2 waves"_s.arg(col(num(r.rms_nm, 1), 9),
                                                   col(num(r.rms_waves, 3), 7));
    out << u"surface P-V    %1 nm  %2   high glass +%3 nm at r = %4 mm, low glass %5 nm at r = "
           "%6 mm"_s.arg(col(num(r.pv_nm / 2, 1), 9),
                         lambdaOver(r.pv_nm / 2, r.wavelength_nm, u"lambda"_s),
                         num(r.surface_high_nm, 1), num(r.surface_high_at_mm, 1),
                         num(r.surface_low_nm, 1), num(r.surface_low_at_mm, 1));
    out << u"surface RMS    %1 nm"_s.arg(col(num(r.rms_nm / 2, 1), 9));
    out << u"measured span  %1 to %2 mm: wavefront P-V %3 nm, RMS %4 nm"_s.arg(
        num(r.span_lo_mm, 1), num(r.span_hi_mm, 1), num(r.pv_span_nm, 1), num(r.rms_span_nm, 1));
    // Printed only when the reduction flags the edge as unmeasured; the limit it quotes is the
    // measured span's outer end.
    if (r.edge_unmeasured)
        out << u"warning: the outermost zone lies inside 90 % of the radius; the figure beyond "
               "%1 mm is extrapolated"_s.arg(num(r.span_hi_mm, 1));
    out << u"Strehl ratio   %1 (pupil integral of exp(i phi), at its best focus)"_s.arg(
        col(num(r.strehl_exact, 3), 9));
    out << u"Strehl ratio   %1 (Marechal estimate exp(-(2 pi RMS / lambda)^2))"_s.arg(
        col(num(r.strehl_marechal, 3), 9));
    out << u"best-fit conic K %1"_s.arg(col(num(r.K_fit, 4), 7));
    out << u"best-fit radius of curvature %1 mm (target conic); best-fit sphere %2 mm"_s.arg(
        num(r.R_fit_mm, 2), num(r.R_sphere_mm, 2));
    // A "+" is added for zero and positive offsets, so both directions of the knife offset carry a
    // sign.
    out << u"knife (Y) where the mirror looks flattest: %1 mm from the outermost zone's null"_s.arg(
        (r.knife_flattest_mm >= 0 ? u"+"_s : QString()) + num(r.knife_flattest_mm, 3));
    out << u"high zones: %1"_s.arg(highBandsText(r, u"none"_s));
    out << u"wavelength     %1 nm"_s.arg(col(num(r.wavelength_nm, 1), 9));
    return out;
}

QStringList zoneTableLines(const Reduction& r) {
    QStringList out;
    out << u"zone   r (mm)  reading (mm)  target (mm)  deviation (mm)  tolerance (mm)"_s;
    const int n = static_cast<int>(r.zones.size());
    // Walks the zones backwards so the last stored zone is printed first, numbered 1: with n = 5,
    // i = 4 prints "1" and i = 0 prints "5". The column widths follow the header above.
    for (int i = n - 1; i >= 0; --i) {
        const ZoneFigure& z = r.zones[static_cast<std::size_t>(i)];
        out << col(QString::number(n - i), 4) + col(num(z.r_mm, 3), 9) +
                   col(num(z.reading_mm, 4), 14) + col(num(z.target_mm, 4), 13) +
                   col(num(z.deviation_mm, 4), 16) + col(num(z.tolerance_mm, 4), 16) +
                   (z.within ? u"  ok"_s : u"  OUT"_s);
    }
    return out;
}

QString mergeLine(const ReductionInput& in) {
    // Nothing when there are no more readings than zones, that is, when no two readings were
    // averaged. With 12 readings in 8 zones, the chained args fill %1 = 12, %2 = 8 and %3 = the
    // tolerance to 4 decimals.
    if (in.readings <= static_cast<int>(in.zone_mm.size())) return {};
    return u"%1 readings averaged into %2 zones: readings of zones closer than %3 mm "
           "(D / 32 n) are one zone"_s.arg(in.readings)
               .arg(in.zone_mm.size())
               .arg(num(in.merge_tolerance_mm, 4));
}

QString mergeLineJa(const ReductionInput& in) {
    // The same rule as mergeLine: no line unless some readings were averaged.
    if (in.readings <= static_cast<int>(in.zone_mm.size())) return {};
    return u"%1 個の記録を %2 ゾーンに平均（半径の差 %3 mm 未満は同じゾーン）"_s.arg(in.readings)
        .arg(in.zone_mm.size())
        .arg(num(in.merge_tolerance_mm, 4));
}

// One fixed line naming the formula behind the zone table's tolerance column; nothing is computed
// here.
QString toleranceNote() {
    return u"tolerance: Couder's criterion after Millies-Lacroix (Sky & Telescope, Feb. 1976), "
           "moving source: |deviation| <= 0.61 lambda R^2 / (D r)"_s;
}
