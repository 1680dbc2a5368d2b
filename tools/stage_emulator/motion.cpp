#include "motion.h"

#include <algorithm>
#include <cstdio>

namespace {

// Moves kept for the questions about the past: a camera asks at most for the
// last second or so; a run makes a few moves a second.
constexpr std::size_t kMovesKept = 256;

}  // namespace

Board::Reply StageMotion::feed(char c, double nowMs, double timeScale) {
    const std::int64_t px = board_.positionX(), py = board_.positionY();
    Board::Reply r = board_.feed(c);
    if (board_.positionX() == px && board_.positionY() == py) return r;
    // The board counts X pulses up for "F", which moves the knife towards
    // +X, and Y pulses up for "F", which moves it towards the mirror (-Y):
    // the Y motor turns against the Y mm.
    Move m;
    // A move given while another still runs starts where that one ends.
    m.t0 = std::max(nowMs, motionEndMs());
    m.t1 = m.t0 + r.delayMs * std::max(0.0, timeScale);
    m.x = endX_;
    m.y = endY_;
    m.toX = static_cast<double>(board_.positionX()) * endX_.mmPerPulse();
    m.toY = -static_cast<double>(board_.positionY()) * endY_.mmPerPulse();
    endX_.turnTo(m.toX);
    endY_.turnTo(m.toY);
    moves_.push_back(m);
    while (moves_.size() > kMovesKept) {
        moves_.pop_front();
        x_ = moves_.front().x;
        y_ = moves_.front().y;
    }
    return r;
}

StageMotion::Knife StageMotion::during(const Move& m, double ms) {
    StageAxis x = m.x, y = m.y;
    const double span = m.t1 - m.t0;
    const double f = span > 0 ? std::clamp((ms - m.t0) / span, 0.0, 1.0) : 1.0;
    x.turnTo(m.x.motor() + (m.toX - m.x.motor()) * f);
    y.turnTo(m.y.motor() + (m.toY - m.y.motor()) * f);
    return {x.knife(), y.knife()};
}

StageMotion::Knife StageMotion::knifeAt(double ms) const {
    if (moves_.empty() || ms < moves_.front().t0) return {x_.knife(), y_.knife()};
    // The last move begun by then.
    auto it = std::upper_bound(moves_.begin(), moves_.end(), ms,
                               [](double t, const Move& m) { return t < m.t0; });
    return during(*(it - 1), ms);
}

std::string positionLine(const StageMotion::Knife& k) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.6f %.6f\n", k.x, k.y);
    return buf;
}
