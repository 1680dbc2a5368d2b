#include "stage/moves.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/numfmt.h"
#include "core/operator.h"
#include "core/tester.h"
#include "core/windows/main_window.h"
#include "core/windows/workinf.h"
#include "link/controller_link.h"
#include "stage/drive_geometry.h"

using namespace Qt::StringLiterals;

namespace {

struct Axis {
    double& mm;
    std::int32_t& pls;
    std::int32_t& prev;
    std::int32_t& move;
    double mmPerPulse;
    char letter;
};

Axis axisX(Tester& t) {
    TesterState& s = t.st;
    return {s.POS_X_MM, t.stage.POS_X_PLS, t.stage.PREV_X_PLS, s.MOVE_X, pulseSizeX(t), 'X'};
}
Axis axisY(Tester& t) {
    TesterState& s = t.st;
    return {s.POS_Y_MM, t.stage.POS_Y_PLS, t.stage.PREV_Y_PLS, s.MOVE_Y, pulseSizeY(t), 'Y'};
}

// Millimetres to whole pulses, a half to the even neighbour. Kept inside the
// 32-bit pulse range so that an absurd position cannot overflow the counter.
std::int32_t toPulses(double mm, double mmPerPulse) {
    const double p = mm / mmPerPulse;
    constexpr double lim = 2147483647.0;
    if (!std::isfinite(p)) return 0;
    return static_cast<std::int32_t>(roundHalfEven(std::clamp(p, -lim, lim)));
}

using Kind = LinkOutcome::Kind;

QString move(Tester& t, Axis a, std::int32_t n) {
    a.prev = a.pls;
    a.mm += n / 1000.0;
    a.pls = toPulses(a.mm, a.mmPerPulse);
    // A 64-bit difference: two far-apart 32-bit positions must not wrap.
    const std::int64_t d = std::int64_t(a.pls) - std::int64_t(a.prev);
    const QString cmd = MOVE_CMD(
        t, static_cast<std::int32_t>(std::clamp<std::int64_t>(d, INT32_MIN, INT32_MAX)), a.letter);
    STAGE_INF(t);
    t.ui[WORKINF::Label2].text = u"  "_s;
    return cmd;
}

// The exchange of one command; nothing goes out in test mode.
LinkOutcome sendOne(Tester& t, const QString& cmd) {
    TesterState& s = t.st;
    if (s.test_mode != 0) return {};
    LinkOutcome r = SEND_EXEC(t, cmd);
    if (r.kind != Kind::Sent) {
        // The held count and direction describe what the controller echoed.
        // After a refused or failed exchange nobody knows what it holds (it
        // may have taken part of the command, or another program may have
        // talked to it): the next move carries both again, a few bytes more
        // instead of a move of the wrong size.
        s.SV_MV = -1;
        s.LAST_DIR.clear();
    }
    return r;
}

// The parts of one move: cmd, then the rest of a split move, each built once
// the part before it went through. After a failed exchange the controller's
// state is unknown, and after a refused one nothing went out: the rest is
// dropped. `sent` adds up the pulses of the parts that reached the controller
// out of `total`. The outcome is that of the last part.
LinkOutcome sendParts(Tester& t, QString cmd, std::int64_t total, std::int64_t& sent) {
    TesterState& s = t.st;
    LinkOutcome r;
    for (;;) {
        const std::int64_t part = total - sent - t.stage.move_rest;
        r = sendOne(t, cmd);
        if (r.kind == Kind::Refused) break;
        sent += part;
        if (r.kind != Kind::Sent || t.stage.move_rest == 0) break;
        cmd = MOVE_CMD(t, t.stage.move_rest, t.stage.move_rest_axis);
    }
    t.stage.move_rest = 0;
    return r;
}

// Where an axis stood before a move.
struct Before {
    double mm;
    std::int32_t pls, prev;
};

// Sends the move built as cmd (and the rest of a split move) and shows the
// position. A part that never reached the controller (port not opened, device
// gone or refused) takes its pulses back out of the model: the model and the
// read-outs show where the stage is, not where it was asked to go. After a
// failed exchange the controller's state is unknown and the rest of a split
// move is dropped; the position keeps the new value.
LinkOutcome sendMove(Tester& t, Axis a, const Before& before, const QString& cmd) {
    const std::int64_t total = std::int64_t(a.pls) - std::int64_t(before.pls);
    std::int64_t sent = 0;
    const LinkOutcome r = sendParts(t, cmd, total, sent);
    if (r.kind == Kind::Refused) {
        if (sent == 0) {
            a.mm = before.mm;
            a.pls = before.pls;
            a.prev = before.prev;
        } else {
            a.pls = static_cast<std::int32_t>(std::int64_t(before.pls) + sent);
            a.mm = a.pls * a.mmPerPulse;
        }
        STAGE_INF(t);
    }
    showPosition(t);
    return r;
}

// One move of n thousandths of a millimetre, sent.
LinkOutcome moveAndSend(Tester& t, Axis a, std::int32_t n) {
    const Before before{a.mm, a.pls, a.prev};
    const QString cmd = move(t, a, n);
    return sendMove(t, a, before, cmd);
}

// The take-up stops at a step that did not go through: its second step alone
// would move the knife by the take-up amount. The outcome is that of its last
// step, `last` when it makes none.
LinkOutcome takeUp(Tester& t, Axis a, std::int32_t first, LinkOutcome last = {}) {
    if (t.st.BACKF_SB == 0) return last;
    for (std::int32_t step : {first, -first}) {
        a.move = step;
        last = moveAndSend(t, a, step);
        if (last.kind != Kind::Sent) break;
    }
    return last;
}

void zeroReturn(Tester& t, Axis a, LinkOutcome (*takeUpAfter)(Tester&)) {
    MoveGuard g(t);
    if (!g.acquired() || a.pls == 0) return;
    if (std::abs(std::int64_t(a.pls)) >= 32768) {
        t.ports.op.message(u"移動量が多すぎます。"_s);
        return;
    }
    const Before before{a.mm, a.pls, a.prev};
    a.move = -a.pls;
    a.prev = 0;
    a.mm = 0;
    a.pls = 0;
    const QString cmd = MOVE_CMD(t, a.move, a.letter);
    STAGE_INF(t);
    if (sendMove(t, a, before, cmd).kind == Kind::Sent) takeUpAfter(t);
}

QString readout(double mm) { return fmt(mm, "0.000") + u"mm"_s; }

}  // namespace

