/*
 * Turns a figure's uncertainty and the set analysis behind it into text: English lines for the
 * command line and the files, and Japanese text for the window. uncertaintyLines and
 * uncertaintyTextJa each check the draw count and the error source to choose the sentence that
 * says where the intervals came from, or why there are none. Both then ask setsFindings for the
 * drift and the rejected readings, so the two languages always report the same findings. Tolerance
 * names come from two parallel switches, and probabilities are rounded to whole percent.
 */
#include "reduce/uncertainty_text.h"

#include <cmath>

#include "reduce/figure_text.h"
#include "reduce/set_figure.h"

using namespace Qt::StringLiterals;

namespace {

// Hands every number here to figureNumber with the caller's decimals, so these lines match the
// figure text's formatting.
QString num(double v, int decimals) { return figureNumber(v, decimals); }

// Rounds to the nearest whole percent: 0.974 gives lround(97.4) = 97, so "97 %". std::lround
// rounds halves away from zero, so 0.975 gives 98.
QString percent(double p) { return QString::number(std::lround(100 * p)) + u" %"_s; }

// The English tolerance names for the probability line. The return after the switch is reached
// only by a value none of the cases lists, and it gives an empty name.
QString toleranceName(Tolerance t) {
    switch (t) {
        case Tolerance::Strehl08:
            return u"Strehl ratio >= 0.8"_s;
        case Tolerance::QuarterWave:
            return u"P-V <= lambda/4"_s;
        case Tolerance::SixthWave:
            return u"P-V <= lambda/6"_s;
        case Tolerance::EighthWave:
            return u"P-V <= lambda/8"_s;
        case Tolerance::MilliesLacroix:
            return u"every zone within its tolerance (Millies-Lacroix)"_s;
    }
    return {};
}

// The Japanese names, in the same cases as toleranceName; the wave tolerances are named by their
// fraction alone.
QString toleranceNameJa(Tolerance t) {
    switch (t) {
        case Tolerance::Strehl08:
            return u"ストレール比 0.8 以上"_s;
        case Tolerance::QuarterWave:
            return u"λ/4"_s;
        case Tolerance::SixthWave:
            return u"λ/6"_s;
        case Tolerance::EighthWave:
            return u"λ/8"_s;
        case Tolerance::MilliesLacroix:
            return u"ミリエ・ラクロアの許容"_s;
    }
    return {};
}

// The drift and the rejected readings, as the analysis found them.
void setsFindings(const SetFigureInput& in, const ReadingName& name, QString& drift,
                  QStringList& rejected) {
    // Drift is reported only when a drift of degree above zero was fitted. At degree 0 `drift`
    // stays empty, and the callers print no drift line.
    if (in.sets.drift.degree > 0) drift = num(in.sets.drift.um_per_min, 2);
    // Each rejected reading is named through the caller's ReadingName and tagged with its zone's
    // radius. For zone_mm 45 the entry ends in " (r = 45.0 mm)".
    for (const ZoneSet& z : in.sets.zones)
        for (int i : z.rejected) rejected << name(i) + u" (r = "_s + num(z.zone_mm, 1) + u" mm)"_s;
}

}  // namespace

