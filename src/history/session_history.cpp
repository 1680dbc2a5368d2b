/*
 * Lists a folder's session files for the history window and compares their profiles. `readSummary`
 * first tries a quick read: `slimSession` cuts the bulky arrays to `[]` before the JSON parse, and
 * `readSlim` takes only the list's fields. When that fails, the full session reader runs.
 * `SessionCache` keeps summaries by absolute path and rereads a file only when its size or
 * modification time changes; `readSessionProfile` loads a profile only when a curve needs it.
 * Profiles from sessions or imported rz files become overlay curves, which can be differenced,
 * drawn into an image and written as CSV.
 */
#include "history/session_history.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/display_text.h"
#include "history/figure_exchange.h"
#include "reduce/figure_text.h"

using namespace Qt::StringLiterals;

namespace {

QString num(double v, int decimals) { return figureNumber(v, decimals); }

// A valid interval is appended after the value, as in "123.4 [110.2–130.8]".
QString withInterval(double v, const SessionInterval& iv, int decimals) {
    QString s = num(v, decimals);
    if (iv.valid()) s += u" [%1–%2]"_s.arg(num(iv.lo, decimals), num(iv.hi, decimals));
    return s;
}

// CSV quoting: a field with a comma, quote or newline is wrapped in quotes with inner quotes
// doubled, so `a"b,c` becomes `"a""b,c"`.
QString csvText(QString s) {
    if (s.contains(u',') || s.contains(u'"') || s.contains(u'\n'))
        s = u'"' + s.replace(u"\""_s, u"\"\""_s) + u'"';
    return s;
}

// NaN and infinities become empty cells.
QString cell(double v, int decimals) {
    return std::isfinite(v) ? QString::number(v, 'f', decimals) : QString();
}

// The members the list does not need and that make most of a session's
// bytes: their values (lists) are cut out before the JSON is parsed.
bool droppedMember(QByteArrayView key) {
    // The key must match a name exactly, wherever in the document it appears.
    static const char* const kDropped[] = {
        "records",   "scans",      "settings",   "profile_r_mm", "profile_wavefront_nm",
        "band_r_mm", "band_lo_nm", "band_hi_nm", "zone_table"};
    for (const char* d : kDropped)
        if (key == QByteArrayView(d)) return true;
    return false;
}

// The bytes with the dropped members' lists written as []: a scan that knows
// strings (a bracket inside a text is text) and nothing else of JSON.
QByteArray slimSession(const QByteArray& b) {
    QByteArray out;
    out.reserve(8192);
    const qsizetype n = b.size();
    qsizetype i = 0, copied = 0;
    // A backslash skips the character after it, so an escaped quote does not end the string. An
    // unterminated string runs to the end of the bytes.
    auto skipString = [&](qsizetype at) {  // at: the opening quote; returns past the closing one
        for (++at; at < n; ++at) {
            if (b[at] == '\\')
                ++at;
            else if (b[at] == '"')
                return at + 1;
        }
        return n;
    };
    // Every string is taken as a possible key. Only one followed by ':', named in the list, and
    // whose value starts with '[' is cut; any other value is left as it is.
    while (i < n) {
        if (b[i] != '"') {
            ++i;
            continue;
        }
        const qsizetype end = skipString(i);
        // The key is the raw bytes between the quotes, so a key written with escapes never matches
        // a listed name.
        const QByteArrayView key(b.constData() + i + 1, std::max<qsizetype>(0, end - i - 2));
        qsizetype j = end;
        while (j < n && (b[j] == ' ' || b[j] == '\n' || b[j] == '\r' || b[j] == '\t')) ++j;
        if (j < n && b[j] == ':' && droppedMember(key)) {
            ++j;
            while (j < n && (b[j] == ' ' || b[j] == '\n' || b[j] == '\r' || b[j] == '\t')) ++j;
            if (j < n && b[j] == '[') {
                // Brackets and braces both count, and the scan stops when the depth returns to
                // zero. For `[[1],{"a":[2]}]`, that is the last ']'.
                int depth = 0;
                qsizetype k = j;
                while (k < n) {
                    const char c = b[k];
                    if (c == '"') {
                        k = skipString(k);
                        continue;
                    }
                    if (c == '[' || c == '{') ++depth;
                    if ((c == ']' || c == '}') && --depth == 0) break;
                    ++k;
                }
                // The bytes up to the value are copied, `[]` replaces the value, and copying
                // resumes after the closing bracket. An unclosed list cuts everything to the end.
                out.append(b.constData() + copied, j - copied);
                out.append("[]");
                copied = i = std::min(k + 1, n);
                continue;
            }
        }
        // Skipping past the whole string keeps a quote inside it from being read as the start of
        // another string.
        i = end;
    }
    out.append(b.constData() + copied, n - copied);
    return out;
}

// Fails when the key is missing, is not a number, or holds a non-finite value.
bool number(const QJsonObject& o, const char* key, double& v) {
    const QJsonValue x = o.value(QLatin1String(key));
    if (!x.isDouble()) return false;
    v = x.toDouble();
    return std::isfinite(v);
}

// A 95 % interval: [lo, hi] or null.
bool interval(const QJsonObject& o, const char* key, SessionInterval& iv) {
    const QJsonValue x = o.value(QLatin1String(key));
    // A null leaves `iv` untouched. A missing key is not null, so it fails like a malformed one.
    if (x.isNull()) return true;
    const QJsonArray a = x.toArray();
    if (!x.isArray() || a.size() != 2 || !a[0].isDouble() || !a[1].isDouble()) return false;
    iv.lo = a[0].toDouble();
    iv.hi = a[1].toDouble();
    return true;
}

// What the list shows, from the slim bytes; false when anything is not as the
// format says (the full reader then says what).
bool readSlim(const QByteArray& bytes, SessionSummary& s) {
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(slimSession(bytes), &e);
    if (e.error != QJsonParseError::NoError || !doc.isObject()) return false;
    const QJsonObject o = doc.object();
    if (o.value(u"format"_s).toString() != QLatin1String(kSessionFormat)) return false;
    const QJsonValue version = o.value(u"version"_s);
    // Only versions from 1 up to `kSessionVersion` are accepted.
    if (!version.isDouble() || version.toDouble() < 1 || version.toDouble() > kSessionVersion)
        return false;
    // An empty `written` keeps the file's modification time that `readSummary` set; a non-empty
    // one must parse as an ISO date with milliseconds.
    const QString written = o.value(u"written"_s).toString();
    double no = 0;
    if (!number(o, "measurement_no", no) || !o.value(u"note"_s).isString()) return false;
    const QJsonObject mirror = o.value(u"mirror"_s).toObject();
    ReductionInput in;
    if (!number(mirror, "diameter_mm", in.aperture_mm) ||
        !number(mirror, "focal_length_mm", in.fl_mm))
        return false;
    const QJsonObject f = o.value(u"figure"_s).toObject();
    SessionFigure& g = s.figure;
    if (!f.value(u"ok"_s).isBool() || !number(f, "wavelength_nm", g.wavelength_nm) ||
        !number(f, "pv_nm", g.pv_nm) || !number(f, "rms_nm", g.rms_nm) ||
        !number(f, "strehl", g.strehl) || !number(f, "K_fit", g.K_fit) ||
        !interval(f, "pv_nm_95", g.pv_nm_95) || !interval(f, "rms_nm_95", g.rms_nm_95) ||
        !interval(f, "strehl_95", g.strehl_95) || !interval(f, "K_95", g.K_95))
        return false;
    g.ok = f.value(u"ok"_s).toBool();
    g.error = f.value(u"error"_s).toString();
    if (!written.isEmpty()) {
        const QDateTime when = QDateTime::fromString(written, Qt::ISODateWithMs);
        if (!when.isValid()) return false;
        s.when = when;
    }
    // The measurement number is truncated to an int.
    s.measurement_no = static_cast<int>(no);
    s.note = o.value(u"note"_s).toString();
    s.mirror = mirrorText(in);
    return true;
}

// The full session carries the profile, so `profile_read` is set and `readSessionProfile` will not
// read the file again.
SessionSummary fromSession(SessionSummary s, const Session& session) {
    // An invalid write time keeps the modification time already in `s`.
    if (session.written.isValid()) s.when = session.written;
    s.measurement_no = session.measurement_no;
    s.note = session.note;
    ReductionInput in;
    in.aperture_mm = session.mirror.diameter_mm;
    in.fl_mm = session.mirror.focal_length_mm;
    s.mirror = mirrorText(in);
    s.figure = session.figure;
    s.profile_read = true;
    return s;
}

SessionSummary readSummary(const QFileInfo& info) {
    SessionSummary s;
    s.path = info.absoluteFilePath();
    s.when = info.lastModified();
    QFile file(s.path);
    bool slim = false;
    // The quick read is tried only for files within `kSessionMaxBytes` that open.
    if (info.size() <= kSessionMaxBytes && file.open(QIODevice::ReadOnly))
        slim = readSlim(file.readAll(), s);
    if (!slim) {
        // The reader of the format says what is wrong (or reads what the
        // quick look could not).
        const SessionRead r = readSession(s.path);
        if (!r.ok()) {
            // On failure everything but the path and modification time is reset, so no fields from
            // a partial quick read remain.
            s = SessionSummary{};
            s.path = info.absoluteFilePath();
            s.when = info.lastModified();
            s.error = r.error;
            return s;
        }
        s = fromSession(s, *r.session);
    }
    // A summary whose figure failed carries an error, which the row shows in place of its numbers.
    if (!s.figure.ok) s.error = s.figure.error.isEmpty() ? u"no figure"_s : s.figure.error;
    return s;
}

// Curve colours, used in turn and repeated after the eighth curve.
const QColor kColours[] = {QColor(0, 0, 200),   QColor(200, 0, 0),   QColor(0, 140, 0),
                           QColor(200, 120, 0), QColor(140, 0, 160), QColor(0, 150, 150),
                           QColor(90, 90, 90),  QColor(160, 90, 40)};

// Rounds `span / parts` up to 1, 2 or 5 times a power of ten. For example, span 230 in 6 parts
// gives a raw step of 38.3 with p = 10; 10 and 20 are too small, so the step is 50.
double niceStep(double span, int parts) {
    const double raw = span / parts;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= raw) return m * p;
    return 10 * p;
}

}  // namespace

