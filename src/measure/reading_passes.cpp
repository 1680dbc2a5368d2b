#include "measure/reading_passes.h"

#include <algorithm>
#include <cmath>

#include "core/numfmt.h"
#include "core/tester.h"
#include "core/windows/autog.h"
#include "measure/auto_log.h"
#include "measure/precise_null.h"
#include "measure/records.h"
#include "reduce/reading_sets.h"

using namespace Qt::StringLiterals;

namespace {

// The readings of one zone share its radius to the last bit: each is the
// radius of the same place of the zone table.
constexpr double kSameZoneMm = 1e-6;

// The search reads where its jogs of 0.01 mm leave the knife: readings of a
// zone differ by whole jogs, and most often by none, which would make the
// rejection's scale of the deviations nought and a reading one jog off
// "wild". Its scale is never taken below one jog; the precision null's fitted
// readings go down to half a thousandth.
constexpr double kSearchResolutionMm = 0.01;
constexpr double kPreciseResolutionMm = 0.0005;

}  // namespace

PassesResult TakePassesDriftOut(Tester& t, AutoLog& log, const std::vector<PassReading>& in) {
    PassesResult out;
    std::vector<SetReading> sets;
    sets.reserve(in.size());
    for (const PassReading& r : in) {
        SetReading s;
        s.zone_mm = r.zone_mm;
        s.knife_mm = r.knife_y;
        s.set = r.pass;
        s.time_s = r.ms >= 0 ? static_cast<double>(r.ms) / 1000.0 : std::nan("");
        sets.push_back(s);
        out.sets = std::max(out.sets, r.pass);
    }
    out.readings = static_cast<int>(in.size());
    const bool precise = t.st.PNULL == 1 && PreciseNullSettingsValid(t.st);
    const SetAnalysis a = analyseReadingSets(sets, kSameZoneMm, true,
                                             precise ? kPreciseResolutionMm : kSearchResolutionMm);
    out.driftFitted = a.drift.degree > 0;
    out.umPerMin = a.drift.um_per_min;
    out.minutes = a.drift.span_s / 60.0;
    out.driftMm = a.drift.at(a.drift.t0_s + a.drift.span_s);
    out.pooledSdMm = a.pooled_sd_mm;

    std::vector<char> rejected(in.size(), 0);
    for (const ZoneSet& z : a.zones)
        for (int i : z.rejected) rejected[static_cast<std::size_t>(i)] = 1;

    RecordTable& table = t.st.records;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const PassReading& r = in[i];
        if (rejected[i]) {
            RejectedReading x;
            x.zone = r.zone;
            x.pass = r.pass;
            x.knife_y = r.knife_y;
            x.revisit = r.record == 0;
            const int rec = x.revisit ? in.front().record : r.record;
            if (rec >= 1 && rec <= table.n_kiroku) x.tableZone = table[rec].zone_no;
            out.rejected.push_back(x);
        }
        if (r.record < 1 || r.record > table.n_kiroku) continue;
        MeasurementRecord& m = table[r.record];
        m.knife_y = a.corrected_mm[i];
        m.rejected = rejected[i] != 0;
        // One reading's deviation as the passes showed it; the precision
        // null's own estimate while no zone was read twice.
        if (a.pooled_dof > 0) m.knife_y_se = a.pooled_sd_mm;
    }
    for (const RejectedReading& x : out.rejected) log.write(autolog::rejectedLine(x));
    log.write(autolog::passesLine(out));
    t.ui[AUTOG::Label22].text = passesText(out);
    RecordsCorrected(t);
    return out;
}

QString passesText(const PassesResult& r) {
    QString text = u"%1 組の読み %2　"_s.arg(r.sets).arg(r.readings);
    text += r.driftFitted ? u"ドリフト %1 µm/分（除去済み）"_s.arg(fmt(r.umPerMin, "0.00"))
                          : u"ドリフト 求められず"_s;
    text += u"　読みの標準偏差 %1 mm"_s.arg(fmt(r.pooledSdMm, "0.0000"));
    if (r.rejected.empty()) return text;
    QStringList named;
    for (const RejectedReading& x : r.rejected)
        named << u"ゾーン %1 組 %2%3 %4 mm"_s.arg(x.tableZone)
                     .arg(x.pass)
                     .arg(x.revisit ? u"（参照）"_s : QString())
                     .arg(fmt(x.knife_y, "0.0000"));
    return text + u"　除外 %1：%2"_s.arg(r.rejected.size()).arg(named.join(u"、"_s));
}

namespace autolog {

QString referenceLine(int pass, double knifeY) {
    return u"     参照 z= 1,SET="_s + QString::number(pass) + u",FT_Y="_s + fmt(knifeY, "0.0000");
}

QString rejectedLine(const RejectedReading& r) {
    return u"     除外 z= "_s + QString::number(r.zone) + u",ZONE="_s +
           QString::number(r.tableZone) + u",SET="_s + QString::number(r.pass) +
           (r.revisit ? u",REF"_s : QString()) + u",FT_Y="_s + fmt(r.knife_y, "0.0000");
}

QString passesLine(const PassesResult& r) {
    QString line = u"     組 SETS="_s + QString::number(r.sets) + QLatin1Char(',');
    if (r.driftFitted)
        line += u"DRIFT="_s + fmt(r.driftMm, "0.0000") + u",MIN="_s + fmt(r.minutes, "0.00") +
                u",UM/MIN="_s + fmt(r.umPerMin, "0.00");
    else
        line += u"DRIFT=NONE"_s;
    return line + u",SD="_s + fmt(r.pooledSdMm, "0.0000") + u",REJECTED="_s +
           QString::number(r.rejected.size()) + u",N="_s + QString::number(r.readings);
}

}  // namespace autolog
