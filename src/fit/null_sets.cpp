#include "fit/null_sets.h"

#include <algorithm>
#include <cmath>

namespace fit {

double PreciseNull::spread() const {
    if (crossings.size() < 2) return 0.0;
    const auto [lo, hi] = std::minmax_element(crossings.begin(), crossings.end());
    return *hi - *lo;
}

NullFitStatus PreciseNull::failure() const {
    for (auto it = fits.rbegin(); it != fits.rend(); ++it)
        if (it->status != NullFitStatus::Crossing) return it->status;
    return NullFitStatus::Crossing;
}

NullModel PreciseNull::model() const {
    for (const NullFit& f : fits)
        if (f.status == NullFitStatus::Crossing && f.model == NullModel::Cubic)
            return NullModel::Cubic;
    return NullModel::Line;
}

namespace {

class SetRun {
public:
    SetRun(double start, const BracketPlan& plan, const NullReader& read, PreciseNull& out)
        : start_(start), plan_(plan), read_(read), out_(out) {}

    // One set around `centre` thousandths from start; false when aborted.
    // `moves`: how often a set that does not cross may still be moved.
    bool run(long centre, int moves = kMaxMoves) {
        readings_.clear();
        std::vector<long> offsets;
        for (int j = plan_.perSide; j >= 1; --j) offsets.push_back(centre + j * plan_.pitch);
        for (int j = 1; j <= plan_.perSide; ++j) offsets.push_back(centre - j * plan_.pitch);
        if (!take(offsets)) return false;
        long top = centre + plan_.perSide * plan_.pitch;
        long bottom = centre - plan_.perSide * plan_.pitch;
        NullFit fit = FitNull(readings_);
        const long widenReach = static_cast<long>(kMaxWidenings) * plan_.perSide * plan_.pitch;
        for (int w = 0; w < kMaxWidenings && fit.status == NullFitStatus::NoCrossing; ++w) {
            // A line that points far beyond: moved there rather than widened.
            if (moves > 0 && lineCrossing(fit, top + widenReach, bottom - widenReach)) break;
            offsets.clear();
            if (fit.side == NullSide::Above) {
                for (int j = plan_.perSide; j >= 1; --j) offsets.push_back(top + j * plan_.pitch);
                top += plan_.perSide * plan_.pitch;
            } else {
                for (int j = 1; j <= plan_.perSide; ++j)
                    offsets.push_back(bottom - j * plan_.pitch);
                bottom -= plan_.perSide * plan_.pitch;
            }
            ++out_.widenings;
            if (!take(offsets)) return false;
            fit = FitNull(readings_);
        }
        if (fit.status == NullFitStatus::SlopeTooSmall) {
            // A slope the few readings cannot vouch for (a weak zone, a noisy
            // reading): once, perSide readings more on each side, twice the
            // reach and more readings to judge it by.
            offsets.clear();
            for (int j = plan_.perSide; j >= 1; --j) offsets.push_back(top + j * plan_.pitch);
            for (int j = 1; j <= plan_.perSide; ++j) offsets.push_back(bottom - j * plan_.pitch);
            top += plan_.perSide * plan_.pitch;
            bottom -= plan_.perSide * plan_.pitch;
            ++out_.widenings;
            if (!take(offsets)) return false;
            fit = FitNull(readings_);
        }
        if (moves > 0 && fit.status == NullFitStatus::NoCrossing) {
            bool aborted = false;
            const std::optional<long> next = towardsNull(fit, top, bottom, aborted);
            if (aborted) return false;
            if (next && *next != centre) {
                ++out_.widenings;
                return run(*next, moves - 1);
            }
        }
        out_.fits.push_back(fit);
        if (fit.status == NullFitStatus::Crossing) out_.crossings.push_back(fit.y0);
        return true;
    }

private:
    long offsetOf(double y) const { return std::lround((y - start_) * 1000.0); }

