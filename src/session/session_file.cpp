/*
 * Saves a tester's session as JSON and reads it back. sessionFromTester copies the tester's
 * mirror, camera, stage, records, scans and settings, then reduces the records into a
 * SessionFigure that is stored with them. sessionJson writes the tree with "format" and "version"
 * spliced in front, so looksLikeSession can tell the file from its first bytes. parseSession
 * checks the size, the JSON, the format tag and the version, then walks every field in a fixed
 * order through Reader, which keeps only the first fault together with its dotted path.
 * readSession adds the file-system checks in front of parseSession.
 */
#include "session/session_file.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <limits>

#include "core/settings_table.h"
#include "core/tester.h"
#include "core/windows/autog.h"
#include "core/windows/main_window.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "reduce/figure_text.h"
#include "reduce/figure_window.h"
#include "reduce/records_figure.h"
#include "reduce/reduction.h"
#include "reduce/set_figure.h"
#include "stage/drive_geometry.h"
#include "zones/theory.h"

#ifndef LYRNEX_VERSION
#define LYRNEX_VERSION "unknown"
#endif

using namespace Qt::StringLiterals;

namespace {

// ---- writing ---------------------------------------------------------------

// A number that is not one (an interval never measured) is written as null.
QJsonValue num(double v) { return std::isfinite(v) ? QJsonValue(v) : QJsonValue(); }

// Each element goes through num, so a non-finite entry becomes a null in place and the list keeps
// its length.
QJsonArray numbers(const std::vector<double>& v) {
    QJsonArray a;
    for (double x : v) a.append(num(x));
    return a;
}

// An invalid interval is written as null, a valid one as [lo, hi]; Reader::interval accepts
// exactly these two shapes.
QJsonValue interval(const SessionInterval& iv) {
    if (!iv.valid()) return QJsonValue();
    return QJsonArray{iv.lo, iv.hi};
}

// The JSON keys carry their units. time_ms is cast to qint64 so the JSON value is built as a whole
// number, and readRecord reads each key back under the same name.
QJsonObject recordJson(const MeasurementRecord& r) {
    return QJsonObject{
        {u"zone_no"_s, r.zone_no},
        {u"zone_px"_s, r.zone_pix},
        {u"zone_pct"_s, num(r.zone_pct)},
        {u"zone_mm"_s, num(r.zone_mm)},
        {u"knife_x_mm"_s, num(r.knife_x)},
        {u"knife_y_mm"_s, num(r.knife_y)},
        {u"knife_y_se_mm"_s, num(r.knife_y_se)},
        {u"lum_centre"_s, num(r.lum_centre)},
        {u"lum_left"_s, num(r.lum_left)},
        {u"lum_right"_s, num(r.lum_right)},
        {u"lum_diff"_s, num(r.lum_diff)},
        {u"set"_s, r.set},
        {u"time_ms"_s, static_cast<qint64>(r.time_ms)},
        {u"rejected"_s, r.rejected},
    };
}

// Each row is written as a four-number list in the order rho, y, se, slope, which readScan reads
// back by position. An invalid scan time is written as an empty string, which readScan leaves
// unset.
QJsonObject scanJson(const ScanTable& s) {
    QJsonArray rows;
    for (const ScanRow& r : s.rows)
        rows.append(QJsonArray{num(r.rho_mm), num(r.y_mm), num(r.se_mm), num(r.slope)});
    return QJsonObject{
        {u"taken"_s, s.taken.isValid() ? s.taken.toString(Qt::ISODateWithMs) : QString()},
        {u"rotation_deg"_s, num(s.rotation_deg)},
        {u"aperture_mm"_s, num(s.aperture_mm)},
        {u"focal_length_mm"_s, num(s.fl_mm)},
        {u"e_target"_s, num(s.e_target)},
        {u"step_um"_s, s.step_um},
        {u"nsamp"_s, s.nsamp},
        {u"rows"_s, rows},
        {u"missing_mm"_s, numbers(s.missing_mm)},
    };
}

// The intervals go through interval(), so a figure reduced without draws stores nulls there.
QJsonObject figureJson(const SessionFigure& f) {
    QJsonArray zones;
    for (const SessionZone& z : f.zone_table)
        zones.append(QJsonObject{{u"r_mm"_s, num(z.r_mm)},
                                 {u"reading_mm"_s, num(z.reading_mm)},
                                 {u"target_mm"_s, num(z.target_mm)},
                                 {u"deviation_mm"_s, num(z.deviation_mm)},
                                 {u"tolerance_mm"_s, num(z.tolerance_mm)},
                                 {u"within"_s, z.within}});
    return QJsonObject{
        {u"ok"_s, f.ok},
        {u"error"_s, f.error},
        {u"wavelength_nm"_s, num(f.wavelength_nm)},
        {u"zones"_s, f.zones},
        {u"R_mm"_s, num(f.R_mm)},
        {u"pv_nm"_s, num(f.pv_nm)},
        {u"rms_nm"_s, num(f.rms_nm)},
        {u"pv_waves"_s, num(f.pv_waves)},
        {u"rms_waves"_s, num(f.rms_waves)},
        {u"strehl"_s, num(f.strehl)},
        {u"strehl_marechal"_s, num(f.strehl_marechal)},
        {u"K_fit"_s, num(f.K_fit)},
        {u"error_source"_s, f.error_source},
        {u"pv_nm_95"_s, interval(f.pv_nm_95)},
        {u"rms_nm_95"_s, interval(f.rms_nm_95)},
        {u"strehl_95"_s, interval(f.strehl_95)},
        {u"K_95"_s, interval(f.K_95)},
        {u"zone_table"_s, zones},
        {u"profile_r_mm"_s, numbers(f.profile_r_mm)},
        {u"profile_wavefront_nm"_s, numbers(f.profile_wavefront_nm)},
        {u"band_r_mm"_s, numbers(f.band_r_mm)},
        {u"band_lo_nm"_s, numbers(f.band_lo_nm)},
        {u"band_hi_nm"_s, numbers(f.band_hi_nm)},
    };
}

// ---- reading ---------------------------------------------------------------

// Reads fields, remembering the first one that is wrong with where it lies.
class Reader {
public:
    // Holds only the first failure, as "where: what"; empty while every field read so far was
    // right.
    QString error;
    bool failed() const { return !error.isEmpty(); }
    // Later failures are dropped. Every typed read below also returns a default once failed() is
    // true, so after the first fault the remaining values are defaults and the message still
    // points at that first fault.
    void fail(const QString& where, const QString& what) {
        if (error.isEmpty()) error = where + u": "_s + what;
    }

