/*
 * Turns repeated readings into one reduction input and reduces it. setFigureInput groups the
 * readings into zones within the merge tolerance, takes each zone's mean as its reading, and
 * attaches standard errors, from the repeats or else from the null search. reduceWithUncertainty
 * reduces that input and, when the errors are known, propagates them into intervals.
 * intervalsHoldTruth reduces the true readings on the same mirror and checks each interval against
 * the result.
 */
#include "reduce/set_figure.h"

SetFigureInput setFigureInput(std::span<const SetReading> readings,
                              const std::vector<double>& search_se_mm,
                              const ReductionInput& geometry, int patterns, double resolution_mm) {
    SetFigureInput out;
    out.in = geometry;
    out.in.zone_mm.clear();
    out.in.knife_mm.clear();
    out.in.knife_se_mm.clear();
    bool finite = true;
    for (const SetReading& r : readings)
        finite = finite && std::isfinite(r.zone_mm) && std::isfinite(r.knife_mm);
    // A non-number reading skips the set analysis: the raw readings are only merged, so that
    // reduceFigure reports which zone is bad. `sets` and `errors` keep their defaults.
    if (!finite) {
        for (const SetReading& r : readings) {
            out.in.zone_mm.push_back(r.zone_mm);
            out.in.knife_mm.push_back(r.knife_mm);
        }
        mergeCloseZones(out.in);
        return out;
    }
    // The tolerance comes from the count of readings, not of zones, matching the rule that
    // mergeCloseZones applies.
    const double tol = zoneMergeTolerance(geometry.aperture_mm, readings.size());
    out.sets = analyseReadingSets(readings, tol, true, resolution_mm);
    out.in.readings = static_cast<int>(readings.size());
    out.in.merge_tolerance_mm = tol;
    for (const ZoneSet& z : out.sets.zones) {
        out.in.zone_mm.push_back(z.zone_mm);
        out.in.knife_mm.push_back(z.mean_mm);
    }
    out.errors = zoneErrorsFromSets(readings, out.sets, tol, true, patterns);
    // The search's errors are used only when the repeats gave nothing and there is exactly one
    // error per reading.
    if (!out.errors.known() && search_se_mm.size() == readings.size()) {
        // Each zone's readings as a mean, the search's errors combined.
        std::vector<double> se;
        for (const ZoneSet& z : out.sets.zones) {
            double v = 0;
            for (int i : z.readings) {
                const double s = search_se_mm[static_cast<std::size_t>(i)];
                v += s * s;
            }
            // The standard error of a mean of k readings is sqrt(sum s_i^2) / k. For example, two
            // readings of 0.01 mm each give sqrt(0.0002) / 2, about 0.0071 mm.
            se.push_back(std::sqrt(v) / static_cast<double>(z.readings.size()));
        }
        out.errors = zoneErrorsFromSearch(se);
    }
    // Otherwise knife_se_mm stays empty, because it was cleared above, and the reduction treats
    // the errors as unknown.
    if (out.errors.known()) out.in.knife_se_mm = out.errors.se_mm;
    return out;
}

FigureWithUncertainty reduceWithUncertainty(SetFigureInput input, const UncertaintyOptions& opt) {
    FigureWithUncertainty f;
    f.input = std::move(input);
    f.figure = reduceFigure(f.input.in);
    // When the reduction fails or the errors are unknown, `uncertainty` keeps its default value.
    if (f.figure.ok() && f.input.errors.known())
        f.uncertainty = propagateUncertainty(f.input.in, f.figure, f.input.errors, opt);
    return f;
}

TruthCoverage intervalsHoldTruth(const FigureWithUncertainty& f,
                                 const std::vector<double>& truth_zone_mm,
                                 const std::vector<double>& truth_knife_mm) {
    TruthCoverage c;
    ReductionInput in = f.input.in;
    in.zone_mm = truth_zone_mm;
    in.knife_mm = truth_knife_mm;
    in.knife_se_mm.clear();
    // The truth is merged with the same rule and keeps the geometry of the measured input, so both
    // figures describe one mirror.
    mergeCloseZones(in);
    c.truth = reduceFigure(in);
    // When the true readings cannot be reduced, every coverage flag stays false.
    if (!c.truth.ok()) return c;
    const FigureUncertainty& u = f.uncertainty;
    c.pv = u.pv_nm.contains(c.truth.pv_nm);
    c.rms = u.rms_nm.contains(c.truth.rms_nm);
    c.strehl = u.strehl.contains(c.truth.strehl_exact);
    c.K = u.K.contains(c.truth.K_fit);
    return c;
}
