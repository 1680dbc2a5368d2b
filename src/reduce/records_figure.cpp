/*
 * Turns the tester's record table into the reduction's input and its figure as text.
 * `recordsGeometry` copies the mirror settings. The table overload walks records from max(first,
 * 1) to n_kiroku, skipping rejected ones, and collects each record's zone, knife reading, set,
 * time and standard error, then hands them to `setFigureInput` with a resolution judged from the
 * readings. `recordOfReading` maps an index in that filtered list back to a record number, so it
 * must skip rejected records exactly as the input does.
 */
#include "reduce/records_figure.h"

#include <algorithm>
#include <cmath>

#include "core/tester.h"
#include "reduce/figure_text.h"
#include "reduce/reduction.h"
#include "reduce/set_figure.h"
#include "reduce/uncertainty_text.h"
#include "zones/theory.h"

using namespace Qt::StringLiterals;

// Every pair of readings of one zone must differ by a whole number of 0.01 mm jogs, within 1e-6 of
// a jog: 12.34 and 12.37 give 3.0 steps and stay on the grid, but 12.34 and 12.345 give 0.5 and
// return 0.0005 at once. If no zone has two readings, onGrid stays false and the result is also
// 0.0005.
double readingResolutionMm(std::span<const SetReading> readings) {
    constexpr double kJog = 0.01;
    bool onGrid = false;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        for (std::size_t j = i + 1; j < readings.size(); ++j) {
            if (readings[i].zone_mm != readings[j].zone_mm) continue;
            const double steps = (readings[j].knife_mm - readings[i].knife_mm) / kJog;
            if (std::fabs(steps - std::round(steps)) > 1e-6) return 0.0005;
            onGrid = true;
        }
    }
    return onGrid ? kJog : 0.0005;
}

ReductionInput recordsReductionInput(const Tester& t, int first, double wavelength_nm) {
    // Only the ReductionInput part of the set figure input is kept.
    return recordsFigureInput(t, first, wavelength_nm, 0).in;
}

SetFigureInput recordsFigureInput(const Tester& t, int first, double wavelength_nm, int patterns) {
    return recordsFigureInput(t.st.records, recordsGeometry(t, wavelength_nm), first, patterns);
}

ReductionInput recordsGeometry(const Tester& t, double wavelength_nm) {
    const TesterState& s = t.st;
    ReductionInput in;
    in.aperture_mm = s.M_R2;
    in.fl_mm = s.FL;
    in.e_target = theory::e(s.PARAB);
    in.wavelength_nm = wavelength_nm;
    in.obstruction_mm = s.obstruction_mm;
    return in;
}

SetFigureInput recordsFigureInput(const RecordTable& table, const ReductionInput& geometry,
                                  int first, int patterns) {
    std::vector<SetReading> readings;
    std::vector<double> se;
    for (int i = std::max(first, 1); i <= table.n_kiroku; ++i) {
        const MeasurementRecord& m = table[i];
        // The automatic run judged it wild among its passes; it stays in the
        // table and the files, marked, and out of the figure.
        if (m.rejected) continue;
        // A negative time_ms becomes NaN seconds; otherwise milliseconds turn into seconds, so
        // 1500 becomes 1.5.
        readings.push_back({m.zone_mm, m.knife_y, m.set,
                            m.time_ms >= 0 ? static_cast<double>(m.time_ms) / 1000 : std::nan("")});
        // se grows in step with readings, so index k of both is the same record.
        se.push_back(m.knife_y_se);
    }
    // Only these five fields come from geometry: its zone and knife vectors never reach the
    // result.
    ReductionInput in;
    in.aperture_mm = geometry.aperture_mm;
    in.fl_mm = geometry.fl_mm;
    in.e_target = geometry.e_target;
    in.wavelength_nm = geometry.wavelength_nm;
    in.obstruction_mm = geometry.obstruction_mm;
    return setFigureInput(readings, se, in, patterns, readingResolutionMm(readings));
}

int recordOfReading(const RecordTable& table, int first, int i) {
    int reading = -1;
    for (int n = std::max(first, 1); n <= table.n_kiroku; ++n) {
        if (table[n].rejected) continue;
        // The counter starts at -1, so the first kept record is reading 0. With first 1 and record
        // 2 rejected, reading 0 is record 1 and reading 1 is record 3.
        if (++reading == i) return n;
    }
    // An index past the kept readings counts on from max(first, 1) without skipping rejected
    // records.
    return std::max(first, 1) + i;
}
QString recordName(const RecordTable& table, int first, int i) {
    return u"record "_s + QString::number(recordOfReading(table, first, i));
}
QString recordNameJa(const RecordTable& table, int first, int i) {
    return u"記録 "_s + QString::number(recordOfReading(table, first, i));
}

QStringList recordsFigureLines(const Tester& t, int first) {
    // The wavelength is fixed at 550 nm, and patterns keeps the header's default of -1.
    const FigureWithUncertainty f = reduceWithUncertainty(recordsFigureInput(t, first, 550));
    const ReductionInput& in = f.input.in;
    const Reduction& r = f.figure;
    QStringList out;
    if (!r.ok()) {
        out << u"lyrnex: no mirror figure: "_s + describeError(r.error, in);
        return out;
    }
    // The target is shown as K, which is -e_target.
    out << u"lyrnex: mirror figure of %1 zones against target conic K %2"_s.arg(r.zones.size())
               .arg(-in.e_target);
    for (const QString& l : figureLines(r)) out << u"lyrnex: "_s + l;
    for (const QString& l : uncertaintyLines(f.input, f.uncertainty, [&t, first](int i) {
             return recordName(t.st.records, first, i);
         }))
        out << u"lyrnex: "_s + l;
    return out;
}