    // A missing key fails at the key's full path and gives an undefined value, which the callers
    // check through failed() before they look at its type.
    QJsonValue field(const QJsonObject& o, const QString& where, const char* key) {
        const QString k = QString::fromLatin1(key);
        if (!o.contains(k)) {
            fail(path(where, key), u"missing"_s);
            return {};
        }
        return o.value(k);
    }
    // Builds dotted paths: where "figure.zone_table[3]" and key "r_mm" give
    // "figure.zone_table[3].r_mm"; an empty `where` (the root) gives the key alone.
    static QString path(const QString& where, const char* key) {
        return where.isEmpty() ? QString::fromLatin1(key) : where + u'.' + QString::fromLatin1(key);
    }

    // A missing or mistyped object gives an empty one. Reads on it then fail as missing, but the
    // error already kept is the one reported.
    QJsonObject object(const QJsonObject& o, const QString& where, const char* key) {
        const QJsonValue v = field(o, where, key);
        if (failed()) return {};
        if (!v.isObject()) fail(path(where, key), u"not an object"_s);
        return v.toObject();
    }
    // An array longer than `most` is refused whole rather than cut short, which bounds the memory
    // a file can make the reader use.
    QJsonArray array(const QJsonObject& o, const QString& where, const char* key, int most) {
        const QJsonValue v = field(o, where, key);
        if (failed()) return {};
        if (!v.isArray()) {
            fail(path(where, key), u"not a list"_s);
            return {};
        }
        const QJsonArray a = v.toArray();
        if (a.size() > most) {
            fail(path(where, key), u"%1 entries; at most %2 are read"_s.arg(a.size()).arg(most));
            return {};
        }
        return a;
    }
    // Only a nullable field may be null, and it then reads as NaN. Anything else that is not a
    // finite number fails and gives 0.
    double number(const QJsonValue& v, const QString& where, bool nullable = false) {
        if (nullable && v.isNull()) return std::nan("");
        if (!v.isDouble() || !std::isfinite(v.toDouble())) {
            fail(where, u"not a number"_s);
            return 0;
        }
        return v.toDouble();
    }
    // Looks up `key`, then reads it as a number with the full path for its message.
    double number(const QJsonObject& o, const QString& where, const char* key,
                  bool nullable = false) {
        const QJsonValue v = field(o, where, key);
        if (failed()) return 0;
        return number(v, path(where, key), nullable);
    }
    // A whole number within [lo, hi].
    qint64 whole(const QJsonObject& o, const QString& where, const char* key, qint64 lo,
                 qint64 hi) {
        // The range check is done in double: 3.5 fails as not whole, and 40000 fails against
        // int16's 32767.
        const QJsonValue v = field(o, where, key);
        if (failed()) return 0;
        const double d = number(v, path(where, key));
        if (failed()) return 0;
        if (d != std::floor(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi)) {
            fail(path(where, key), u"not a whole number from %1 to %2"_s.arg(lo).arg(hi));
            return 0;
        }
        // Above 2^53 a double holds no exact whole number: the value's own.
        return v.toInteger(static_cast<qint64>(d));
    }
    // On a wrong type this fails but still returns toString's result (an empty text), so callers
    // rely on failed() rather than on the value.
    QString text(const QJsonObject& o, const QString& where, const char* key) {
        const QJsonValue v = field(o, where, key);
        if (failed()) return {};
        if (!v.isString()) fail(path(where, key), u"not a text"_s);
        return v.toString();
    }
    // Like text(): a non-boolean fails and reads as false.
    bool boolean(const QJsonObject& o, const QString& where, const char* key) {
        const QJsonValue v = field(o, where, key);
        if (failed()) return false;
        if (!v.isBool()) fail(path(where, key), u"not true or false"_s);
        return v.toBool();
    }
    // Stops at the first bad element, whose path carries its index, e.g. "figure.band_r_mm[2]".
    std::vector<double> numbers(const QJsonObject& o, const QString& where, const char* key,
                                int most, bool nullable = false) {
        const QJsonArray a = array(o, where, key, most);
        std::vector<double> out;
        for (qsizetype i = 0; i < a.size() && !failed(); ++i)
            out.push_back(number(a[i], path(where, key) + u"[%1]"_s.arg(i), nullable));
        return out;
    }
    // Null gives a default SessionInterval. Otherwise the value must be exactly two numbers, and a
    // null inside the list fails because nullable is off here.
    SessionInterval interval(const QJsonObject& o, const QString& where, const char* key) {
        const QJsonValue v = field(o, where, key);
        if (failed() || v.isNull()) return {};
        const QString p = path(where, key);
        if (!v.isArray() || v.toArray().size() != 2) {
            fail(p, u"not null or a list of two numbers"_s);
            return {};
        }
        const QJsonArray a = v.toArray();
        SessionInterval iv;
        iv.lo = number(a[0], p + u"[0]"_s);
        iv.hi = number(a[1], p + u"[1]"_s);
        return iv;
    }
};

// These bounds range-check fields that are then narrowed by static_cast to int16 or int32, so the
// cast never truncates a value that passed.
constexpr qint64 kInt16Max = std::numeric_limits<std::int16_t>::max();
constexpr qint64 kInt16Min = std::numeric_limits<std::int16_t>::min();
constexpr qint64 kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr qint64 kInt32Min = std::numeric_limits<std::int32_t>::min();

// The field order only decides which fault is reported first. The set number must be at least 1,
// and time_ms may be -1 or more.
MeasurementRecord readRecord(Reader& in, const QJsonObject& o, const QString& w) {
    MeasurementRecord r;
    r.zone_no = static_cast<std::int16_t>(in.whole(o, w, "zone_no", kInt16Min, kInt16Max));
    r.zone_pix = static_cast<std::int16_t>(in.whole(o, w, "zone_px", kInt16Min, kInt16Max));
    r.zone_pct = in.number(o, w, "zone_pct");
    r.zone_mm = in.number(o, w, "zone_mm");
    r.knife_x = in.number(o, w, "knife_x_mm");
    r.knife_y = in.number(o, w, "knife_y_mm");
    r.knife_y_se = in.number(o, w, "knife_y_se_mm");
    r.lum_centre = in.number(o, w, "lum_centre");
    r.lum_left = in.number(o, w, "lum_left");
    r.lum_right = in.number(o, w, "lum_right");
    r.lum_diff = in.number(o, w, "lum_diff");
    r.set = static_cast<std::int16_t>(in.whole(o, w, "set", 1, kInt16Max));
    r.time_ms = in.whole(o, w, "time_ms", -1, std::numeric_limits<qint64>::max());
    r.rejected = in.boolean(o, w, "rejected");
    return r;
}

// An empty time leaves s.taken invalid, which is what scanJson writes for a scan with no valid
// time. A non-empty one must parse as ISO with milliseconds.
ScanTable readScan(Reader& in, const QJsonObject& o, const QString& w) {
    ScanTable s;
    const QString taken = in.text(o, w, "taken");
    if (!in.failed() && !taken.isEmpty()) {
        s.taken = QDateTime::fromString(taken, Qt::ISODateWithMs);
        if (!s.taken.isValid()) in.fail(w + u".taken"_s, u"not a date and time"_s);
    }
    s.rotation_deg = in.number(o, w, "rotation_deg");
    s.aperture_mm = in.number(o, w, "aperture_mm");
    s.fl_mm = in.number(o, w, "focal_length_mm");
    s.e_target = in.number(o, w, "e_target");
    s.step_um = static_cast<int>(in.whole(o, w, "step_um", kInt32Min, kInt32Max));
    s.nsamp = static_cast<int>(in.whole(o, w, "nsamp", kInt32Min, kInt32Max));
    // Rows are capped at kSessionMaxScanRows, and each must be a list of exactly four finite
    // numbers.
    const QJsonArray rows = in.array(o, w, "rows", kSessionMaxScanRows);
    for (qsizetype i = 0; i < rows.size() && !in.failed(); ++i) {
        const QString p = w + u".rows[%1]"_s.arg(i);
        if (!rows[i].isArray() || rows[i].toArray().size() != 4) {
            in.fail(p, u"not a list of four numbers"_s);
            break;
        }
        const QJsonArray r = rows[i].toArray();
        s.rows.push_back({in.number(r[0], p + u"[0]"_s), in.number(r[1], p + u"[1]"_s),
                          in.number(r[2], p + u"[2]"_s), in.number(r[3], p + u"[3]"_s)});
    }
    // The missing radii share the rows' cap.
    s.missing_mm = in.numbers(o, w, "missing_mm", kSessionMaxScanRows);
    return s;
}

// Reads the stored figure as sessionJson wrote it: the zone table holds at most
// RecordTable::kSlots entries, and the profile and band lists are capped at kSessionMaxProfile.
SessionFigure readFigure(Reader& in, const QJsonObject& o, const QString& w) {
    SessionFigure f;
    f.ok = in.boolean(o, w, "ok");
    f.error = in.text(o, w, "error");
    f.wavelength_nm = in.number(o, w, "wavelength_nm");
    f.zones = static_cast<int>(in.whole(o, w, "zones", 0, kInt32Max));
    f.R_mm = in.number(o, w, "R_mm");
    f.pv_nm = in.number(o, w, "pv_nm");
    f.rms_nm = in.number(o, w, "rms_nm");
    f.pv_waves = in.number(o, w, "pv_waves");
    f.rms_waves = in.number(o, w, "rms_waves");
    f.strehl = in.number(o, w, "strehl");
    f.strehl_marechal = in.number(o, w, "strehl_marechal");
    f.K_fit = in.number(o, w, "K_fit");
    f.error_source = in.text(o, w, "error_source");
    f.pv_nm_95 = in.interval(o, w, "pv_nm_95");
    f.rms_nm_95 = in.interval(o, w, "rms_nm_95");
    f.strehl_95 = in.interval(o, w, "strehl_95");
    f.K_95 = in.interval(o, w, "K_95");
    const QJsonArray zones = in.array(o, w, "zone_table", RecordTable::kSlots);
    for (qsizetype i = 0; i < zones.size() && !in.failed(); ++i) {
        const QString p = w + u".zone_table[%1]"_s.arg(i);
        if (!zones[i].isObject()) {
            in.fail(p, u"not an object"_s);
            break;
        }
        const QJsonObject z = zones[i].toObject();
        SessionZone zone;
        zone.r_mm = in.number(z, p, "r_mm");
        zone.reading_mm = in.number(z, p, "reading_mm");
        zone.target_mm = in.number(z, p, "target_mm");
        zone.deviation_mm = in.number(z, p, "deviation_mm");
        zone.tolerance_mm = in.number(z, p, "tolerance_mm");
        zone.within = in.boolean(z, p, "within");
        f.zone_table.push_back(zone);
    }
    f.profile_r_mm = in.numbers(o, w, "profile_r_mm", kSessionMaxProfile);
    f.profile_wavefront_nm = in.numbers(o, w, "profile_wavefront_nm", kSessionMaxProfile);
    f.band_r_mm = in.numbers(o, w, "band_r_mm", kSessionMaxProfile);
    f.band_lo_nm = in.numbers(o, w, "band_lo_nm", kSessionMaxProfile);
    f.band_hi_nm = in.numbers(o, w, "band_hi_nm", kSessionMaxProfile);
    // The profile's radii and wavefront are written as pairs, so unequal lengths are refused, with
    // the fault placed on profile_wavefront_nm.
    if (!in.failed() && f.profile_r_mm.size() != f.profile_wavefront_nm.size())
        in.fail(w + u".profile_wavefront_nm"_s, u"not as long as profile_r_mm"_s);
    // The three band lists must be equally long. This also holds when all three are empty, as they
    // are for a figure reduced without draws.
    if (!in.failed() &&
        (f.band_lo_nm.size() != f.band_r_mm.size() || f.band_hi_nm.size() != f.band_r_mm.size()))
        in.fail(w + u".band_lo_nm"_s, u"band_r_mm, band_lo_nm and band_hi_nm differ in length"_s);
    return f;
}

// ErrorSource::None, and any value the switch does not list, are written as "none".
QString sourceName(ErrorSource s) {
    switch (s) {
        case ErrorSource::Sets:
            return u"sets"_s;
        case ErrorSource::Search:
            return u"search"_s;
        case ErrorSource::None:
            break;
    }
    return u"none"_s;
}

SessionInterval toInterval(const Interval& iv) { return {iv.lo, iv.hi}; }

}  // namespace

