#include "reduce/records_figure.h"

#include <algorithm>

#include "core/tester.h"
#include "reduce/figure_text.h"
#include "reduce/reduction.h"
#include "zones/theory.h"

using namespace Qt::StringLiterals;

ReductionInput recordsReductionInput(const Tester& t, int first, double wavelength_nm) {
    const TesterState& s = t.st;
    ReductionInput in;
    for (int i = std::max(first, 1); i <= s.records.n_kiroku; ++i) {
        in.zone_mm.push_back(s.records[i].zone_mm);
        in.knife_mm.push_back(s.records[i].knife_y);
    }
    in.aperture_mm = s.M_R2;
    in.fl_mm = s.FL;
    in.e_target = theory::e(s.PARAB);
    in.wavelength_nm = wavelength_nm;
    in.obstruction_mm = s.obstruction_mm;
    mergeCloseZones(in);
    return in;
}

QStringList recordsFigureLines(const Tester& t, int first) {
    const ReductionInput in = recordsReductionInput(t, first, 550);
    const Reduction r = reduceFigure(in);
    QStringList out;
    if (!r.ok()) {
        out << u"lyrnex: no mirror figure: "_s + describeError(r.error, in);
        return out;
    }
    out << u"lyrnex: mirror figure of %1 zones against target conic K %2"_s.arg(r.zones.size())
               .arg(-in.e_target);
    for (const QString& l : figureLines(r)) out << u"lyrnex: "_s + l;
    return out;
}
