/*
 * Turns sweep tables into reduction input and into text. For the command line, reduceScanFiles
 * reads, parses and reduces each file in turn, building one report that is printed only once every
 * file has passed, and then adds the astigmatism from astigmatismLines. For the figure window,
 * figureSourceInput picks the zone records, the newest sweep of the session or both, according to
 * the source list's index. scanFigureNote describes that newest sweep and any astigmatism across
 * the session's sweeps, and registerScanFigureEvents redraws the figure whenever the source is
 * clicked.
 */
#include "reduce/scan_reduce.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "core/cp932.h"
#include "core/tester.h"
#include "core/windows/menseido.h"
#include "export/scan_file.h"
#include "reduce/astigmatism.h"
#include "reduce/figure_text.h"
#include "reduce/figure_window.h"
#include "reduce/records_figure.h"

using namespace Qt::StringLiterals;

namespace {

// Reading one byte past this limit shows an oversized file without reading all of it.
constexpr qint64 kMaxFileBytes = 1 << 20;

// Writes the text in the local 8-bit encoding as raw bytes, with no flush, so the stream's own
// buffering decides when it appears.
void print(std::FILE* f, const QString& s) {
    const QByteArray b = s.toLocal8Bit();
    std::fwrite(b.constData(), 1, static_cast<std::size_t>(b.size()), f);
}

QString num(double v, int decimals) { return QString::number(v, 'f', decimals); }

}  // namespace

// Each row becomes one zone, unmerged, so in.zone_mm, s.se_mm and in.knife_se_mm stay index for
// index with t.rows.
ScanInput scanReductionInput(const ScanTable& t, double wavelength_nm, double obstruction_mm,
                             std::optional<double> e_target) {
    ScanInput s;
    s.in.aperture_mm = t.aperture_mm;
    s.in.fl_mm = t.fl_mm;
    s.in.e_target = e_target ? *e_target : t.e_target;
    s.in.wavelength_nm = wavelength_nm;
    s.in.obstruction_mm = obstruction_mm;
    for (const ScanRow& r : t.rows) {
        s.in.zone_mm.push_back(r.rho_mm);
        s.in.knife_mm.push_back(r.y_mm);
        s.se_mm.push_back(r.se_mm);
        s.in.knife_se_mm.push_back(r.se_mm);
    }
    return s;
}

// The title is encoded to CP932 before the comparison, and it must be followed by CR LF, so the
// title alone without its line end does not match.
bool isScanFile(const QByteArray& bytes) {
    const QByteArray title = cp932::encode(QString::fromUtf8(kScanFileTitle));
    return bytes.startsWith(title + "\r\n");
}

// Only tables that give a focus count; with fewer than two of them the result is empty and the
// caller chooses what to print. The geometry of the first table stands for all of them.
QStringList astigmatismLines(const std::vector<ScanTable>& tables, double wavelength_nm) {
    std::vector<OrientedFocus> runs;
    for (const ScanTable& t : tables)
        if (const auto f = scanFocus(t)) runs.push_back(*f);
    if (runs.size() < 2) return {};
    const auto a = astigmatism(runs, tables.front().aperture_mm, tables.front().fl_mm);
    QStringList l;
    if (!a) {
        l << u"astigmatism: needs sweeps at rotations 90 degrees apart, or at three rotations"_s;
        return l;
    }
    l << u"astigmatism (wavefront P-V): %1 nm  (%2 waves)  +-%3 nm"_s.arg(
        num(a->pv_nm, 1), num(a->pv_nm / wavelength_nm, 3), num(a->pv_se_nm, 1));
    if (a->axisKnown)
        l << u"high axis: %1 degrees on the mirror (from the picture's +X at rotation 0, "
             "counter-clockwise)"_s.arg(num(a->axis_deg, 1));
    else
        l << u"two rotations 90 degrees apart: the component along their axes, high axis taken "
             "as %1 degrees; a sweep turned 45 degrees more gives the whole astigmatism and "
             "its axis"_s.arg(num(a->axis_deg, 1));
    // The drift is held in mm a minute; multiplying by 1000 gives um, so 0.0015 prints as 1.50.
    if (a->driftFitted)
        l << u"drift of the null between the sweeps: %1 um a minute (taken out)"_s.arg(
            num(a->drift_mm_per_min * 1000, 2));
    return l;
}