// ---- the session of the tester ---------------------------------------------

Session sessionFromTester(const Tester& t) {
    const TesterState& s = t.st;
    Session out;
    // LYRNEX_VERSION falls back to "unknown" when the build does not define it.
    out.program_version = QString::fromLatin1(LYRNEX_VERSION);
    out.written = t.ports.clock.now();
    out.measurement_no = s.kiroku_no;
    out.note = t.ui[AUTOG::Note].text;
    bool ok = false;
    // A rotation that is not a number after trimming, or is not finite, is stored as 0.
    const double rotation = t.ui[AUTOG::Rotation].text.trimmed().toDouble(&ok);
    out.rotation_deg = ok && std::isfinite(rotation) ? rotation : 0;

    out.mirror.diameter_mm = s.M_R2;
    out.mirror.focal_length_mm = s.FL;
    out.mirror.parab = s.PARAB;
    // The conic is stored as -e(PARAB). PARAB itself is kept too, so that sessionFigureInput can
    // rebuild the target exactly.
    out.mirror.conic = -theory::e(s.PARAB);
    out.mirror.obstruction_mm = s.obstruction_mm;

    out.camera.centre_x_px = t.ui[MainWindow::Xmirr].value;
    out.camera.centre_y_px = t.ui[MainWindow::Ymirr].value;
    out.camera.radius_px = s.M_R_P;
    out.camera.zones = s.n_zone;
    out.camera.outer_zone_px = s.max_zone;
    out.camera.zone_step_px = s.inc_zone_p;
    out.camera.filtered = s.DFCHK != 0;
    out.camera.filter_coefficient = filterCoefficient(s);

    out.stage.mm_per_pulse_x = pulseSizeX(t);
    out.stage.mm_per_pulse_y = pulseSizeY(t);
    out.stage.pitch_x = s.PTX;
    out.stage.pitch_y = s.PTY;
    out.stage.steps_x = s.STEPX;
    out.stage.steps_y = s.STEPY;
    out.stage.gear_x = s.GIAX;
    out.stage.gear_y = s.GIAY;
    out.stage.backlash_x = s.BACKX_SB;
    out.stage.backlash_y = s.BACKY_SB;
    out.stage.one_direction = s.BACKF_SB;

    // The tester's record table is indexed from 1 to n_kiroku; the records are copied in that
    // order into the session's list, which starts at 0.
    for (int i = 1; i <= s.records.n_kiroku; ++i) out.records.push_back(s.records[i]);
    out.scans = s.scans;

    // Each setting is read through its member pointer. QString members are kept as text and every
    // other member is converted to double, in settingsWriteOrder's order.
    for (const Setting* k : settingsWriteOrder()) {
        SessionSetting v{QString::fromLatin1(k->section), QString::fromLatin1(k->key), 0.0};
        std::visit(
            [&](auto member) {
                const auto& x = s.*member;
                if constexpr (std::is_same_v<std::decay_t<decltype(x)>, QString>)
                    v.value = x;
                else
                    v.value = static_cast<double>(x);
            },
            k->member);
        out.settings.push_back(v);
    }

    // The figure is reduced at save time with the tester's wavelength and stored alongside the
    // records it came from.
    out.figure = reduceSessionFigure(out, figureWavelengthNm(t));
    return out;
}

