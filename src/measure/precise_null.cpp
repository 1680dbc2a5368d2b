#include "measure/precise_null.h"

#include <cmath>
#include <cstdlib>

#include "core/numfmt.h"
#include "core/tester.h"
#include "measure/auto_log.h"
#include "measure/fresh_frames.h"
#include "measure/records.h"
#include "platform/clock.h"
#include "stage/moves.h"
#include "zones/zone_table.h"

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

    // The mean unfiltered difference of `times` x kFramesPerSample x NSAMP new
    // frames where the knife stands, exposed after the settle time; nothing
    // when the camera delivered none (the run is stopping).
    std::optional<double> read(int times = 1) {
        ++count_;
        if (s_.NSAMP <= 0) return s_.lum_d;
        const int frames = times * kFramesPerSample * s_.NSAMP;
        double sum = 0.0;
        if (!TakeFreshFrames(t_, frames, ReadingSettleMs(s_), [&] { sum += s_.lum_d; })) {
            stopped_ = true;
            return std::nullopt;
        }
        return sum / frames;
    }

    std::optional<double> readAt(double y, int times = 1) {
        if (stopped_ || (stop_ && stop_())) {
            stopped_ = true;
            return std::nullopt;
        }
        if (!goTo(y)) return std::nullopt;
        return read(times);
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

double PreciseNullSe(const fit::PreciseNull& p, const fit::BracketPlan& plan) {
    if (!p.found || plan.perSide < 1 || plan.pitch < 1) return 0.0;
    const double P = plan.perSide;
    const double rms = plan.pitch / 1000.0 * std::sqrt((P + 1) * (2 * P + 1) / 6.0);
    double sum = 0.0;
    int k = 0;
    for (const fit::NullFit& f : p.fits) {
        if (f.status != fit::NullFitStatus::Crossing || !(f.slopeT > 0)) continue;
        sum += rms / f.slopeT;
        ++k;
    }
    if (k == 0) return 0.0;
    const double one = sum / k;
    return one / std::sqrt(static_cast<double>(k)) * (k >= 3 ? 1.2533 : 1.0);
}

LinkOutcome PreciseNullOfZone(Tester& t, AutoLog& log, int zone, int& count,
                              const std::function<bool()>& stop, double* se) {
    TesterState& s = t.st;
    if (se) *se = 0.0;
    const double searchY = s.POS_Y_MM;
    ZoneReader reader(t, count, stop);
    const fit::PreciseNull p = fit::FindPreciseNull(
        searchY, PreciseNullPlan(s), [&reader](double y) { return reader.readAt(y); });
    if (reader.linkLost()) return reader.lost();
    if (reader.stopped()) return {};
    // The record and its image stand where the zone's null is taken.
    if (!reader.goTo(p.found ? p.y : searchY)) return reader.lost();
    (void)reader.read();
    if (se && p.found) *se = PreciseNullSe(p, PreciseNullPlan(s));
    log.write(p.found ? autolog::preciseLine(zone, p, s.POS_Y_MM, searchY, s.PN_SETS)
                      : autolog::preciseKeptLine(zone, p, searchY));
    return {};
}

namespace {

// The first zone's null read again: two readings of twice the frames, one
// pitch above and one below where it was, as precise as its set of four; the
// null where the straight line through them crosses. When they do not lie on
// both sides of it (a drift beyond a pitch), a set of the plan from there.
fit::PreciseNull readReference(ZoneReader& reader, double origin, const fit::BracketPlan& plan) {
    fit::PreciseNull p;
    const double pitch = plan.pitch / 1000.0;
    const auto above = reader.readAt(origin + pitch, 2);
    const auto below = above ? reader.readAt(origin - pitch, 2) : std::nullopt;
    if (!above || !below) {
        p.aborted = true;
        return p;
    }
    p.readings = 2;
    if (*above < 0.0 && *below > 0.0) {
        p.found = true;
        p.y = origin - pitch + 2.0 * pitch * (*below / (*below - *above));
        p.crossings.push_back(p.y);
        return p;
    }
    fit::BracketPlan one = plan;
    one.sets = 1;
    fit::PreciseNull set =
        fit::FindPreciseNull(origin, one, [&reader](double y) { return reader.readAt(y); });
    set.readings += 2;
    return set;
}

}  // namespace

bool TakeDriftOut(Tester& t, AutoLog& log, int firstZone, const std::vector<ZoneNullTime>& nulls,
                  int& count, const std::function<bool()>& stop) {
    TesterState& s = t.st;
    if (nulls.size() < 2 || s.test_mode != 0) return true;
    const int endZone = s.pos_zone;
    const double endY = s.POS_Y_MM;
    while (s.pos_zone > firstZone && s.pos_zone > 1) ZoneStep(t, ZoneDirection::Outward);
    ZoneReader reader(t, count, stop);
    const double origin = s.records[nulls.front().record].knife_y;
    const fit::PreciseNull p = readReference(reader, origin, PreciseNullPlan(s));
    const qint64 now = t.ports.clock.monotonicMs();
    // Back to where the table stood (a table that cannot step stays).
    for (int z = s.pos_zone; z < endZone; z = s.pos_zone) {
        ZoneStep(t, ZoneDirection::Inward);
        if (s.pos_zone == z) break;
    }
    if (reader.linkLost()) return false;
    if (reader.stopped()) return true;
    const qint64 span = now - nulls.front().ms;
    const double drift = p.y - origin;
    log.write(autolog::driftLine(firstZone, p, drift, static_cast<double>(span) / 60000.0));
    if (!reader.goTo(endY)) return false;
    if (!p.found || span <= 0) return true;
    for (const ZoneNullTime& z : nulls) {
        const double part =
            static_cast<double>(z.ms - nulls.front().ms) / static_cast<double>(span);
        s.records[z.record].knife_y -= drift * part;
    }
    RecordsCorrected(t);
    return true;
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

QString driftLine(int zone, const fit::PreciseNull& p, double drift, double minutes) {
    const QString head = u"     ドリフト z= "_s + QString::number(zone) + QLatin1Char(',');
    const QString n = u",N="_s + QString::number(p.readings);
    if (!p.found) return head + QString::fromLatin1(reason(p.failure())) + n;
    const double perMin = minutes > 0 ? drift * 1000.0 / minutes : 0.0;
    return head + u"DRIFT="_s + fmt(drift, "0.0000") + u",MIN="_s + fmt(minutes, "0.00") +
           u",UM/MIN="_s + fmt(perMin, "0.00") + n;
}

}  // namespace autolog
