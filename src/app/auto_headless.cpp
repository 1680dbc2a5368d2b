/*
 * Runs the automatic zone measurement and the full-radius sweep with no operator, writing
 * progress, result tables and a summary to a stream and turning the outcome into an exit status.
 * RunAutoHeadless installs a ProgressTap as the tester's auto_tap while AutogStart runs, and the
 * tester calls it as passes, zones and readings happen. The tap collects the record numbers where
 * the step limit ran out, and that set feeds both printTable's NO NULL marks and the incomplete
 * status. RunScanHeadless does the same for scanStart through a ScanProgress. Both route the
 * session's headless_say to the stream and call ShutDown before they return.
 */
#include "app/auto_headless.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <cstdint>

#include "app/startup.h"
#include "core/numfmt.h"
#include "core/tester.h"
#include "core/windows/autog.h"
#include "core/windows/main_window.h"
#include "export/data_folder.h"
#include "export/list_report.h"
#include "measure/auto_dialog.h"
#include "measure/auto_measure.h"
#include "measure/reading_passes.h"
#include "measure/scan.h"
#include "reduce/records_figure.h"
#include "zones/theory.h"

using namespace Qt::StringLiterals;

namespace {

// Flushing after each line makes progress appear at once even when the stream is a pipe or a file,
// which would otherwise be buffered.
void print(std::FILE* out, const QString& line) {
    std::fprintf(out, "%s\n", line.toUtf8().constData());
    std::fflush(out);
}

// A line as each zone starts and as it is recorded.
class ProgressTap final : public AutoRunTap {
public:
    explicit ProgressTap(std::FILE* out) : out_(out) {}
    void numberMovedOn(Tester&, int from, int to) override {
        print(out_, u"lyrnex: measurement number %1 has files already; this run is number %2"_s.arg(
                        fmt(from, "00"), fmt(to, "00")));
    }
    void zoneStarted(Tester& t, int zone, int zones) override {
        const TesterState& s = t.st;
        // The zone's radius scales the mirror radius by pos_zone_p / M_R_P; for example 100 mm, 50
        // and 200 give 25 mm. With M_R_P zero or below it shows 0 instead of dividing by it.
        const double mm = s.M_R_P > 0 ? mirrorRadiusMm(s) * s.pos_zone_p / s.M_R_P : 0.0;
        QString line = u"lyrnex: zone %1/%2 (zone %3, radius %4 mm): searching the null"_s.arg(zone)
                           .arg(zones)
                           .arg(s.pos_zone)
                           .arg(fmt(mm, "0.00"));
        // pass_ is still 0 before any passStarted call, so the origin note goes on the first zone
        // of a single-pass run or of pass 1 only.
        if (zone == 1 && pass_ <= 1) line += u"; it becomes the origin"_s;
        print(out_, line + u" ..."_s);
    }
    // Every reading of the search, so that the run is never silent for long:
    // a reading with its moves can take seconds.
    void stepRead(Tester& t, int zone, int step, int limit) override {
        const TesterState& s = t.st;
        print(out_, u"lyrnex: zone %1 step %2/%3: knife Y %4 mm, left %5, right %6"_s.arg(zone)
                        .arg(step)
                        .arg(limit)
                        .arg(fmt(s.POS_Y_MM, "0.00"), fmt(s.lum_fl, "0.0"), fmt(s.lum_fr, "0.0")));
    }
    void zoneRecorded(Tester& t, int zone, int zones, bool nulled) override {
        // The zone just recorded is the last record, at index n_kiroku; its index goes into
        // noNull_ when the null was not reached, so the table can mark it later.
        const int i = t.st.records.n_kiroku;
        const MeasurementRecord& r = t.st.records[i];
        if (!nulled) noNull_.insert(i);
        print(out_, u"lyrnex: zone %1/%2 recorded: radius %3 mm, knife Y %4 mm%5"_s.arg(zone)
                        .arg(zones)
                        .arg(fmt(r.zone_mm, "0.00"), fmt(r.knife_y, "0.000"),
                             nulled ? QString() : u" -- NO NULL: step limit reached"_s));
    }
    void passStarted(Tester&, int pass, int sets) override {
        // Kept for zoneStarted, which needs the pass number to decide whether to add the origin
        // note.
        pass_ = pass;
        print(out_, u"lyrnex: pass %1/%2 (%3) ..."_s.arg(pass).arg(sets).arg(
                        pass % 2 == 1 ? u"outer zone to inner"_s : u"inner zone to outer"_s));
    }
    void referenceRead(Tester&, int pass, double knifeY) override {
        print(out_, u"lyrnex: first zone read again after pass %1: knife Y %2 mm"_s.arg(pass).arg(
                        fmt(knifeY, "0.0000")));
    }
    void setsAnalysed(Tester&, const PassesResult& r) override {
        QString line = u"lyrnex: %1 sets, %2 readings: "_s.arg(r.sets).arg(r.readings);
        line += r.driftFitted ? u"drift %1 um/min taken out"_s.arg(fmt(r.umPerMin, "0.00"))
                              : u"no drift could be fitted"_s;
        line += u", one reading's standard deviation %1 mm"_s.arg(fmt(r.pooledSdMm, "0.0000"));
        print(out_, line);
        for (const RejectedReading& x : r.rejected)
            print(out_, u"lyrnex: rejected: zone %1 set %2%3, knife Y %4 mm"_s.arg(x.tableZone)
                            .arg(x.pass)
                            .arg(x.revisit ? u" (first zone read again)"_s : QString())
                            .arg(fmt(x.knife_y, "0.0000")));
    }
    // Records (by number) taken where the step limit ran out.
    const QSet<int>& noNull() const { return noNull_; }

private:
    std::FILE* out_;
    int pass_ = 0;
    QSet<int> noNull_;
};

// The records of this run against the truth (or, without one, the theory of
// an ideal mirror of the settings), relative to the run's first zone.
void printTable(Tester& t, std::FILE* out, int first, const ZoneTruth& truth,
                const QSet<int>& noNull) {
    const TesterState& s = t.st;
    const RecordTable& table = s.records;
    // When first lies past n_kiroku this run recorded nothing and there is no reference zone, so
    // no table is printed.
    if (first > table.n_kiroku) return;
    const double r1 = table[first].zone_mm;
    const double e = theory::e(s.PARAB);
    print(out, truth ? u"zone  radius/mm  knife Y/mm  truth/mm  difference/mm"_s
                     : u"zone  radius/mm  knife Y/mm  theory/mm  difference/mm"_s);
    for (int i = first; i <= table.n_kiroku; ++i) {
        const MeasurementRecord& r = table[i];
        std::optional<double> expect;
        // A truth may have no value for a radius, which leaves that row's truth columns blank; the
        // theory branch subtracts T at the first zone's radius, so the first zone always expects
        // 0.
        if (truth)
            expect = truth(r.zone_mm, r1);
        else
            expect = theory::T(e, r.zone_mm, s.FL) - theory::T(e, r1, s.FL);
        // Knife positions are taken relative to the run's first zone, the same reference as the
        // expected values: first 2.150 and here 2.162 give 0.012, and an expected 0.010 leaves a
        // difference of 0.002.
        const double y = r.knife_y - table[first].knife_y;
        // The field widths right-align each value under its header column.
        QString line = u"%1  %2  %3  "_s.arg(r.zone_no, 4)
                           .arg(fmt(r.zone_mm, "0.00"), 9)
                           .arg(fmt(y, "0.000"), 10);
        if (expect)
            line += u"%1  %2"_s.arg(fmt(*expect, "0.000"), 8).arg(fmt(y - *expect, "0.000"), 13);
        if (noNull.contains(i)) line += u"  NO NULL"_s;
        if (r.set > 1) line += u"  set %1"_s.arg(r.set);
        if (r.rejected) line += u"  REJECTED"_s;
        print(out, line);
    }
}

// The LIST file of the run, as 測定値(LIST) writes it, under a number whose
// files do not exist yet. False when it was not written.
bool saveList(Tester& t, std::FILE* out) {
    // An existing LIST file for the current number moves the run to the next free number, in the
    // state and in the Text3 box, before anything is written, so no file of an earlier run is
    // replaced.
    if (QFileInfo::exists(listFilePath(t))) {
        const int from = t.st.kiroku_no;
        const std::optional<int> next = nextFreeDataNumber(t, from);
        if (!next) {
            print(out, u"lyrnex: no free measurement number for "_s + listFilePath(t));
            return false;
        }
        t.st.kiroku_no = static_cast<std::int16_t>(*next);
        t.main()[MainWindow::Text3].text = QString::number(*next);
        print(out, u"lyrnex: measurement number %1 has files already; saving as number %2"_s.arg(
                       fmt(from, "00"), fmt(*next, "00")));
    }
    // As 測定値(LIST): the LIST file, then the Windows input of sixtests.
    const bool ok = WRITE_LIST(t, ListMode::List);
    // The sixtests input is written whatever the LIST write did; only the LIST result decides what
    // this returns.
    WRITE_SIXWIN(t);
    if (ok) print(out, u"lyrnex: saved "_s + listFilePath(t));
    return ok;
}

}  // namespace