// A given conic K becomes e_target = -K: for --conic -1, e_target is 1. A given obstruction
// replaces the session's. The records come from sessionRecordTable, so at most RecordTable::kSlots
// of them are used.
SetFigureInput sessionFigureInput(const Session& s, double wavelength_nm,
                                  std::optional<double> conic, std::optional<double> obstruction_mm,
                                  int patterns) {
    ReductionInput geometry;
    geometry.aperture_mm = s.mirror.diameter_mm;
    geometry.fl_mm = s.mirror.focal_length_mm;
    // The target as the tester held it (PARAB), so that the figure is the
    // same to the last bit.
    geometry.e_target = conic ? -*conic : theory::e(s.mirror.parab);
    geometry.wavelength_nm = wavelength_nm;
    geometry.obstruction_mm = obstruction_mm ? *obstruction_mm : s.mirror.obstruction_mm;
    return recordsFigureInput(sessionRecordTable(s), geometry, 1, patterns);
}

// Uses the session's own conic and obstruction. On failure only wavelength_nm, ok and error are
// set, and every other field keeps its default.
SessionFigure reduceSessionFigure(const Session& s, double wavelength_nm) {
    const FigureWithUncertainty f = reduceWithUncertainty(sessionFigureInput(s, wavelength_nm));
    const Reduction& r = f.figure;
    SessionFigure out;
    out.wavelength_nm = wavelength_nm;
    out.ok = r.ok();
    if (!out.ok) {
        out.error = describeError(r.error, f.input.in);
        return out;
    }
    out.zones = static_cast<int>(r.zones.size());
    out.R_mm = r.R_mm;
    out.pv_nm = r.pv_nm;
    out.rms_nm = r.rms_nm;
    out.pv_waves = r.pv_waves;
    out.rms_waves = r.rms_waves;
    out.strehl = r.strehl_exact;
    out.strehl_marechal = r.strehl_marechal;
    out.K_fit = r.K_fit;
    const FigureUncertainty& u = f.uncertainty;
    // Without draws the source is written as "none", and the intervals and the band keep their
    // defaults, which interval() writes as null when they are invalid.
    out.error_source = sourceName(u.draws > 0 ? u.source : ErrorSource::None);
    if (u.draws > 0) {
        out.pv_nm_95 = toInterval(u.pv_nm);
        out.rms_nm_95 = toInterval(u.rms_nm);
        out.strehl_95 = toInterval(u.strehl);
        out.K_95 = toInterval(u.K);
        out.band_r_mm = u.band_r_mm;
        out.band_lo_nm = u.band_lo_nm;
        out.band_hi_nm = u.band_hi_nm;
    }
    for (const ZoneFigure& z : r.zones)
        out.zone_table.push_back(
            {z.r_mm, z.reading_mm, z.target_mm, z.deviation_mm, z.tolerance_mm, z.within});
    out.profile_r_mm = r.r_mm;
    out.profile_wavefront_nm = r.wavefront_nm;
    return out;
}