const SessionSummary& SessionCache::summary(const QString& path) {
    const QFileInfo info(path);
    Entry& e = entries_[info.absoluteFilePath()];
    // The summary is reread whenever the stored size or modification time differs from the file's.
    if (e.size != info.size() || e.modified != info.lastModified()) {
        e.size = info.size();
        e.modified = info.lastModified();
        e.summary = readSummary(info);
    }
    return e.summary;
}

bool readSessionProfile(SessionSummary& s) {
    // Returns true at once when the profile is loaded. A failed full read returns false and leaves
    // `profile_read` false, so a later call tries again.
    if (s.profile_read) return true;
    const SessionRead r = readSession(s.path);
    if (!r.ok()) return false;
    s.figure.profile_r_mm = r.session->figure.profile_r_mm;
    s.figure.profile_wavefront_nm = r.session->figure.profile_wavefront_nm;
    s.profile_read = true;
    return true;
}

std::vector<SessionSummary> listSessions(const QString& folder, SessionCache* cache) {
    std::vector<SessionSummary> out;
    const QDir dir(folder);
    // An empty or missing folder gives an empty list.
    if (folder.isEmpty() || !dir.exists()) return out;
    const QFileInfoList files = dir.entryInfoList({u"*"_s + QString::fromUtf8(kSessionSuffix)},
                                                  QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& f : files)
        out.push_back(cache ? cache->summary(f.absoluteFilePath()) : readSummary(f));
    // Sorted oldest first. The stable sort keeps files with equal times in name order, as the
    // directory listed them.
    std::stable_sort(out.begin(), out.end(), [](const SessionSummary& a, const SessionSummary& b) {
        return a.when < b.when;
    });
    return out;
}

