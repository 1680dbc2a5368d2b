#include "reduce/records_figure.h"

#include <algorithm>

#include "core/tester.h"
#include "reduce/figure_text.h"
#include "reduce/reduction.h"
#include "reduce/set_figure.h"
#include "reduce/uncertainty_text.h"
#include "zones/theory.h"

using namespace Qt::StringLiterals;

ReductionInput recordsReductionInput(const Tester& t, int first, double wavelength_nm) {
    return recordsFigureInput(t, first, wavelength_nm, 0).in;
}

SetFigureInput recordsFigureInput(const Tester& t, int first, double wavelength_nm, int patterns) {
    const TesterState& s = t.st;
    std::vector<SetReading> readings;
    std::vector<double> se;
    for (int i = std::max(first, 1); i <= s.records.n_kiroku; ++i) {
        const MeasurementRecord& m = s.records[i];
        // The automatic run judged it wild among its passes; it stays in the
        // table and the files, marked, and out of the figure.
        if (m.rejected) continue;
        readings.push_back({m.zone_mm, m.knife_y, m.set,
                            m.time_ms >= 0 ? static_cast<double>(m.time_ms) / 1000 : std::nan("")});
        se.push_back(m.knife_y_se);
    }
    ReductionInput in;
    in.aperture_mm = s.M_R2;
    in.fl_mm = s.FL;
    in.e_target = theory::e(s.PARAB);
    in.wavelength_nm = wavelength_nm;
    in.obstruction_mm = s.obstruction_mm;
    // Without the precision null the knife stands on the grid of the
    // search's 0.01 mm jogs, and a zone's readings differ by whole jogs.
    const double resolution = s.PNULL == 1 ? 0.0005 : 0.01;
    return setFigureInput(readings, se, in, patterns, resolution);
}

QString recordName(int first, int i) {
    return u"record "_s + QString::number(std::max(first, 1) + i);
}
QString recordNameJa(int first, int i) {
    return u"記録 "_s + QString::number(std::max(first, 1) + i);
}

QStringList recordsFigureLines(const Tester& t, int first) {
    const FigureWithUncertainty f = reduceWithUncertainty(recordsFigureInput(t, first, 550));
    const ReductionInput& in = f.input.in;
    const Reduction& r = f.figure;
    QStringList out;
    if (!r.ok()) {
        out << u"lyrnex: no mirror figure: "_s + describeError(r.error, in);
        return out;
    }
    out << u"lyrnex: mirror figure of %1 zones against target conic K %2"_s.arg(r.zones.size())
               .arg(-in.e_target);
    for (const QString& l : figureLines(r)) out << u"lyrnex: "_s + l;
    for (const QString& l :
         uncertaintyLines(f.input, f.uncertainty, [first](int i) { return recordName(first, i); }))
        out << u"lyrnex: "_s + l;
    return out;
}