    // Where the set's straight line crosses, when it falls steeply enough to be
    // trusted and crosses above `top` (null above) or below `bottom`, within
    // the reach.
    std::optional<long> lineCrossing(const NullFit& fit, long top, long bottom) const {
        if (!(fit.slope < 0.0) || !(fit.slopeT >= kMinSlopeT)) return std::nullopt;
        const double k = (fit.y0 - start_) * 1000.0;
        if (!std::isfinite(k) || std::fabs(k) > static_cast<double>(kMaxReach)) return std::nullopt;
        const bool beyond = fit.side == NullSide::Above ? k > static_cast<double>(top)
                                                        : k < static_cast<double>(bottom);
        if (!beyond) return std::nullopt;
        return std::lround(k);
    }

    // The centre of the next set for a set that does not cross. Nothing when
    // the null was not found within the reach, or the reader ended the run
    // (`aborted`).
    std::optional<long> towardsNull(const NullFit& fit, long top, long bottom, bool& aborted) {
        const bool above = fit.side == NullSide::Above;
        // Past the null the difference has the sign of the null's far side.
        auto past = [above](double d) { return above ? d < 0.0 : d > 0.0; };
        std::vector<NullReading> r = readings_;
        std::sort(r.begin(), r.end(), [above](const NullReading& a, const NullReading& b) {
            return above ? a.y < b.y : a.y > b.y;
        });
        // A reading at the far end already past the null: the crossing lies
        // between it and the last one short of it.
        for (std::size_t i = 1; i < r.size(); ++i) {
            if (!past(r[i].diff) || past(r[i - 1].diff)) continue;
            const double f = r[i - 1].diff / (r[i - 1].diff - r[i].diff);
            return offsetOf(r[i - 1].y + f * (r[i].y - r[i - 1].y));
        }
        if (past(r.back().diff)) return std::nullopt;  // all past: no side to go to
        if (const auto k = lineCrossing(fit, top, bottom)) return k;
        // Single readings at doubling steps beyond the end.
        long at = above ? top : bottom;
        double last = r.back().diff;
        long step = static_cast<long>(plan_.perSide) * plan_.pitch;
        while (std::labs(at) < kMaxReach) {
            step *= 2;
            const long next = std::clamp(above ? at + step : at - step, -kMaxReach, kMaxReach);
            ++out_.widenings;
            const auto d = readOne(next);
            if (!d) {
                aborted = true;
                return std::nullopt;
            }
            if (past(*d)) {
                // Between `at` and `next`, where a straight line crosses.
                const double f = last / (last - *d);
                return at + std::lround(f * static_cast<double>(next - at));
            }
            at = next;
            last = *d;
        }
        return std::nullopt;
    }

    std::optional<double> readOne(long k) {
        const double y = start_ + static_cast<double>(k) / 1000.0;
        const auto d = read_(y);
        if (!d) {
            out_.aborted = true;
            return std::nullopt;
        }
        ++out_.readings;
        return d;
    }

    bool take(const std::vector<long>& offsets) {
        for (long k : offsets) {
            const double y = start_ + static_cast<double>(k) / 1000.0;
            const auto d = read_(y);
            if (!d) {
                out_.aborted = true;
                return false;
            }
            ++out_.readings;
            readings_.push_back({y, *d});
        }
        return true;
    }

    double start_;
    const BracketPlan& plan_;
    const NullReader& read_;
    PreciseNull& out_;
    std::vector<NullReading> readings_;
};

}  // namespace

PreciseNull FindPreciseNull(double start, const BracketPlan& plan, const NullReader& read) {
    PreciseNull out;
    if (plan.perSide < 1 || plan.pitch < 1 || plan.sets < 1) return out;
    SetRun set(start, plan, read, out);
    for (int s = 0; s < plan.sets; ++s) {
        long centre = 0;
        if (!out.crossings.empty()) centre = std::lround((Median(out.crossings) - start) * 1000.0);
        if (!set.run(centre)) return out;
    }
    out.found = !out.crossings.empty();
    if (out.found) out.y = Median(out.crossings);
    return out;
}

}  // namespace fit