QStringList sessionRowHeaders() {
    return {u"日時"_s,     u"番号"_s,         u"ファイル"_s, u"P-V (nm)"_s,
            u"RMS (nm)"_s, u"ストレール比"_s, u"K"_s,        u"メモ"_s};
}

QStringList sessionRowTexts(const SessionSummary& s) {
    QStringList l;
    l << s.when.toString(u"yyyy-MM-dd HH:mm"_s) << QString::number(s.measurement_no)
      << QFileInfo(s.path).fileName();
    if (s.ok()) {
        const SessionFigure& f = s.figure;
        l << withInterval(f.pv_nm, f.pv_nm_95, 1) << withInterval(f.rms_nm, f.rms_nm_95, 1)
          << withInterval(f.strehl, f.strehl_95, 3) << withInterval(f.K_fit, f.K_95, 4);
    } else {
        // A failed session shows its error under P-V and fills the other three figure columns with
        // empties, so every row has eight cells.
        l << s.error << QString() << QString() << QString();
    }
    l << QString(s.note).replace(u'\n', u' ');
    return l;
}

QStringList sessionListCsvLines(const std::vector<SessionSummary>& list) {
    QStringList l;
    l << u"date,measurement,file,mirror,wavelength_nm,pv_nm,pv_lo_nm,pv_hi_nm,rms_nm,rms_lo_nm,"
         "rms_hi_nm,strehl,strehl_lo,strehl_hi,K,K_lo,K_hi,note,error"_s;
    for (const SessionSummary& s : list) {
        const SessionFigure& f = s.figure;
        const bool ok = s.ok();
        // Every numeric cell of a failed session, wavelength included, is left empty.
        auto v = [ok](double x, int d) { return ok ? cell(x, d) : QString(); };
        QStringList c;
        c << s.when.toString(Qt::ISODate) << QString::number(s.measurement_no)
          << csvText(QFileInfo(s.path).fileName()) << csvText(s.mirror) << v(f.wavelength_nm, 1)
          << v(f.pv_nm, 1) << v(f.pv_nm_95.lo, 1) << v(f.pv_nm_95.hi, 1) << v(f.rms_nm, 1)
          << v(f.rms_nm_95.lo, 1) << v(f.rms_nm_95.hi, 1) << v(f.strehl, 4) << v(f.strehl_95.lo, 4)
          << v(f.strehl_95.hi, 4) << v(f.K_fit, 4) << v(f.K_95.lo, 4) << v(f.K_95.hi, 4)
          << csvText(s.note) << csvText(s.error);
        l << c.join(u',');
    }
    return l;
}

