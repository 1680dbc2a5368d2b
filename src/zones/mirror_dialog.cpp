#include "zones/mirror_dialog.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/numfmt.h"
#include "core/operator.h"
#include "core/tester.h"
#include "core/windows/mirror.h"
#include "zones/zone_table.h"

using namespace Qt::StringLiterals;

namespace {

// The caption of each field, as the dialog shows it; messages name the field by it.
const char* const kTextCaption[] = {"",
                                    "有効口径(mm)",
                                    "最外周測定基準点(pix)",
                                    "測定刻み（pix）",
                                    "焦点距離（鏡中心)mm",
                                    "パラボラ係数(少数点以下最大７桁）",
                                    "測定ゾーン数（自動測定）"};

QString quoted(int n) { return u"「"_s + QString::fromUtf8(kTextCaption[n]) + u"」"_s; }

// A field's text as a finite number; otherwise the operator is told which field.
std::optional<double> number(Tester& t, int n) {
    bool ok = false;
    const double v = t.ui[MIRROR::kText[n]].text.trimmed().toDouble(&ok);
    if (ok && std::isfinite(v)) return v;
    t.ports.op.message(quoted(n) + u"に数値を入力して下さい。"_s);
    return std::nullopt;
}

// A field's text to the nearest integer (halves to even) within lo ... hi.
std::optional<int> integer(Tester& t, int n, int lo, int hi, const QString& rangeText) {
    const auto v = number(t, n);
    if (!v) return std::nullopt;
    // Compared before rounding too: a huge value does not fit the rounding's integer.
    const bool inRange = *v >= lo - 1.0 && *v <= hi + 1.0;
    const double r = inRange ? static_cast<double>(roundHalfEven(*v)) : *v;
    if (r < lo || r > hi) {
        t.ports.op.message(quoted(n) + rangeText);
        return std::nullopt;
    }
    return static_cast<int>(r);
}

// Zone radii stay within the profile's -170 ... +170, and a zone step of 0
// would leave the zone count undefined.
std::optional<int> outermost(Tester& t) {
    return integer(t, 2, 1, kMaxZoneRadius, u"は1から170までの整数を入力して下さい。"_s);
}
std::optional<int> step(Tester& t) {
    return integer(t, 3, 1, kMaxZoneRadius, u"は1から170までの整数を入力して下さい。"_s);
}

// The settings file brings the aperture and the focal length back as 32-bit
// integers: a larger number would come back as another mirror.
bool fitsSettings(Tester& t, int n, double v) {
    if (v < 2147483648.0) return true;
    t.ports.op.message(quoted(n) + u"は2147483647以下の数値を入力して下さい。"_s);
    return false;
}

}  // namespace

void MirrorDialog_Open(Tester& t) {
    const TesterState& st = t.st;
    Form& f = t.ui[MIRROR::window];
    f.caption = u"測定ｿﾞｰﾝ"_s;
    f[MIRROR::Text1].text = QString::number(st.M_R2, 'g', 15);
    f[MIRROR::Text2].text = QString::number(st.max_zone);
    f[MIRROR::Text3].text = QString::number(st.inc_zone_p);
    f[MIRROR::Text4].text = QString::number(st.FL, 'g', 15);
    f[MIRROR::Text5].text = fmt(st.PARAB / 10000000.0, "0.0000000");
    f[MIRROR::Text6].text = QString::number(st.n_zone);
    f.shown = true;
    MirrorDialog_Recompute(t);
}

void MirrorDialog_Recompute(Tester& t) {
    const auto a = outermost(t);
    if (!a) return;
    const auto b = step(t);
    if (!b) return;
    Form& f = t.ui[MIRROR::window];
    const float rp = static_cast<float>(t.st.M_R_P);
    f[MIRROR::Label6].text = fmt(static_cast<float>(*a) / rp * 100.0f, "000.0") + u"%"_s;
    f[MIRROR::Label7].text = fmt(static_cast<float>(*b) / rp * 100.0f, "000.0") + u"%"_s;
    f[MIRROR::Label5].text = u"pix半径: "_s + fmt(t.st.M_R_P, "000");
    const ZoneTable z{*a, *b};
    f[MIRROR::Label10].text = u"最大ゾーン数: "_s + fmt(z.count(), "000") + QChar(13) +
                              u"pix位置："_s + fmt(z.innermost(), "000");
}

void MirrorDialog_Confirm(Tester& t) {
    // Every field is checked before any is taken: one bad field leaves all the
    // previous values in force.
    const auto aperture = number(t, 1);
    if (!aperture) return;
    if (*aperture <= 0) {
        t.ports.op.message(quoted(1) + u"は正の数値を入力して下さい。"_s);
        return;
    }
    if (!fitsSettings(t, 1, *aperture)) return;
    const auto maxZone = outermost(t);
    if (!maxZone) return;
    const auto inc = step(t);
    if (!inc) return;
    const auto fl = number(t, 4);
    if (!fl) return;
    if (*fl <= 0) {
        // The focal length divides every theoretical offset.
        t.ports.op.message(quoted(4) + u"は正の数値を入力して下さい。"_s);
        return;
    }
    if (!fitsSettings(t, 4, *fl)) return;
    const auto conic = number(t, 5);
    if (!conic) return;
    // PARAB holds the coefficient x 10 000 000 in 32 bits.
    const double scaled = *conic * 10000000.0;
    if (std::fabs(scaled) > std::numeric_limits<std::int32_t>::max()) {
        t.ports.op.message(quoted(5) + u"に数値を入力して下さい。"_s);
        return;
    }
    const auto parab = static_cast<std::int32_t>(roundHalfEven(scaled));
    // A count beyond the zone table is refused below with its own message.
    const auto k =
        integer(t, 6, 0, std::numeric_limits<int>::max() - 1, u"は0以上の整数を入力して下さい。"_s);
    if (!k) return;

    TesterState& st = t.st;
    st.M_R2 = *aperture;
    st.max_zone = static_cast<std::int16_t>(*maxZone);
    st.pos_zone_p = st.max_zone;
    st.inc_zone_p = static_cast<std::int16_t>(*inc);
    st.pos_zone = 1;
    st.FL = *fl;
    st.PARAB = parab;

    if (zoneTable(st).count() < *k) {
        t.ports.op.message(u" 自動測定の測定ゾーン数が最大数を超えています。"_s);
        return;
    }
    st.n_zone = static_cast<std::int16_t>(*k);
    t.ui[MIRROR::window].shown = false;
}

void MirrorDialog_Cancel(Tester& t) { t.ui[MIRROR::window].shown = false; }
