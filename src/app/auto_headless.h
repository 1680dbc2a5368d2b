#pragma once

#include <QString>
#include <cstdio>
#include <functional>
#include <optional>

#include "core/operator.h"

class Tester;

// The automatic measurement without an operator at the screen: for scripts
// and for machines without a display (lyrnex --auto).

// Exit statuses of a headless run.
enum HeadlessExit {
    kExitDone = 0,        // run finished, LIST written, settings written back
    kExitNotStarted = 3,  // the settings or the start delay refused the start
    kExitStopped = 4,     // range stop, stage failure or an end request
    kExitListFailed = 5,  // the run finished but the LIST file was not written
    kExitIncomplete = 6,  // the run finished, but a zone's null test never passed
};

// The exit statuses as `lyrnex --help` lists them.
extern const char* const kHeadlessExitHelp;

// Messages go to a stream instead of message boxes; questions are printed and
// answered No, so that nothing is replaced or ended without a person.
class StreamOperator final : public Operator {
public:
    explicit StreamOperator(std::FILE* out) : out_(out) {}
    void message(const QString& text, Icon icon) override;
    bool ask(const QString& text) override;
    void notice(const QString& text) override;

private:
    std::FILE* out_;
};

// Where a zone's null truly lies, in mm along Y relative to the first zone of
// the run, for a zone of radius r mm; nothing when it is not known.
using ZoneTruth = std::function<std::optional<double>(double r_mm, double r1_mm)>;

// After start-up: runs one automatic measurement with the folder's settings as
// "自動測定開始" would, writes what it does (each zone as it starts and as it is
// recorded) and the final table of the zones to `err`, saves the LIST file as
// 測定値(LIST) does, and writes the settings back. A run that stopped early
// (range, stage failure, `endRequested`) saves the LIST of the zones it
// recorded. Existing data files are never replaced: the measurement takes the
// next free number and says so. `tableNote`, when given, writes one more line
// under the table (the simulated tester: how far its null drifted). Returns the
// exit status.
// The sweep 全径スキャン without an operator (lyrnex --scan): AUTOG's settings
// of the folder, the progress every tenth step, the radii that never crossed
// and, with a truth, the table against it; the file is saved beside the LIST
// file. Exit statuses as the automatic run's: 3 not started, 4 stopped, 5 the
// file not written, 6 fewer than kScanMinRadii radii.
using ScanTruth = std::function<std::optional<double>(double rho_mm)>;
int RunScanHeadless(Tester& t, std::FILE* err, const ScanTruth& truth = {},
                    const std::function<bool()>& endRequested = {});
inline constexpr int kScanMinRadii = 60;

int RunAutoHeadless(Tester& t, std::FILE* err, const ZoneTruth& truth = {},
                    const std::function<bool()>& endRequested = {},
                    const std::function<QString()>& tableNote = {});
