#include "measure/precise_null.h"

#include <cmath>
#include <cstdlib>

#include "core/numfmt.h"
#include "core/tester.h"
#include "measure/auto_log.h"
#include "measure/fresh_frames.h"
#include "platform/clock.h"
#include "stage/moves.h"

using namespace Qt::StringLiterals;

namespace {

// Each reading averages this many times NSAMP new frames: the readings of a
// set are few, and the camera's noise must not decide the slope they give.
constexpr int kFramesPerSample = 4;

// Without a take-up of its own, a move up overshoots by this much (1/1000 mm)
// and comes back down, so that every reading is approached from above.
constexpr std::int32_t kOvershoot = 50;

class ZoneReader {
public:
    ZoneReader(Tester& t, int& count, const std::function<bool()>& stop)
        : t_(t), s_(t.st), count_(count), stop_(stop) {}

    // Moves the knife to y (mm, to the whole thousandth), approached from above.
    bool goTo(double y) {
        const auto n = static_cast<std::int32_t>(std::lround((y - s_.POS_Y_MM) * 1000.0));
        if (n < 0) return move(n);
        if (n == 0) return true;
        if (s_.BACKF_SB == 1 && s_.BACKY_SB > 0) return move(n);  // its take-up comes down
        return move(n + kOvershoot) && move(-kOvershoot);
    }

    // The mean unfiltered difference of kFramesPerSample x NSAMP new frames
    // where the knife stands, exposed after the settle time; nothing when the
    // camera delivered none (the run is stopping).
    std::optional<double> read() {
        ++count_;
        if (s_.NSAMP <= 0) return s_.lum_d;
        const int frames = kFramesPerSample * s_.NSAMP;
        double sum = 0.0;
        if (!TakeFreshFrames(t_, frames, ReadingSettleMs(s_), [&] { sum += s_.lum_d; })) {
            stopped_ = true;
            return std::nullopt;
        }
        return sum / frames;
    }

    std::optional<double> readAt(double y) {
        if (stopped_ || (stop_ && stop_())) {
            stopped_ = true;
            return std::nullopt;
        }
        if (!goTo(y)) return std::nullopt;
        return read();
    }

    bool linkLost() const { return !lost_.ok(); }
    const LinkOutcome& lost() const { return lost_; }
    bool stopped() const { return stopped_; }

private:
    // One relative move; a move larger than one command's reach is made in pieces.
    bool move(std::int32_t n) {
        while (n != 0) {
            const std::int32_t part = std::clamp<std::int32_t>(n, -30000, 30000);
            if (const LinkOutcome r = YYNN(t_, static_cast<std::int16_t>(part)); !r.ok()) {
                lost_ = r;
                return false;
            }
            n -= part;
        }
        return true;
    }

    Tester& t_;
    TesterState& s_;
    int& count_;
    const std::function<bool()>& stop_;
    LinkOutcome lost_;  // the move that did not go through
    bool stopped_ = false;
};

const char* reason(fit::NullFitStatus s) {
    switch (s) {
        case fit::NullFitStatus::NoCrossing:
            return "NO CROSSING";
        case fit::NullFitStatus::SlopeTooSmall:
            return "SLOPE TOO SMALL";
        case fit::NullFitStatus::TooFewReadings:
            return "TOO FEW READINGS";
        case fit::NullFitStatus::Crossing:
            break;
    }
    return "";
}

const QString kTag = u"     精密ヌル z= "_s;

}  // namespace

fit::BracketPlan PreciseNullPlan(const TesterState& s) {
    return {s.PN_SIDE, s.PN_PITCH, s.PN_SETS};
}

bool PreciseNullSettingsValid(const TesterState& s) {
    return s.PN_SIDE >= 2 && s.PN_SIDE <= 10 && s.PN_PITCH >= 1 && s.PN_PITCH <= 100 &&
           s.PN_SETS >= 1 && s.PN_SETS <= 9;
}

LinkOutcome PreciseNullOfZone(Tester& t, AutoLog& log, int zone, int& count,
                              const std::function<bool()>& stop) {
    TesterState& s = t.st;
    const double searchY = s.POS_Y_MM;
    ZoneReader reader(t, count, stop);
    const fit::PreciseNull p = fit::FindPreciseNull(
        searchY, PreciseNullPlan(s), [&reader](double y) { return reader.readAt(y); });
    if (reader.linkLost()) return reader.lost();
    if (reader.stopped()) return {};
    // The record and its image stand where the zone's null is taken.
    if (!reader.goTo(p.found ? p.y : searchY)) return reader.lost();
    (void)reader.read();
    log.write(p.found ? autolog::preciseLine(zone, p, s.POS_Y_MM, searchY, s.PN_SETS)
                      : autolog::preciseKeptLine(zone, p, searchY));
    return {};
}

namespace autolog {

QString preciseLine(int zone, const fit::PreciseNull& p, double knifeY, double searchY, int sets) {
    return kTag + QString::number(zone) + u",FT_Y="_s + fmt(knifeY, "0.000") + u",FIT_Y="_s +
           fmt(p.y, "0.0000") + u",SEARCH_Y="_s + fmt(searchY, "0.00") + u",SETS="_s +
           QString::number(p.crossings.size()) + QLatin1Char('/') + QString::number(sets) +
           u",SPREAD="_s + fmt(p.spread(), "0.0000") + u",FIT="_s +
           (p.model() == fit::NullModel::Cubic ? u"CUBIC"_s : u"LINE"_s) + u",N="_s +
           QString::number(p.readings + 1);
}

QString preciseKeptLine(int zone, const fit::PreciseNull& p, double searchY) {
    return kTag + QString::number(zone) + u",KEPT FT_Y="_s + fmt(searchY, "0.00") +
           QLatin1Char(',') + QString::fromLatin1(reason(p.failure())) + u",N="_s +
           QString::number(p.readings + 1);
}

}  // namespace autolog