QJsonObject sessionRecordJson(const MeasurementRecord& r) { return recordJson(r); }

// Fault paths begin with "record". `error` may be null when the caller wants no message.
std::optional<MeasurementRecord> sessionRecordFromJson(const QJsonObject& o, QString* error) {
    Reader in;
    const MeasurementRecord r = readRecord(in, o, u"record"_s);
    if (in.failed()) {
        if (error) *error = in.error;
        return std::nullopt;
    }
    return r;
}

// Records past RecordTable::kSlots are dropped; table slots start at 1. n_saved equals n_kiroku
// because every record is already in the session's file.
RecordTable sessionRecordTable(const Session& s) {
    RecordTable table;
    const int n = std::min<int>(static_cast<int>(s.records.size()), RecordTable::kSlots);
    for (int i = 0; i < n; ++i) table[i + 1] = s.records[static_cast<std::size_t>(i)];
    table.n_kiroku = static_cast<std::int16_t>(n);
    table.n_saved = table.n_kiroku;  // they are in the session's file
    return table;
}

// ---- the file ----------------------------------------------------------------

QByteArray sessionJson(const Session& s) {
    QJsonArray records;
    for (const MeasurementRecord& r : s.records) records.append(recordJson(r));
    QJsonArray scans;
    for (const ScanTable& sc : s.scans) scans.append(scanJson(sc));
    QJsonArray settings;
    for (const SessionSetting& k : s.settings) {
        QJsonObject o{{u"section"_s, k.section}, {u"key"_s, k.key}};
        // The variant's alternative decides the JSON type, and parseSession restores it that way:
        // a string becomes text and anything else is read as a number. A number goes through num.
        if (const double* d = std::get_if<double>(&k.value))
            o.insert(u"value"_s, num(*d));
        else
            o.insert(u"value"_s, std::get<QString>(k.value));
        settings.append(o);
    }
    const QJsonObject root{
        {u"program_version"_s, s.program_version},
        {u"written"_s, s.written.isValid() ? s.written.toString(Qt::ISODateWithMs) : QString()},
        {u"measurement_no"_s, s.measurement_no},
        {u"note"_s, s.note},
        {u"rotation_deg"_s, num(s.rotation_deg)},
        {u"mirror"_s, QJsonObject{{u"diameter_mm"_s, num(s.mirror.diameter_mm)},
                                  {u"focal_length_mm"_s, num(s.mirror.focal_length_mm)},
                                  {u"conic"_s, num(s.mirror.conic)},
                                  {u"parab"_s, s.mirror.parab},
                                  {u"obstruction_mm"_s, num(s.mirror.obstruction_mm)}}},
        {u"camera"_s, QJsonObject{{u"centre_x_px"_s, s.camera.centre_x_px},
                                  {u"centre_y_px"_s, s.camera.centre_y_px},
                                  {u"radius_px"_s, num(s.camera.radius_px)},
                                  {u"zones"_s, s.camera.zones},
                                  {u"outer_zone_px"_s, s.camera.outer_zone_px},
                                  {u"zone_step_px"_s, s.camera.zone_step_px},
                                  {u"filtered"_s, s.camera.filtered},
                                  {u"filter_coefficient"_s, num(s.camera.filter_coefficient)}}},
        {u"stage"_s, QJsonObject{{u"mm_per_pulse_x"_s, num(s.stage.mm_per_pulse_x)},
                                 {u"mm_per_pulse_y"_s, num(s.stage.mm_per_pulse_y)},
                                 {u"pitch_x"_s, s.stage.pitch_x},
                                 {u"pitch_y"_s, s.stage.pitch_y},
                                 {u"steps_x"_s, s.stage.steps_x},
                                 {u"steps_y"_s, s.stage.steps_y},
                                 {u"gear_x"_s, s.stage.gear_x},
                                 {u"gear_y"_s, s.stage.gear_y},
                                 {u"backlash_x"_s, s.stage.backlash_x},
                                 {u"backlash_y"_s, s.stage.backlash_y},
                                 {u"one_direction"_s, s.stage.one_direction}}},
        {u"records"_s, records},
        {u"scans"_s, scans},
        {u"settings"_s, settings},
        {u"figure"_s, figureJson(s.figure)},
    };
    // The format and its version lead, so that the first bytes tell a
    // session file (the object's other keys come sorted).
    QByteArray json = QJsonDocument(root).toJson(QJsonDocument::Indented);
    // The indented document begins with "{\n". Replacing those two bytes with this lead reopens
    // the object with "format" first and "version" second, and the root holds neither key, so none
    // is doubled. The text then begins `{`, `"format": "…",`, `"version": N,` and the sorted keys
    // follow.
    const QByteArray lead = QByteArray("{\n    \"format\": \"") + kSessionFormat +
                            "\",\n    \"version\": " + QByteArray::number(s.version) + ",\n";
    return json.replace(0, 2, lead);
}