OverlayCurve sessionCurve(const SessionSummary& s, OverlayQuantity q) {
    OverlayCurve c;
    c.label = u"%1 #%2"_s.arg(s.when.toString(u"yyyy-MM-dd HH:mm"_s)).arg(s.measurement_no);
    c.r_mm = s.figure.profile_r_mm;
    c.nm = s.figure.profile_wavefront_nm;
    // Missing wavefront values are padded with 0, and extra ones are dropped, so `nm` always
    // matches `r_mm` in length.
    if (c.nm.size() != c.r_mm.size()) c.nm.resize(c.r_mm.size(), 0);
    if (q == OverlayQuantity::Surface)
        for (double& v : c.nm) v /= 2;
    return c;
}

OverlayCurve importedCurve(const RzProfile& p, OverlayQuantity q) {
    OverlayCurve c;
    c.label = p.name;
    c.r_mm = p.r_mm;
    c.nm = p.z_nm;
    // a + b r^2 by least squares weighted by r dr (trapezoids between points).
    const std::size_t n = c.r_mm.size();
    double sw = 0, su = 0, suu = 0, sv = 0, suv = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double lo = i > 0 ? (c.r_mm[i] + c.r_mm[i - 1]) / 2 : c.r_mm[i];
        const double hi = i + 1 < n ? (c.r_mm[i] + c.r_mm[i + 1]) / 2 : c.r_mm[i];
        const double w = (hi * hi - lo * lo) / 2, u = c.r_mm[i] * c.r_mm[i];
        sw += w;
        su += w * u;
        suu += w * u * u;
        sv += w * c.nm[i];
        suv += w * u * c.nm[i];
    }
    const double det = sw * suu - su * su;
    // When the fit is singular, such as with all radii equal or no weight, nothing is subtracted.
    if (sw > 0 && det != 0) {
        const double b = (sw * suv - su * sv) / det, a = (sv - b * su) / sw;
        for (std::size_t i = 0; i < n; ++i) c.nm[i] -= a + b * c.r_mm[i] * c.r_mm[i];
    }
    // The imported heights are surface errors, so the wavefront doubles them.
    if (q == OverlayQuantity::Wavefront)
        for (double& v : c.nm) v *= 2;
    return c;
}

