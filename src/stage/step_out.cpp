#include "stage/step_out.h"

#include "core/operator.h"
#include "core/tester.h"
#include "core/typed_text.h"
#include "core/windows/main_window.h"
#include "link/controller_link.h"
#include "stage/moves.h"

namespace {

constexpr const char* kBadMove = " 回転方向、移動量が不可";
constexpr const char* kBadCount = " 実行回数が不可";
constexpr const char* kBadInterval = " コマンド間隔が不可";

void tell(Tester& t, const char* s) { t.ports.op.message(QString::fromUtf8(s)); }

// The codes name the motor's turning direction; for Y the letters run against
// the millimetres.
std::int16_t directionOf(const QString& code) {
    const char* codes[] = {"FX", "RX", "FY", "RY"};
    for (int i = 0; i < 4; ++i)
        if (code == QLatin1String(codes[i])) return static_cast<std::int16_t>(i + 1);
    return 0;
}

void stopTimer(Tester& t) { t.ui[MainWindow::Timer3].enabled = false; }

// Holds the tick flag for the length of one tick, messages included.
class TickGuard {
public:
    explicit TickGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~TickGuard() { flag_ = false; }
    TickGuard(const TickGuard&) = delete;
    TickGuard& operator=(const TickGuard&) = delete;

private:
    bool& flag_;
};

}  // namespace

void StopStepOut(Tester& t) { stopTimer(t); }

void StepOutCheck_Click(Tester& t) {
    TesterState& s = t.st;
    Form& m = t.main();
    // A click while the check runs stops it: a check of thousands of moves
    // a millisecond apart must not have to be sat out.
    if (m[MainWindow::Timer3].enabled) {
        stopTimer(t);
        return;
    }
    t.stage.so_dir = directionOf(m[MainWindow::Text5].text);
    // The amount is a whole number that can be negated (a reversed move):
    // anything else is refused like a zero amount.
    const auto nn = wholeNumberIn(m[MainWindow::Text6].text, -32767, 32767);
    t.stage.NN = static_cast<std::int16_t>(nn.value_or(0));
    if (t.stage.so_dir == 0 || t.stage.NN == 0) {
        tell(t, kBadMove);
        return;
    }
    // A count below 1 would never be reached, and the timer takes intervals
    // of 1 ms to 65535 ms only.
    const auto limit = typedInteger(m[MainWindow::Text7].text, 1, 32767);
    if (!limit) {
        tell(t, kBadCount);
        return;
    }
    t.stage.so_limit = static_cast<std::int16_t>(*limit);
    const auto interval = typedInteger(m[MainWindow::Text8].text, 1, 65535);
    if (!interval) {
        tell(t, kBadInterval);
        return;
    }
    Control& timer = m[MainWindow::Timer3];
    timer.value = static_cast<int>(*interval);
    t.stage.so_count = 0;
    timer.enabled = true;
}

void StepOutTick(Tester& t) {
    TesterState& s = t.st;
    if (!t.ui[MainWindow::Timer3].enabled) return;
    // One exchange at a time: the previous tick's move or message, or any
    // other command on its way, lets this tick pass without a move.
    if (t.stage.so_in_tick || t.stage.move_busy || linkBusy(t)) return;
    TickGuard guard(t.stage.so_in_tick);

    ++t.stage.so_count;
    LinkOutcome r;
    switch (t.stage.so_dir) {
        case 1:
            r = XXNN(t, t.stage.NN);
            break;
        case 2:
            r = XXNN(t, static_cast<std::int16_t>(-t.stage.NN));
            break;
        case 3:
            r = YYNN(t, static_cast<std::int16_t>(-t.stage.NN));
            break;
        case 4:
            r = YYNN(t, t.stage.NN);
            break;
        default:
            break;
    }
    if (t.stage.so_count == t.stage.so_limit) stopTimer(t);
    // A move that did not go through ends the check: after a time-out or a
    // port that cannot be used the controller's state is unknown, and a
    // refusal (the port never opened) would only pile up one message per tick.
    // The flags a failure of the line set go back to 0.
    if (r.kind != LinkOutcome::Kind::Sent) stopTimer(t);
    if (r.lineFailed()) {
        s.tout_flg = 0;
        s.open_er = 0;
    }
}

void registerStepOutEvents(Tester& t) {
    t.events.on(MainWindow::Command1, Event::Click, [&t] { StepOutCheck_Click(t); });
    t.events.on(MainWindow::Timer3, Event::Timer, [&t] { StepOutTick(t); });
}
