/*
 * Turns a measurement into a `MeasuredFigure`, either from a file or from the records in memory.
 * `loadMeasuredFigure` checks the path and picks a reader: a session (by name or by its first
 * bytes), a scan file, or otherwise a sixtests input. Each reader parses and reduces the data and
 * copies the readings one by one. Any failure returns an error naming the file. The caller then
 * sets the name and source. `recordsMeasuredFigure` builds the same structure from the tester's
 * records and the figure window's last reduction.
 */
#include "history/figure_source.h"

#include <QFile>
#include <QFileInfo>

#include "core/figure_picture.h"
#include "core/tester.h"
#include "core/windows/autog.h"
#include "export/list_report.h"
#include "export/scan_file.h"
#include "platform/clock.h"
#include "reduce/figure_text.h"
#include "reduce/records_figure.h"
#include "reduce/scan_reduce.h"
#include "reduce/sixtests_input.h"
#include "session/session_file.h"

using namespace Qt::StringLiterals;

namespace {

// Files other than sessions are refused above 1 MiB.
constexpr qint64 kMaxFileBytes = 1 << 20;

// The result carries only the reason, so `figure` stays empty.
FigureLoad failed(const QString& why) {
    FigureLoad l;
    l.error = why;
    return l;
}

FigureLoad fromSixtests(const QString& path, const QByteArray& bytes, const FigureOptions& opt) {
    const SixtestsParse parsed = parseSixtestsInput(bytes);
    if (!parsed.ok())
        return failed(u"%1:%2: %3"_s.arg(path).arg(parsed.error_line).arg(parsed.error));
    const SixtestsInput& s = parsed.input;
    ReductionInput geometry;
    geometry.aperture_mm = s.aperture_mm;
    geometry.fl_mm = s.fl_mm;
    // The conic from the options overrides the file's, and is stored negated as `e_target`.
    geometry.e_target = -(opt.conic ? *opt.conic : s.K_target);
    // Without the option, the wavelength is left at `ReductionInput`'s own value.
    if (opt.wavelength_nm) geometry.wavelength_nm = *opt.wavelength_nm;
    geometry.obstruction_mm = opt.obstruction_mm ? *opt.obstruction_mm : s.obstruction_mm;
    std::vector<SetReading> readings;
    MeasuredFigure m;
    // Zones and knife positions are paired up to the shorter list, and any extra entries are
    // ignored.
    for (std::size_t i = 0; i < s.zone_mm.size() && i < s.knife_mm.size(); ++i) {
        readings.push_back({s.zone_mm[i], s.knife_mm[i]});
        FigureReading g;
        g.number = s.line[i];
        g.zone_mm = s.zone_mm[i];
        g.knife_y_mm = s.knife_mm[i];
        m.readings.push_back(g);
    }
    m.fu = reduceWithUncertainty(setFigureInput(readings, {}, geometry));
    if (!m.fu.figure.ok())
        return failed(u"%1: %2"_s.arg(path, describeError(m.fu.figure.error, m.fu.input.in)));
    // The date taken is the file's modification time.
    m.taken = QFileInfo(path).lastModified();
    FigureLoad l;
    l.figure = std::move(m);
    return l;
}

FigureLoad fromScan(const QString& path, const QByteArray& bytes, const FigureOptions& opt) {
    QString why;
    const auto t = parseScanFile(bytes, &why);
    if (!t) return failed(u"%1: %2"_s.arg(path, why));
    // Defaults are 550 nm and no obstruction. The conic is passed negated only when given;
    // otherwise `nullopt` lets the scan's own value stand.
    const ScanInput s =
        scanReductionInput(*t, opt.wavelength_nm.value_or(550), opt.obstruction_mm.value_or(0),
                           opt.conic ? std::optional<double>(-*opt.conic) : std::nullopt);
    MeasuredFigure m;
    m.fu.input.in = s.in;
    // A scan is reduced without the uncertainty step, so `fu.uncertainty` keeps its default.
    m.fu.figure = reduceFigure(s.in);
    if (!m.fu.figure.ok())
        return failed(u"%1: %2"_s.arg(path, describeError(m.fu.figure.error, s.in)));
    m.taken = t->taken;
    // Readings are numbered by the file line of their row, counting from 9, one per row.
    int line = 9;  // the first radius's line
    for (const ScanRow& r : t->rows) {
        FigureReading g;
        g.number = line++;
        g.zone_mm = r.rho_mm;
        g.knife_y_mm = r.y_mm;
        g.se_mm = r.se_mm;
        m.readings.push_back(g);
    }
    FigureLoad l;
    l.figure = std::move(m);
    return l;
}

FigureLoad fromSession(const QString& path, const FigureOptions& opt) {
    const SessionRead read = readSession(path);
    if (!read.ok()) return failed(u"%1: %2"_s.arg(path, read.error));
    const Session& s = *read.session;
    MeasuredFigure m;
    // The conic and obstruction options are passed through as optionals; only the wavelength gets
    // its 550 nm default here.
    m.fu = reduceWithUncertainty(
        sessionFigureInput(s, opt.wavelength_nm.value_or(550), opt.conic, opt.obstruction_mm));
    if (!m.fu.figure.ok())
        return failed(u"%1: %2"_s.arg(path, describeError(m.fu.figure.error, m.fu.input.in)));
    m.taken = s.written;
    m.note = s.note;
    for (std::size_t i = 0; i < s.records.size(); ++i) {
        const MeasurementRecord& r = s.records[i];
        FigureReading g;
        // Session readings are numbered from 1 in record order.
        g.number = static_cast<int>(i) + 1;
        g.zone_no = r.zone_no;
        g.zone_mm = r.zone_mm;
        g.knife_x_mm = r.knife_x;
        g.knife_y_mm = r.knife_y;
        g.set = r.set;
        // A negative time and a standard error of zero or less are treated as unknown and stored
        // as NaN.
        g.time_s = r.time_ms >= 0 ? static_cast<double>(r.time_ms) / 1000 : std::nan("");
        g.se_mm = r.knife_y_se > 0 ? r.knife_y_se : std::nan("");
        g.rejected = r.rejected;
        m.readings.push_back(g);
    }
    FigureLoad l;
    l.figure = std::move(m);
    return l;
}

}  // namespace

