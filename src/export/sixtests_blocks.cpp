/*
 * Assembles the numbers both sixtests inputs and the LIST report need, and formats the DOS and
 * Windows input blocks. exportData takes a snapshot of scalars from the tester state but keeps
 * only a pointer to the record table, so the snapshot is valid only while that state lives. Both
 * blocks share the header, geometry line and readings. The Windows block adds the "*" line, the
 * conic target and the measured standard deviation.
 */
#include "export/sixtests_blocks.h"

#include <cmath>
#include <cstdlib>

#include "core/numfmt.h"
#include "core/record_table.h"
#include "core/tester.h"
#include "platform/clock.h"
#include "zones/theory.h"

using namespace Qt::StringLiterals;

namespace {

QString stamp(const Clock& clock) {
    const QDateTime now = clock.now();
    return fmtDate(now.date()) + u" "_s + fmtTime(now.time());
}

QString geometryLine(const ExportData& d) {
    // FL is printed as a whole number and MAX is Z1 to four decimals.
    return u"y, mm X, mm"_s + u"   FL="_s + fmt(d.FL, "0") + u"   MAX="_s + fmt(d.Z1, "0.0000");
}

void appendReadings(QStringList& out, const ExportData& d, const QString& gap) {
    // Newest record first: the loop runs from n_kiroku down to 1.
    for (int i = d.records->n_kiroku; i >= 1; --i) {
        const MeasurementRecord& r = (*d.records)[i];
        out << fmt(r.zone_mm, "0.0000") + gap + fmt(sixtestsReading(d, r.knife_y), "0.0000");
    }
}

}  // namespace

ExportData exportData(const Tester& t) {
    const TesterState& s = t.st;
    ExportData d;
    // Points into the tester's table; no records are copied.
    d.records = &s.records;
    d.kiroku_no = s.kiroku_no;
    d.M_R2 = s.M_R2;
    d.FL = s.FL;
    d.e = theory::e(s.PARAB);
    d.rad = s.M_R_P;
    d.r1 = theory::r1(mirrorRadiusMm(s), s.max_zone, s.M_R_P);
    d.Z1 = theory::Z1(d.r1, s.FL);
    d.obstruction_mm = s.obstruction_mm;
    return d;
}

QString conicTargetsLine(double e) {
    // PARAB is e in units of 1e-7: b has at most seven decimals.
    const long long units = std::llround(-e * 1e7);
    const long long whole = std::llabs(units) / 10000000, frac = std::llabs(units) % 10000000;
    QString decimals = QString::number(frac).rightJustified(7, QLatin1Char('0'));
    while (decimals.size() > 1 && decimals.endsWith(QLatin1Char('0'))) decimals.chop(1);
    const QString b = (units < 0 ? u"-"_s : QString()) + QString::number(whole) + u'.' + decimals;
    return u" "_s + b + u"    0   Conic targets:  b, R (mm) "_s;
}

double theoreticalValue(const ExportData& d, double zone_mm) {
    return theory::T(d.e, zone_mm, d.FL) - d.Z1;
}

// Example: knife_y 0.1, Z1 0.2 and FL 1000 give a reading of 2000.3.
double sixtestsReading(const ExportData& d, double knife_y) { return knife_y + d.Z1 + 2 * d.FL; }

QStringList sixtestsDosBlock(const ExportData& d, const Clock& clock) {
    QStringList out;
    out << u"Remote Foucalt Test. SIXTESTS(DOS) INPUT DATA (FROM LYRNEX) "_s + stamp(clock);
    out << fmt(d.M_R2, "0") + u" Primary diameter, mm."_s;
    out << u"Foucault"_s;
    out << u"0 moving source"_s;
    out << geometryLine(d);
    appendReadings(out, d, u"    "_s);
    return out;
}

QStringList sixtestsWinBlock(const ExportData& d, const Clock& clock, WinBlock where) {
    const bool file = where == WinBlock::InputFile;
    QStringList out;
    out << u"Remote Foucalt Test. SIXTESTS(Win) INPUT DATA (FROM LYRNEX) "_s + stamp(clock);
    out << fmt(d.M_R2, "0") + (file ? u"  "_s : u" "_s) + fmt(d.obstruction_mm, "0.0") +
               u" Primary diameter, mm."_s;
    out << u"Foucault"_s;
    out << u"0 moving source"_s;
    out << geometryLine(d);
    appendReadings(out, d, file ? u"  "_s : u"    "_s);
    out << u"* "_s;
    out << conicTargetsLine(d.e);
    const double sd = measuredReadingSd(*d.records);
    // When no pass measurement exists (sd is 0), the fixed 1.0000 is written instead.
    out << u" "_s + fmt(sd > 0 ? sd : 1.0, "0.0000") + u"  Measurement std deviation, mm "_s;
    return out;
}

double measuredReadingSd(const RecordTable& table) {
    bool passes = false;
    double ss = 0;
    int n = 0;
    for (int i = 1; i <= table.n_kiroku; ++i) {
        const MeasurementRecord& r = table[i];
        // Tested before the rejection check, so a rejected record from a later pass still counts
        // as evidence of passes.
        passes = passes || r.set > 1;
        // !(se > 0) also skips a NaN standard error. Example: errors 0.003 and 0.004 give
        // sqrt((0.000009 + 0.000016) / 2) ≈ 0.003536.
        if (r.rejected || !(r.knife_y_se > 0)) continue;
        ss += r.knife_y_se * r.knife_y_se;
        ++n;
    }
    return passes && n > 0 ? std::sqrt(ss / n) : 0.0;
}