// Any failure returns 1 at once, and nothing reaches `out`, because the report is gathered in
// `text` and printed at the end.
int reduceScanFiles(const QStringList& paths, std::optional<double> wavelength,
                    std::optional<double> conic, std::optional<double> obstruction, std::FILE* out,
                    std::FILE* err) {
    const double lambda = wavelength ? *wavelength : 550;
    std::vector<ScanTable> tables;
    QStringList text;
    for (const QString& path : paths) {
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
            print(err, u"lyrnex: cannot read %1\n"_s.arg(path));
            return 1;
        }
        const QByteArray bytes = file.read(kMaxFileBytes + 1);
        if (bytes.size() > kMaxFileBytes) {
            print(err,
                  u"lyrnex: %1 is larger than 1 MiB; a sweep's file is some 10 kB\n"_s.arg(path));
            return 1;
        }
        QString why;
        const auto t = parseScanFile(bytes, &why);
        if (!t) {
            print(err, u"lyrnex: %1: %2\n"_s.arg(path, why));
            return 1;
        }
        // The option gives the conic K, while the input holds e = -K: --conic -1 becomes e = 1, a
        // paraboloid. Without the option the table's own target is used.
        const ScanInput s =
            scanReductionInput(*t, lambda, obstruction ? *obstruction : 0,
                               conic ? std::optional<double>(-*conic) : std::nullopt);
        const Reduction r = reduceFigure(s.in);
        if (!r.ok()) {
            print(err, u"lyrnex: %1: %2\n"_s.arg(path, describeError(r.error, s.in, QString())));
            return 1;
        }
        // A blank line separates each file's report from the one before it.
        if (!text.isEmpty()) text << QString();
        text << u"Mirror figure of %1 (sweep of %2, rotation %3 degrees)"_s.arg(
            QFileInfo(path).fileName(), t->taken.toString(u"yyyy/MM/dd HH:mm:ss"_s),
            num(t->rotation_deg, 1));
        // K is printed back as -e, so it shows in the same sign as the option takes.
        text << u"aperture %1 mm, focal length %2 mm (R %3 mm), target conic K %4, %5 radii"_s
                    .arg(t->aperture_mm)
                    .arg(t->fl_mm)
                    .arg(r.R_mm)
                    .arg(-s.in.e_target)
                    .arg(s.in.zone_mm.size());
        if (!t->missing_mm.empty()) {
            QStringList m;
            for (double v : t->missing_mm) m << num(v, 2);
            text << u"radii left out (their sides never crossed): "_s + m.join(u' ');
        }
        text << figureLines(r) << QString();
        text << u"  radius/mm  reading/mm  SE/mm  deviation/mm"_s;
        // The bound on both sizes keeps s.se_mm[i] in range; since the scan input is not merged,
        // both normally have one entry per row.
        for (std::size_t i = 0; i < r.zones.size() && i < s.se_mm.size(); ++i) {
            const ZoneFigure& z = r.zones[i];
            text << u"%1  %2  %3  %4"_s.arg(num(z.r_mm, 2), 9)
                        .arg(num(z.reading_mm, 4), 10)
                        .arg(num(s.se_mm[i], 4), 6)
                        .arg(num(z.deviation_mm, 4), 12);
        }
        tables.push_back(*t);
    }
    // A focus is needed from at least two of the tables; when astigmatismLines returns nothing,
    // the fallback line says that no pair could be compared.
    if (tables.size() >= 2) {
        text << QString();
        const QStringList astig = astigmatismLines(tables, lambda);
        text << (astig.isEmpty() ? QStringList{u"astigmatism: no two sweeps to compare"_s} : astig);
    }
    print(out, text.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    return 0;
}

// Index 1 takes the newest sweep alone, 2 adds its rows to the records, and any other index
// returns the records untouched. Merging only after the two are joined means a sweep radius lying
// close to a record zone is averaged with it. Only radii and readings are appended, not the
// sweep's standard errors.
ReductionInput figureSourceInput(const Tester& t, double wavelength_nm) {
    const int source = t.ui[MENSEIDO::Source].listIndex;
    ReductionInput in = recordsReductionInput(t, 1, wavelength_nm);
    if (source != 1 && source != 2) return in;
    if (source == 1) {
        in.zone_mm.clear();
        in.knife_mm.clear();
    }
    if (!t.st.scans.empty())
        for (const ScanRow& r : t.st.scans.back().rows) {
            in.zone_mm.push_back(r.rho_mm);
            in.knife_mm.push_back(r.y_mm);
        }
    mergeCloseZones(in);
    return in;
}

// The leading newline lets the caller append this under the figure's own text. The P-V in waves
// uses the wavelength set for the figure window.
QString scanFigureNote(const Tester& t) {
    const int source = t.ui[MENSEIDO::Source].listIndex;
    if ((source != 1 && source != 2) || t.st.scans.empty()) return {};
    QStringList l;
    const ScanTable& s = t.st.scans.back();
    l << u"スキャン: 半径 %1 本 (回転 %2 度)"_s.arg(s.rows.size()).arg(num(s.rotation_deg, 1));
    if (!s.missing_mm.empty()) {
        QStringList m;
        for (double v : s.missing_mm) m << num(v, 2);
        l << u"交差しなかった半径 (mm): "_s + m.join(u' ');
    }
    std::vector<OrientedFocus> runs;
    for (const ScanTable& table : t.st.scans)
        if (const auto f = scanFocus(table)) runs.push_back(*f);
    if (runs.size() >= 2)
        if (const auto a = astigmatism(runs, s.aperture_mm, s.fl_mm)) {
            l << u"非点収差 (波面 P-V) : %1 nm  (%2 λ)  ±%3 nm"_s.arg(
                num(a->pv_nm, 1), num(a->pv_nm / t.reduce.figure.wavelength_nm, 3),
                num(a->pv_se_nm, 1));
            l << (a->axisKnown ? u"高い軸 : 鏡の %1 度"_s.arg(num(a->axis_deg, 1))
                               : u"2方向(90度違い)の成分のみ。軸は45度回した測定で決まります"_s);
        }
    return u"\n"_s + l.join(QLatin1Char('\n'));
}

void registerScanFigureEvents(Tester& t) {
    // The lambda holds `t` by reference, so the Tester must outlive its own event table.
    t.events.on(MENSEIDO::Source, Event::Click, [&t] { RefreshFigure(t); });
}
