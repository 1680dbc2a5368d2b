#include "app/auto_headless.h"

#include <QElapsedTimer>
#include <cstdint>

#include "app/startup.h"
#include "core/numfmt.h"
#include "core/tester.h"
#include "core/windows/autog.h"
#include "export/list_report.h"
#include "measure/auto_dialog.h"
#include "measure/auto_measure.h"
#include "reduce/records_figure.h"
#include "zones/theory.h"

using namespace Qt::StringLiterals;

namespace {

void print(std::FILE* out, const QString& line) {
    std::fprintf(out, "%s\n", line.toUtf8().constData());
    std::fflush(out);
}

// One line per recorded zone as the run goes.
class ProgressTap final : public AutoRunTap {
public:
    explicit ProgressTap(std::FILE* out) : out_(out) {}
    void zoneRecorded(Tester& t, int zone, int zones) override {
        const MeasurementRecord& r = t.st.records[t.st.records.n_kiroku];
        print(
            out_,
            u"lyrnex: zone %1/%2 recorded: radius %3 mm, knife Y %4 mm"_s.arg(zone).arg(zones).arg(
                fmt(r.zone_mm, "0.00"), fmt(r.knife_y, "0.000")));
    }

private:
    std::FILE* out_;
};

// The records of this run against the truth (or, without one, the theory of
// an ideal mirror of the settings), relative to the run's first zone.
void printTable(Tester& t, std::FILE* out, int first, const ZoneTruth& truth) {
    const TesterState& s = t.st;
    const RecordTable& table = s.records;
    if (first > table.n_kiroku) return;
    const double r1 = table[first].zone_mm;
    const double e = theory::e(s.PARAB);
    print(out, truth ? u"zone  radius/mm  knife Y/mm  truth/mm  difference/mm"_s
                     : u"zone  radius/mm  knife Y/mm  theory/mm  difference/mm"_s);
    for (int i = first; i <= table.n_kiroku; ++i) {
        const MeasurementRecord& r = table[i];
        std::optional<double> expect;
        if (truth)
            expect = truth(r.zone_mm, r1);
        else
            expect = theory::T(e, r.zone_mm, s.FL) - theory::T(e, r1, s.FL);
        const double y = r.knife_y - table[first].knife_y;
        QString line = u"%1  %2  %3  "_s.arg(r.zone_no, 4)
                           .arg(fmt(r.zone_mm, "0.00"), 9)
                           .arg(fmt(y, "0.000"), 10);
        if (expect)
            line += u"%1  %2"_s.arg(fmt(*expect, "0.000"), 8).arg(fmt(y - *expect, "0.000"), 13);
        print(out, line);
    }
}

}  // namespace

void StreamOperator::message(const QString& text, Icon) { print(out_, u"lyrnex: "_s + text); }

bool StreamOperator::ask(const QString& text) {
    print(out_, u"lyrnex: "_s + text + u" -> No"_s);
    return false;
}

int RunAutoHeadless(Tester& t, std::FILE* err, const ZoneTruth& truth,
                    const std::function<QString()>& tableNote) {
    ProgressTap tap(err);
    t.st.auto_tap = &tap;
    const int first = t.st.records.n_kiroku + 1;
    QElapsedTimer clock;
    clock.start();

    AutogLoad(t);
    const std::optional<AutoOutcome> outcome = AutogStart(t);
    t.st.auto_tap = nullptr;

    int status = kExitDone;
    if (!outcome) {
        print(err, u"lyrnex: the automatic measurement did not start"_s);
        status = kExitNotStarted;
    } else if (*outcome != AutoOutcome::Finished) {
        print(err, u"lyrnex: the automatic measurement was stopped"_s);
        status = kExitStopped;
    } else {
        printTable(t, err, first, truth);
        if (tableNote) print(err, tableNote());
        for (const QString& line : recordsFigureLines(t, first)) print(err, line);
        print(err, u"lyrnex: %1 zones, %2, %3 s"_s.arg(t.st.records.n_kiroku - first + 1)
                       .arg(t.ui[AUTOG::Label10].text)
                       .arg(clock.elapsed() / 1000.0, 0, 'f', 1));
        // As 測定値(LIST): the LIST file, then the Windows input of sixtests.
        const bool listOk = WRITE_LIST(t, ListMode::List);
        WRITE_SIXWIN(t);
        if (listOk)
            print(err, u"lyrnex: saved "_s + listFilePath(t));
        else
            status = kExitListFailed;
    }
    ShutDown(t);
    return status;
}