namespace {

// The sweep's progress: where it goes, then every tenth step.
class ScanProgress final : public ScanTap {
public:
    explicit ScanProgress(std::FILE* out) : out_(out) {}
    void started(Tester&, double fromY, double toY, int steps) override {
        print(out_, u"lyrnex: sweep from knife Y %1 mm to %2 mm in %3 steps ..."_s
                        .arg(fmt(fromY, "0.000"), fmt(toY, "0.000"))
                        .arg(steps));
    }
    void stepRead(Tester& t, int step, int steps) override {
        // Only every tenth step and the last are printed: with 25 steps, steps 10, 20 and 25.
        if (step % 10 != 0 && step != steps) return;
        print(out_, u"lyrnex: sweep step %1/%2: knife Y %3 mm"_s.arg(step).arg(steps).arg(
                        fmt(t.st.POS_Y_MM, "0.000")));
    }

private:
    std::FILE* out_;
};

}  // namespace

int RunScanHeadless(Tester& t, std::FILE* err, const ScanTruth& truth,
                    const std::function<bool()>& endRequested) {
    QElapsedTimer clock;
    clock.start();
    ScanProgress tap(err);
    t.session.headless_say = [err](const QString& line) { print(err, line); };
    std::optional<ScanOutcome> outcome;
    // An end requested before the start skips AutogLoad and scanStart and counts as stopped, exit
    // status 4.
    if (endRequested && endRequested()) {
        print(err, u"lyrnex: ended before the sweep started"_s);
        outcome = ScanOutcome::Stopped;
    } else {
        AutogLoad(t);
        outcome = scanStart(t, &tap);
    }
    int status = kExitDone;
    if (!outcome || *outcome == ScanOutcome::NotStarted) {
        print(err, u"lyrnex: the sweep did not start"_s);
        status = kExitNotStarted;
    } else if (*outcome == ScanOutcome::Stopped || *outcome == ScanOutcome::LinkFailure) {
        print(err, u"lyrnex: the sweep was stopped: "_s + t.ui[AUTOG::Label16].text);
        status = kExitStopped;
    } else {
        // The sweep just made is the last table in scans.
        const ScanTable& table = t.st.scans.back();
        print(err, u"radius/mm  knife Y/mm  SE/mm%1"_s.arg(truth ? u"  truth/mm  difference/mm"_s
                                                                 : QString()));
        // The crossings are relative to the origin, the truth to the centre
        // of curvature: the truth is shifted by the mean difference, weighted
        // by each crossing's error.
        double sw = 0, swd = 0;
        // The offset is the mean of y minus truth weighted by 1/se²: differences 0.010 (se 0.001)
        // and 0.020 (se 0.002) have weights 1e6 and 2.5e5, giving 15000 / 1.25e6 = 0.012. Rows
        // with no truth or an se of 0 are left out; if none remain there is no offset and the
        // truth columns are not printed.
        if (truth)
            for (const ScanRow& r : table.rows)
                if (const auto expect = truth(r.rho_mm); expect && r.se_mm > 0) {
                    sw += 1 / (r.se_mm * r.se_mm);
                    swd += (r.y_mm - *expect) / (r.se_mm * r.se_mm);
                }
        const std::optional<double> offset =
            sw > 0 ? std::optional<double>(swd / sw) : std::nullopt;
        for (const ScanRow& r : table.rows) {
            QString line = u"%1  %2  %3"_s.arg(fmt(r.rho_mm, "0.00"), 9)
                               .arg(fmt(r.y_mm, "0.0000"), 10)
                               .arg(fmt(r.se_mm, "0.0000"), 7);
            if (truth && offset)
                if (const auto expect = truth(r.rho_mm)) {
                    line += u"  %1  %2"_s.arg(fmt(*expect + *offset, "0.0000"), 8)
                                .arg(fmt(r.y_mm - *expect - *offset, "0.0000"), 13);
                }
            print(err, line);
        }
        for (double m : table.missing_mm)
            print(err,
                  u"lyrnex: radius %1 mm: its sides never crossed; left out"_s.arg(fmt(m, "0.00")));
        print(err, u"lyrnex: %1 radii, %2 left out, %3 s"_s.arg(table.rows.size())
                       .arg(table.missing_mm.size())
                       .arg(clock.elapsed() / 1000.0, 0, 'f', 1));
        // A sweep that was not saved gives 5; a saved one with fewer than kScanMinRadii rows still
        // gives 6.
        if (*outcome == ScanOutcome::NotSaved) {
            status = kExitListFailed;
        } else {
            print(err, u"lyrnex: saved "_s + scanFilePath(t));
            if (static_cast<int>(table.rows.size()) < kScanMinRadii) {
                print(err,
                      u"lyrnex: the sweep is incomplete: fewer than %1 radii"_s.arg(kScanMinRadii));
                status = kExitIncomplete;
            }
        }
    }
    ShutDown(t);
    return status;
}