// The file is replaced atomically, so a failed write leaves any earlier file in place. The message
// is strerror of the code that writeFileAtomically reports.
bool writeSession(const QString& path, const Session& s, QString* error) {
    int err = 0;
    if (writeFileAtomically(path, sessionJson(s), &err)) return true;
    if (error) *error = QString::fromLocal8Bit(std::strerror(err));
    return false;
}

// The checks run cheapest first: size, JSON syntax, an object root, the format tag and the
// version, and only then the fields. The size is shown in MiB by shifting right 20 bits: a limit
// of 4194304 bytes shows as 4.
SessionRead parseSession(const QByteArray& bytes) {
    SessionRead out;
    if (bytes.size() > kSessionMaxBytes) {
        out.error =
            u"larger than %1 MiB; a session file is some tens of kB"_s.arg(kSessionMaxBytes >> 20);
        return out;
    }
    QJsonParseError perr;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &perr);
    if (perr.error != QJsonParseError::NoError) {
        out.error = u"not a session file: not JSON (%1 at byte %2)"_s.arg(perr.errorString())
                        .arg(perr.offset);
        return out;
    }
    if (!doc.isObject()) {
        out.error = u"not a session file: JSON, but not an object"_s;
        return out;
    }
    const QJsonObject root = doc.object();
    // A missing or non-text "format" reads as an empty string and fails this test like a wrong
    // tag.
    if (root.value(u"format"_s).toString() != QLatin1String(kSessionFormat)) {
        out.error =
            u"not a session file: no \"format\": \"%1\""_s.arg(QLatin1String(kSessionFormat));
        return out;
    }
    Reader in;
    Session s;
    // The version is read first, and on its own, so a newer file is refused before its fields are
    // checked against this reader's keys.
    s.version = static_cast<int>(in.whole(root, {}, "version", 1, kInt32Max));
    if (in.failed()) {
        out.error = in.error;
        return out;
    }
    // Newer versions are refused with both numbers named; older versions are read with the same
    // keys.
    if (s.version > kSessionVersion) {
        out.error =
            u"written by a newer LYRNEX (session format version %1; this LYRNEX %2 "
            "reads up to version %3)"_s.arg(s.version)
                .arg(QLatin1String(LYRNEX_VERSION))
                .arg(kSessionVersion);
        return out;
    }
    s.program_version = in.text(root, {}, "program_version");
    const QString written = in.text(root, {}, "written");
    if (!in.failed() && !written.isEmpty()) {
        s.written = QDateTime::fromString(written, Qt::ISODateWithMs);
        if (!s.written.isValid()) in.fail(u"written"_s, u"not a date and time"_s);
    }
    // measurement_no is range-checked for int16 even though it is stored as int.
    s.measurement_no = static_cast<int>(in.whole(root, {}, "measurement_no", kInt16Min, kInt16Max));
    s.note = in.text(root, {}, "note");
    s.rotation_deg = in.number(root, {}, "rotation_deg");

    const QString m = u"mirror"_s;
    // A missing or mistyped mirror fails here. The reads on the empty object that follow cannot
    // replace that message.
    const QJsonObject mirror = in.object(root, {}, "mirror");
    s.mirror.diameter_mm = in.number(mirror, m, "diameter_mm");
    s.mirror.focal_length_mm = in.number(mirror, m, "focal_length_mm");
    s.mirror.conic = in.number(mirror, m, "conic");
    s.mirror.parab = static_cast<std::int32_t>(in.whole(mirror, m, "parab", kInt32Min, kInt32Max));
    s.mirror.obstruction_mm = in.number(mirror, m, "obstruction_mm");

    const QString c = u"camera"_s;
    const QJsonObject camera = in.object(root, {}, "camera");
    s.camera.centre_x_px =
        static_cast<int>(in.whole(camera, c, "centre_x_px", kInt32Min, kInt32Max));
    s.camera.centre_y_px =
        static_cast<int>(in.whole(camera, c, "centre_y_px", kInt32Min, kInt32Max));
    s.camera.radius_px = in.number(camera, c, "radius_px");
    s.camera.zones = static_cast<int>(in.whole(camera, c, "zones", kInt32Min, kInt32Max));
    s.camera.outer_zone_px =
        static_cast<int>(in.whole(camera, c, "outer_zone_px", kInt32Min, kInt32Max));
    s.camera.zone_step_px =
        static_cast<int>(in.whole(camera, c, "zone_step_px", kInt32Min, kInt32Max));
    s.camera.filtered = in.boolean(camera, c, "filtered");
    s.camera.filter_coefficient = in.number(camera, c, "filter_coefficient");

    const QString g = u"stage"_s;
    const QJsonObject stage = in.object(root, {}, "stage");
    s.stage.mm_per_pulse_x = in.number(stage, g, "mm_per_pulse_x");
    s.stage.mm_per_pulse_y = in.number(stage, g, "mm_per_pulse_y");
    // Pointers and keys are matched by position, so both arrays must list the stage fields in the
    // same order.
    int* wholes[] = {&s.stage.pitch_x,    &s.stage.pitch_y,    &s.stage.steps_x,
                     &s.stage.steps_y,    &s.stage.gear_x,     &s.stage.gear_y,
                     &s.stage.backlash_x, &s.stage.backlash_y, &s.stage.one_direction};
    const char* wholeKeys[] = {"pitch_x", "pitch_y",    "steps_x",    "steps_y",      "gear_x",
                               "gear_y",  "backlash_x", "backlash_y", "one_direction"};
    for (std::size_t i = 0; i < std::size(wholes); ++i)
        *wholes[i] = static_cast<int>(in.whole(stage, g, wholeKeys[i], kInt32Min, kInt32Max));

    // Capped at RecordTable::kSlots, so sessionRecordTable keeps every record of a parsed file.
    const QJsonArray records = in.array(root, {}, "records", RecordTable::kSlots);
    for (qsizetype i = 0; i < records.size() && !in.failed(); ++i) {
        const QString p = u"records[%1]"_s.arg(i);
        if (!records[i].isObject()) {
            in.fail(p, u"not an object"_s);
            break;
        }
        s.records.push_back(readRecord(in, records[i].toObject(), p));
    }
    const QJsonArray scans = in.array(root, {}, "scans", kSessionMaxScans);
    for (qsizetype i = 0; i < scans.size() && !in.failed(); ++i) {
        const QString p = u"scans[%1]"_s.arg(i);
        if (!scans[i].isObject()) {
            in.fail(p, u"not an object"_s);
            break;
        }
        s.scans.push_back(readScan(in, scans[i].toObject(), p));
    }
    const QJsonArray settings = in.array(root, {}, "settings", kSessionMaxSettings);
    for (qsizetype i = 0; i < settings.size() && !in.failed(); ++i) {
        const QString p = u"settings[%1]"_s.arg(i);
        if (!settings[i].isObject()) {
            in.fail(p, u"not an object"_s);
            break;
        }
        const QJsonObject o = settings[i].toObject();
        // The section and key are read before the value. If any of the three failed, the loop
        // stops before a half-read setting is stored.
        SessionSetting k{in.text(o, p, "section"), in.text(o, p, "key"), 0.0};
        const QJsonValue v = in.field(o, p, "value");
        if (in.failed()) break;
        if (v.isString())
            k.value = v.toString();
        else
            k.value = in.number(v, p + u".value"_s);
        s.settings.push_back(k);
    }
    // The figure is read last. One test of the kept error then covers every field of the file.
    s.figure = readFigure(in, in.object(root, {}, "figure"), u"figure"_s);
    if (in.failed()) {
        out.error = in.error;
        return out;
    }
    out.session = std::move(s);
    return out;
}