// An exchange of another kind (a configuration command, the opening sequence)
// holds the port as well: a move then would change the model and the held
// count and direction while nothing reaches the controller.
MoveGuard::MoveGuard(Tester& t) : t_(t), acquired_(!t.stage.move_busy && !linkBusy(t)) {
    if (acquired_) t_.stage.move_busy = true;
}
MoveGuard::~MoveGuard() {
    if (acquired_) t_.stage.move_busy = false;
}

QString X_MOVE(Tester& t, std::int32_t n) { return move(t, axisX(t), n); }
QString Y_MOVE(Tester& t, std::int32_t n) { return move(t, axisY(t), n); }

QString MOVE_CMD(Tester& t, std::int32_t d, char axis) {
    TesterState& s = t.st;
    const std::int32_t now = std::clamp(d, -kMaxMovePulses, kMaxMovePulses);
    t.stage.move_rest = d - now;
    t.stage.move_rest_axis = axis;

    const auto count = static_cast<std::int16_t>(now < 0 ? -now : now);
    s.CMD_TEXT.clear();
    if (count != s.SV_MV) {
        s.CMD_TEXT = u"C"_s + QString::number(count);
        s.SV_MV = count;
    }
    // The Y motor turns against the Y millimetres.
    const bool forward = axis == 'X' ? now > 0 : now <= 0;
    const QString dir = forward ? u"F"_s : u"R"_s;
    if (dir != s.LAST_DIR) {
        s.CMD_TEXT += dir;
        s.LAST_DIR = dir;
    }
    s.CMD_TEXT += QLatin1Char(axis);
    HIST_ADD(t);
    return s.CMD_TEXT;
}