OverlayCurve differenceCurve(const OverlayCurve& a, const OverlayCurve& b) {
    OverlayCurve d;
    d.label = a.label + u" − "_s + b.label;
    for (std::size_t i = 0; i < a.r_mm.size(); ++i) {
        // `b` is read at `a`'s radii; points where `profileAt` gives a non-finite value are
        // dropped from the difference.
        const double vb = profileAt(b.r_mm, b.nm, a.r_mm[i]);
        if (!std::isfinite(vb)) continue;
        d.r_mm.push_back(a.r_mm[i]);
        d.nm.push_back(a.nm[i] - vb);
    }
    return d;
}

QImage drawOverlay(const std::vector<OverlayCurve>& curves, const OverlayCurve* difference,
                   OverlayQuantity q, QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    std::vector<const OverlayCurve*> all;
    for (const OverlayCurve& c : curves) all.push_back(&c);
    if (difference) all.push_back(difference);
    // The axis spans the largest last radius of any curve. The vertical scale is the largest
    // finite |value| plus 10 % headroom.
    double edge = 0, top = 0;
    for (const OverlayCurve* c : all) {
        if (!c->r_mm.empty()) edge = std::max(edge, c->r_mm.back());
        for (double v : c->nm)
            if (std::isfinite(v)) top = std::max(top, std::fabs(v) * 1.1);
    }
    // With no usable data both scales fall back to 100, so the mapping never divides by zero.
    if (!(top > 0)) top = 100;
    if (!(edge > 0)) edge = 100;
    // The legend needs 18 dots per curve plus 8, taken from the plot area's height.
    const int legend = 18 * static_cast<int>(all.size()) + 8;
    const QRectF area(60, 20, size.width() - 80, size.height() - 60 - legend);
    auto px = [&](double r) { return area.left() + r / edge * area.width(); };
    // Zero sits at the area's vertical centre, with ±`top` at its top and bottom edges.
    auto py = [&](double v) { return area.center().y() - v / top * area.height() / 2; };
    p.setPen(QPen(QColor(200, 200, 200), 1));
    const double ys = niceStep(2 * top, 6);
    // Grid lines start at the lowest step multiple within −top. For example, top 115 with step 50
    // draws lines at −100, −50, 0, 50 and 100.
    for (double y = -std::floor(top / ys) * ys; y <= top; y += ys) {
        p.setPen(QPen(QColor(200, 200, 200), 1));
        p.drawLine(QPointF(area.left(), py(y)), QPointF(area.right(), py(y)));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, py(y) - 8, area.left() - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(y, 'g', 4));
    }
    const double xs = niceStep(edge, 5);
    // The 1e-9 lets a grid line fall on the edge itself despite rounding in the repeated sums.
    for (double x = 0; x <= edge + 1e-9; x += xs) {
        p.setPen(QPen(QColor(200, 200, 200), 1));
        p.drawLine(QPointF(px(x), area.top()), QPointF(px(x), area.bottom()));
        p.setPen(Qt::black);
        p.drawText(QRectF(px(x) - 30, area.bottom() + 2, 60, 16), Qt::AlignHCenter,
                   QString::number(x, 'g', 4));
    }
    p.setPen(Qt::black);
    p.drawRect(area);
    p.drawText(QRectF(area.left(), area.bottom() + 18, area.width(), 16), Qt::AlignHCenter,
               displayText(u"半径 (mm)"_s));
    p.drawText(
        QRectF(4, 0, 400, 18), Qt::AlignLeft,
        displayText(q == OverlayQuantity::Wavefront ? u"波面誤差 (nm)"_s : u"面誤差 (nm)"_s));
    double ly = area.bottom() + 40;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const OverlayCurve& c = *all[i];
        // The difference is always last in `all`; it is drawn dashed in black and labelled with a
        // prefix.
        const bool diff = difference && i + 1 == all.size();
        QPen pen(diff ? Qt::black : kColours[i % std::size(kColours)], 2);
        if (diff) pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        QPainterPath path;
        for (std::size_t k = 0; k < c.r_mm.size(); ++k) {
            const QPointF pt(px(c.r_mm[k]), py(c.nm[k]));
            if (k == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
        p.drawPath(path);
        // A 30-dot sample of the curve's pen goes in front of its legend label.
        p.drawLine(QPointF(area.left(), ly + 8), QPointF(area.left() + 30, ly + 8));
        p.setPen(Qt::black);
        p.drawText(QRectF(area.left() + 36, ly, area.width() - 36, 16), Qt::AlignLeft,
                   (diff ? displayText(u"差: "_s) : QString()) + c.label);
        ly += 18;
    }
    return img;
}