// The file-system checks give messages with the path before anything is read. Reading at most
// kSessionMaxBytes + 1 bytes lets parseSession's size test still catch a file that grew after the
// size check.
SessionRead readSession(const QString& path) {
    SessionRead out;
    const QFileInfo info(path);
    if (!info.exists()) {
        out.error = u"%1: no such file"_s.arg(path);
        return out;
    }
    if (!info.isFile()) {
        out.error = u"%1: not a regular file"_s.arg(path);
        return out;
    }
    if (info.size() > kSessionMaxBytes) {
        out.error =
            u"%1: larger than %2 MiB (%3 bytes); a session file is some tens of kB"_s.arg(path)
                .arg(kSessionMaxBytes >> 20)
                .arg(info.size());
        return out;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        out.error = u"%1: cannot read: %2"_s.arg(path, f.errorString());
        return out;
    }
    out = parseSession(f.read(kSessionMaxBytes + 1));
    // A parse fault is prefixed with the path, as the file-system faults are.
    if (!out.ok()) out.error = path + u": "_s + out.error;
    return out;
}

bool isSessionFileName(const QString& path) {
    // The suffix test ignores case.
    return path.endsWith(QLatin1String(kSessionSuffix), Qt::CaseInsensitive);
}

// The pattern is anchored at the start and allows whitespace, so it matches what sessionJson
// writes first. It is compiled once, on the first call.
bool looksLikeSession(const QByteArray& head) {
    static const QRegularExpression lead(
        u"^\\s*\\{\\s*\"format\"\\s*:\\s*\"%1\""_s.arg(QLatin1String(kSessionFormat)));
    return lead.match(QString::fromUtf8(head)).hasMatch();
}