// Without draws this gives one line, chosen by whether the zone errors were known. With draws it
// gives the source line, four interval lines and one probability line. The drift and rejection
// lines follow in both cases.
QStringList uncertaintyLines(const SetFigureInput& in, const FigureUncertainty& u,
                             const ReadingName& name) {
    QStringList out;
    const ZoneErrors& e = in.errors;
    // No draws means no intervals. A known error with no draws means the reduction could not be
    // repeated with the readings moved.
    if (u.draws <= 0) {
        out << (e.known() ? u"uncertainty    none: the figure could not be reduced again with the "
                            "readings moved"_s
                          : u"uncertainty    none: each zone was read once and no estimate of a "
                            "reading's error came with it"_s);
    } else {
        // Repeated readings report the largest number of sets in a zone, one reading's standard
        // deviation and its degrees of freedom. Any other source is described as the null search's
        // estimate from one set.
        if (e.source == ErrorSource::Sets)
            out << u"uncertainty    from the zones' repeated readings (up to %1 a zone): a "
                   "reading's deviation %2 mm, %3 degrees of freedom; %4 draws"_s.arg(e.sets)
                       .arg(num(e.reading_sd_mm, 4))
                       .arg(e.dof)
                       .arg(u.draws);
        else
            out << u"uncertainty    from one set: each zone's error as the null search estimated "
                   "it from its last readings; %1 draws"_s.arg(u.draws);
        // Captures `out` by reference, so each call appends a line. `unit` carries its own leading
        // space and is empty for the Strehl ratio and K; e.g. "95 % interval  wavefront P-V 60.1
        // to 70.3 nm".
        auto line = [&](const QString& what, const Interval& iv, int d, const QString& unit) {
            out << u"95 % interval  %1 %2 to %3%4"_s.arg(what, num(iv.lo, d), num(iv.hi, d), unit);
        };
        line(u"wavefront P-V"_s, u.pv_nm, 1, u" nm"_s);
        line(u"wavefront RMS"_s, u.rms_nm, 1, u" nm"_s);
        line(u"Strehl ratio"_s, u.strehl, 3, {});
        line(u"best-fit conic K"_s, u.K, 4, {});
        QStringList p;
        // One entry per tolerance, in kTolerances' order, each with its rounded probability,
        // joined by "; ".
        for (Tolerance t : kTolerances) p << toleranceName(t) + u": "_s + percent(u.probability(t));
        out << u"probability    "_s + p.join(u"; "_s);
    }
    QString drift;
    QStringList rejected;
    // Runs after either branch, so the drift and the rejected readings are printed even when there
    // are no intervals.
    setsFindings(in, name, drift, rejected);
    if (!drift.isEmpty()) out << u"drift taken out: %1 um a minute"_s.arg(drift);
    if (!rejected.isEmpty()) out << u"readings rejected: "_s + rejected.join(u", "_s);
    return out;
}

// An invalid interval gives an empty string, so callers can append the result without checking.
// For lo 60.1, hi 70.3, 1 decimal and unit " nm" it gives "  [95%: 60.1～70.3 nm]".
QString intervalJa(const Interval& iv, int decimals, const QString& unit) {
    if (!iv.valid()) return {};
    return u"  [95%: "_s + num(iv.lo, decimals) + u"～"_s + num(iv.hi, decimals) + unit + u']';
}

// The same three cases as uncertaintyLines, but each case is one sentence without the interval
// values, which the window shows next to each figure through intervalJa. Lines are joined with
// newlines.
QString uncertaintyTextJa(const SetFigureInput& in, const FigureUncertainty& u,
                          const ReadingName& name) {
    QStringList l;
    const ZoneErrors& e = in.errors;
    if (u.draws <= 0) {
        l << (e.known()
                  ? u"不確かさ: 区間なし（読みを動かした再計算ができません）"_s
                  : u"不確かさ: 区間なし（各ゾーン 1 回の読みで、読みのばらつきの推定もありません）"_s);
    } else if (e.source == ErrorSource::Sets) {
        l << u"不確かさ: 繰り返しの読み（1 ゾーン最大 %1 回）から。1 回の読みの標準偏差 %2 mm（自由度 %3）、%4 回の試行による 95 % 区間"_s
                 .arg(e.sets)
                 .arg(num(e.reading_sd_mm, 4))
                 .arg(e.dof)
                 .arg(u.draws);
    } else {
        l << u"不確かさ: 1 セットの探索の最後の読みから推定したゾーンごとの偏差による 95 % 区間（%1 回の試行）"_s
                 .arg(u.draws);
    }
    QString drift;
    QStringList rejected;
    setsFindings(in, name, drift, rejected);
    if (!drift.isEmpty()) l << u"ドリフト %1 µm/分 を除去"_s.arg(drift);
    if (!rejected.isEmpty()) l << u"除外した読み: "_s + rejected.join(u", "_s);
    return l.join(QLatin1Char('\n'));
}

// The same five tolerances as toleranceNameJa, in the enum's case order, which the header ties to
// kTolerances.
QStringList toleranceChoicesJa() {
    return {u"ストレール比 ≥ 0.8"_s, u"波面 P-V ≤ λ/4"_s, u"波面 P-V ≤ λ/6"_s, u"波面 P-V ≤ λ/8"_s,
            u"ミリエ・ラクロア（全ゾーン許容内）"_s};
}

// Without draws there is no probability, only the tolerance's name and the word for none.
// Otherwise the percentage is rounded as in the English line.
QString probabilityTextJa(const FigureUncertainty& u, Tolerance tol) {
    if (u.draws <= 0) return toleranceNameJa(tol) + u" を満たす確率: 区間なし"_s;
    return toleranceNameJa(tol) + u" を満たす確率 "_s + percent(u.probability(tol));
}