// The checks run in order: existence, regular file, session by name, size cap, read, session by
// content, then scan or sixtests. A session recognised by its name skips the size cap and is read
// by `readSession` itself.
FigureLoad loadMeasuredFigure(const QString& path, const FigureOptions& opt) {
    const QFileInfo info(path);
    if (!info.exists()) return failed(u"%1 does not exist"_s.arg(path));
    if (!info.isFile()) return failed(u"%1 is not a regular file"_s.arg(path));
    if (isSessionFileName(path)) {
        FigureLoad l = fromSession(path, opt);
        if (l.figure) {
            l.figure->name = info.fileName();
            l.figure->source = info.absoluteFilePath();
        }
        return l;
    }
    if (info.size() > kMaxFileBytes)
        return failed(u"%1 is larger than 1 MiB; a measurement's file is a few kB"_s.arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(u"cannot read %1: %2"_s.arg(path, file.errorString()));
    // At most one byte past the cap is read; the size check above already refused larger files.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    // Only the first 256 bytes are sniffed to spot a session whose name does not say so.
    if (looksLikeSession(bytes.left(256))) {
        FigureLoad l = fromSession(path, opt);
        if (l.figure) {
            l.figure->name = info.fileName();
            l.figure->source = info.absoluteFilePath();
        }
        return l;
    }
    FigureLoad l = isScanFile(bytes) ? fromScan(path, bytes, opt) : fromSixtests(path, bytes, opt);
    if (l.figure) {
        l.figure->name = info.fileName();
        l.figure->source = info.absoluteFilePath();
    }
    return l;
}

std::optional<MeasuredFigure> recordsMeasuredFigure(const Tester& t, const FigurePicture& f) {
    // There is no figure unless the window has both an input and a reduction, and that reduction
    // succeeded.
    if (!f.last || !f.input || !f.last->ok()) return std::nullopt;
    MeasuredFigure m;
    m.name = QFileInfo(listFilePath(t)).completeBaseName();
    m.taken = t.ports.clock.now();
    m.note = t.ui[AUTOG::Note].text.trimmed();
    // `recordsFigureInput` builds the uncertainty input; its reduction input is then replaced with
    // the window's, so the result matches what the window shows.
    m.fu.input = recordsFigureInput(t, 1, f.wavelength_nm, 0);
    m.fu.input.in = *f.input;
    m.fu.figure = *f.last;
    if (f.uncertainty) m.fu.uncertainty = *f.uncertainty;
    const RecordTable& records = t.st.records;
    // The record table is indexed from 1 to `n_kiroku` inclusive.
    for (int i = 1; i <= records.n_kiroku; ++i) {
        const MeasurementRecord& r = records[i];
        FigureReading g;
        g.number = i;
        g.zone_no = r.zone_no;
        g.zone_mm = r.zone_mm;
        g.knife_x_mm = r.knife_x;
        g.knife_y_mm = r.knife_y;
        g.set = r.set;
        g.time_s = r.time_ms >= 0 ? static_cast<double>(r.time_ms) / 1000 : std::nan("");
        g.se_mm = r.knife_y_se > 0 ? r.knife_y_se : std::nan("");
        g.rejected = r.rejected;
        m.readings.push_back(g);
    }
    return m;
}