QStringList overlayCsvLines(const std::vector<OverlayCurve>& curves,
                            const OverlayCurve* difference) {
    std::vector<const OverlayCurve*> all;
    for (const OverlayCurve& c : curves) all.push_back(&c);
    if (difference) all.push_back(difference);
    double edge = 0;
    for (const OverlayCurve* c : all)
        if (!c->r_mm.empty()) edge = std::max(edge, c->r_mm.back());
    QStringList head{u"r_mm"_s};
    for (std::size_t i = 0; i < all.size(); ++i)
        head << csvText((difference && i + 1 == all.size() ? u"difference "_s : QString()) +
                        all[i]->label);
    QStringList l{head.join(u',')};
    // Rows are written at each whole millimetre from 0 to the largest edge. When the edge is
    // fractional, one more row is written at the edge itself; an edge of 99.5 gives rows 0 to 99,
    // then 99.500.
    const int steps = static_cast<int>(std::floor(edge + 1e-9));
    for (int k = 0; k <= steps; ++k) {
        const double r = k;
        QStringList row{QString::number(r, 'f', 3)};
        // A radius outside a curve's data, where `profileAt` gives a non-finite value, leaves that
        // cell empty.
        for (const OverlayCurve* c : all) row << cell(profileAt(c->r_mm, c->nm, r), 3);
        l << row.join(u',');
    }
    if (edge > steps) {
        QStringList row{QString::number(edge, 'f', 3)};
        for (const OverlayCurve* c : all) row << cell(profileAt(c->r_mm, c->nm, edge), 3);
        l << row.join(u',');
    }
    return l;
}