const char* const kHeadlessExitHelp =
    "exit status: 0 done; 1 start-up refused (another LYRNEX on the folder, a root folder);\n"
    "  2 bad command line; 3 the measurement did not start (its settings or the start\n"
    "  delay were refused, or n_zone is 0); 4 the measurement was stopped (range limit,\n"
    "  serial failure, an end signal; the zones recorded are saved); 5 the LIST file\n"
    "  could not be written; 6 the run is incomplete: a zone's null test never passed\n"
    "  (the step limit ran out; the zone is recorded and marked NO NULL).\n";

void StreamOperator::message(const QString& text, Icon) { print(out_, u"lyrnex: "_s + text); }

void StreamOperator::notice(const QString& text) { print(out_, u"lyrnex: "_s + text); }

bool StreamOperator::ask(const QString& text) {
    // The question is printed with its answer so the log shows what was declined.
    print(out_, u"lyrnex: "_s + text + u" -> No"_s);
    return false;
}

int RunAutoHeadless(Tester& t, std::FILE* err, const ZoneTruth& truth,
                    const std::function<bool()>& endRequested,
                    const std::function<QString()>& tableNote) {
    ProgressTap tap(err);
    // Records before this index belong to earlier runs; everything from here on is this run's, for
    // the counts and the table.
    const int first = t.st.records.n_kiroku + 1;
    // The session file never replaces another without a question, and no one
    // is there to answer: it takes the next free number and says so here.
    t.session.headless_say = [err](const QString& line) { print(err, line); };
    QElapsedTimer clock;
    clock.start();

    std::optional<AutoOutcome> outcome;
    if (endRequested && endRequested()) {
        print(err, u"lyrnex: ended before the automatic measurement started"_s);
        outcome = AutoOutcome::Stopped;
    } else if (t.st.n_zone <= 0) {
        print(err, u"lyrnex: no zone to measure (n_zone is %1 in [MIRROR])"_s.arg(t.st.n_zone));
    } else {
        print(err, u"lyrnex: automatic measurement of %1 zones, measurement number %2 ..."_s
                       .arg(t.st.n_zone)
                       .arg(fmt(t.st.kiroku_no, "00")));
        // The tap is set only while AutogStart runs and cleared at once afterwards, so the tester
        // never keeps a pointer to this function's local tap after it returns.
        t.measure.auto_tap = &tap;
        AutogLoad(t);
        outcome = AutogStart(t);
        t.measure.auto_tap = nullptr;
    }
    // The number of records this run added, zero when it recorded nothing.
    const int recorded = t.st.records.n_kiroku - first + 1;
    const QString counts = u"%1 zones recorded, %2 without a null, %3, %4 s"_s.arg(recorded)
                               .arg(tap.noNull().size())
                               .arg(t.ui[AUTOG::Label10].text)
                               .arg(clock.elapsed() / 1000.0, 0, 'f', 1);

    int status = kExitDone;
    if (!outcome) {
        print(err, u"lyrnex: the automatic measurement did not start"_s);
        status = kExitNotStarted;
    } else if (*outcome != AutoOutcome::Finished) {
        print(err, u"lyrnex: the automatic measurement was stopped: "_s + counts);
        status = kExitStopped;
        // What was measured is kept.
        if (recorded > 0) {
            printTable(t, err, first, truth, tap.noNull());
            saveList(t, err);
        }
    } else {
        printTable(t, err, first, truth, tap.noNull());
        if (tableNote) print(err, tableNote());
        for (const QString& line : recordsFigureLines(t, first)) print(err, line);
        print(err, u"lyrnex: "_s + counts);
        // A finished run with no record, or with any zone without a null, is incomplete (6); its
        // LIST is still saved when it has records, and a failed save then turns the status into 5.
        if (recorded <= 0 || !tap.noNull().isEmpty()) {
            print(err, u"lyrnex: the measurement is incomplete: %1 of %2 zones without a null"_s
                           .arg(tap.noNull().size())
                           .arg(recorded));
            status = kExitIncomplete;
        }
        // With no record there is nothing to save, and no file is replaced by an empty table.
        if (recorded > 0 && !saveList(t, err)) status = kExitListFailed;
    }
    ShutDown(t);
    return status;
}