LinkOutcome MOVE_SEND(Tester& t, const QString& cmd) {
    std::int64_t sent = 0;  // the pulses are not counted here
    const LinkOutcome r = sendParts(t, cmd, 0, sent);
    showPosition(t);
    return r;
}

LinkOutcome X_SB_BR(Tester& t) { return takeUp(t, axisX(t), -t.st.BACKX_SB); }
LinkOutcome Y_SB_BR(Tester& t) { return takeUp(t, axisY(t), t.st.BACKY_SB); }

LinkOutcome XXNN(Tester& t, std::int16_t nn) {
    MoveGuard g(t);
    if (!g.acquired()) return LinkOutcome::refused(LinkOutcome::Why::Busy);
    t.st.MOVE_X = nn;
    const LinkOutcome r = moveAndSend(t, axisX(t), nn);
    if (r.kind != Kind::Sent || nn >= 0) return r;
    return takeUp(t, axisX(t), -t.st.BACKX_SB, r);
}

LinkOutcome YYNN(Tester& t, std::int16_t nn) {
    MoveGuard g(t);
    if (!g.acquired()) return LinkOutcome::refused(LinkOutcome::Why::Busy);
    t.st.MOVE_Y = nn;
    const LinkOutcome r = moveAndSend(t, axisY(t), nn);
    if (r.kind != Kind::Sent || nn <= 0) return r;
    return takeUp(t, axisY(t), t.st.BACKY_SB, r);
}

void Zero_Rtn_X(Tester& t) { zeroReturn(t, axisX(t), X_SB_BR); }
void Zero_Rtn_Y(Tester& t) { zeroReturn(t, axisY(t), Y_SB_BR); }

void G_RES(Tester& t) {
    TesterState& s = t.st;
    s.POS_X_MM = s.POS_Y_MM = 0;
    t.stage.POS_X_PLS = t.stage.POS_Y_PLS = 0;
    s.MOVE_X = s.MOVE_Y = 0;
    s.SV_MV = 0;
    t.stage.move_rest = 0;
    showPosition(t);
}

void STAGE_INF(Tester& t) {
    const TesterState& s = t.st;
    if (s.WORK_INF_FLG != 1) return;
    const QString cr = u"\r"_s;
    const QString three = u"   "_s;
    QString text;
    text += u"FT_X "_s + fmt(s.POS_X_MM, "0.0000") + cr;
    text += u" FT_XP "_s + QString::number(t.stage.POS_X_PLS) + cr;
    text += u" FT_XPS "_s + QString::number(t.stage.POS_X_PLS) + cr;
    text += u" FT_XN "_s + QString::number(s.MOVE_X) + cr;
    text += three + cr;
    text += u" FT_Y "_s + fmt(s.POS_Y_MM, "0.0000") + cr;
    text += u" FT_YP "_s + QString::number(t.stage.POS_Y_PLS) + cr;
    text += u" FT_YPS "_s + QString::number(t.stage.POS_Y_PLS) + cr;
    text += u" FT_YN "_s + QString::number(s.MOVE_Y) + cr;
    text += three + cr;
    text += u" FT_CMD "_s + s.CMD_TEXT + cr;
    t.ui[WORKINF::Label1].text = text;
    // The internal-data window must not keep the keyboard from the jog keys.
    t.main().toFront = true;
}

void showPosition(Tester& t) {
    t.ui[MainWindow::Label18].text = readout(t.st.POS_X_MM);
    t.ui[MainWindow::Label17].text = readout(t.st.POS_Y_MM);
}
