#include "reduce/figure_text.h"

#include <cmath>

#include "reduce/reduction.h"

namespace {

QString num(double v, int decimals) {
    // No "-0.000": a value that rounds to zero is written as zero.
    const double scale = std::pow(10.0, decimals);
    if (std::round(std::fabs(v) * scale) == 0) v = 0;
    return QString::number(v, 'f', decimals);
}

QString col(const QString& s, int width) { return s.rightJustified(width); }

}  // namespace

QString describeError(const ReductionError& e, const ReductionInput& in, const QString& zoneName) {
    using Kind = ReductionError::Kind;
    const QString where = zoneName.isEmpty() ? QString() : QStringLiteral(" (") + zoneName + ')';
    switch (e.kind) {
        case Kind::None:
            return {};
        case Kind::BadGeometry:
            return QStringLiteral(
                       "the aperture (%1 mm) and the focal length (%2 mm) must be "
                       "positive numbers, and the target conic a number")
                .arg(in.aperture_mm)
                .arg(in.fl_mm);
        case Kind::BadWavelength:
            return QStringLiteral("the wavelength must be a positive number of nm");
        case Kind::NotFinite:
            return QStringLiteral("a zone radius or reading is not a number") + where;
        case Kind::TooFewZones:
            return QStringLiteral("at least two zones are needed to reduce the figure");
        case Kind::ZonesOutOfOrder:
            return QStringLiteral(
                       "zone radius %1 mm is out of order: the radii must increase "
                       "steadily, each zone once")
                       .arg(num(e.value, 4)) +
                   where;
        case Kind::ZoneOutsideMirror:
            return QStringLiteral("zone radius %1 mm lies outside the mirror (0 to %2 mm)")
                       .arg(num(e.value, 4), num(in.aperture_mm / 2, 4)) +
                   where;
        case Kind::TargetUndefined:
            return QStringLiteral(
                       "the target conic (K = %1) does not reach the edge of the "
                       "mirror at r = %2 mm")
                .arg(num(-in.e_target, 4), num(e.value, 2));
        case Kind::NormalMissesAxis:
            return QStringLiteral(
                       "the readings make the normal of the zone at r = %1 mm meet the "
                       "axis at or behind the surface (f - z <= 0); are they in mm "
                       "and of this mirror?")
                .arg(num(e.value, 2));
    }
    return {};
}

QString describeErrorJa(const ReductionError& e, const ReductionInput& in) {
    using Kind = ReductionError::Kind;
    switch (e.kind) {
        case Kind::None:
            return {};
        case Kind::BadGeometry:
            return QStringLiteral(" 有効口径・焦点距離・パラボラ係数を確かめてください。");
        case Kind::BadWavelength:
            return QStringLiteral(" 波長は正の数(nm)で入力してください。");
        case Kind::NotFinite:
            return QStringLiteral(" 記録に数でない値があります。");
        case Kind::TooFewZones:
            return QStringLiteral(" 面精度の計算には２ゾーン以上の記録が必要です。");
        case Kind::ZonesOutOfOrder:
            return QStringLiteral(" ゾーン半径の順序が正しくありません。");
        case Kind::ZoneOutsideMirror:
            return QStringLiteral(" ゾーン半径 %1 mm が鏡の外（有効半径 %2 mm）にあります。")
                .arg(num(e.value, 2), num(in.aperture_mm / 2, 2));
        case Kind::TargetUndefined:
            return QStringLiteral(" パラボラ係数の目標曲面が鏡の縁まで届きません。");
        case Kind::NormalMissesAxis:
            return QStringLiteral(
                       " 半径 %1 mm のゾーンの法線が鏡面の手前で光軸と交わりません。"
                       "記録を確かめてください。")
                .arg(num(e.value, 2));
    }
    return {};
}

QStringList figureLines(const Reduction& r) {
    QStringList out;
    out << QStringLiteral("wavefront P-V  %1 nm  %2 waves")
               .arg(col(num(r.pv_nm, 1), 9), col(num(r.pv_waves, 3), 7));
    out << QStringLiteral("wavefront RMS  %1 nm  %2 waves")
               .arg(col(num(r.rms_nm, 1), 9), col(num(r.rms_waves, 3), 7));
    out << QStringLiteral("Strehl ratio   %1").arg(col(num(r.strehl, 3), 9));
    out << QStringLiteral("best-fit conic K %1").arg(col(num(r.K_fit, 4), 7));
    out << QStringLiteral("wavelength     %1 nm").arg(col(num(r.wavelength_nm, 1), 9));
    return out;
}

QStringList zoneTableLines(const Reduction& r) {
    QStringList out;
    out << QStringLiteral(
        "zone   r (mm)  reading (mm)  target (mm)  deviation (mm)  tolerance (mm)");
    const int n = static_cast<int>(r.zones.size());
    for (int i = n - 1; i >= 0; --i) {
        const ZoneFigure& z = r.zones[static_cast<std::size_t>(i)];
        out << col(QString::number(n - i), 4) + col(num(z.r_mm, 3), 9) +
                   col(num(z.reading_mm, 4), 14) + col(num(z.target_mm, 4), 13) +
                   col(num(z.deviation_mm, 4), 16) + col(num(z.tolerance_mm, 4), 16) +
                   (z.within ? QStringLiteral("  ok") : QStringLiteral("  OUT"));
    }
    return out;
}

QString toleranceNote() {
    return QStringLiteral(
        "tolerance: Couder's criterion after Millies-Lacroix (Sky & Telescope, Feb. 1976), "
        "moving source: |deviation| <= 0.61 lambda R^2 / (D r)");
}
