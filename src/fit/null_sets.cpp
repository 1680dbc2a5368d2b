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
    // `move`: a set that finds no crossing looks for it further off.
    bool run(long centre, bool move = true) {
        readings_.clear();
        std::vector<long> offsets;
        for (int j = plan_.perSide; j >= 1; --j) offsets.push_back(centre + j * plan_.pitch);
        for (int j = 1; j <= plan_.perSide; ++j) offsets.push_back(centre - j * plan_.pitch);
        if (!take(offsets)) return false;
        long top = centre + plan_.perSide * plan_.pitch;
        long bottom = centre - plan_.perSide * plan_.pitch;
        NullFit fit = FitNull(readings_);
        for (int w = 0; w < kMaxWidenings && fit.status == NullFitStatus::NoCrossing; ++w) {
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
        if (move && fit.status == NullFitStatus::NoCrossing) {
            // Still all on one side: the null lies further off. Single
            // readings at doubling steps beyond that end find where the
            // difference changes sign, and a new set stands there.
            const bool above = fit.side == NullSide::Above;
            const auto end = std::max_element(
                readings_.begin(), readings_.end(),
                [above](const auto& a, const auto& b) { return above ? a.y < b.y : a.y > b.y; });
            long at = above ? top : bottom;
            double last = end->diff;
            long step = static_cast<long>(plan_.perSide) * plan_.pitch;
            while (std::labs(at) < kMaxReach) {
                step *= 2;
                const long next = std::clamp(above ? at + step : at - step, -kMaxReach, kMaxReach);
                ++out_.widenings;
                const auto d = readOne(next);
                if (!d) return false;
                if ((*d > 0) != (last > 0)) {
                    // Between `at` and `next`, where a straight line crosses.
                    const double f = last / (last - *d);
                    const long centre = at + std::lround(f * static_cast<double>(next - at));
                    readings_.clear();
                    return run(centre, false);
                }
                at = next;
                last = *d;
            }
        }
        out_.fits.push_back(fit);
        if (fit.status == NullFitStatus::Crossing) out_.crossings.push_back(fit.y0);
        return true;
    }

private:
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
