#include "show/PhotoResidency.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace Rendering {

ResidencyPlan::ResidencyPlan(std::vector<ShowInterval> intervals, float lookAhead) : mLookAhead(lookAhead)
{
    for (const auto& interval : intervals) {
        if (std::isinf(interval.end)) {
            mEndless.push_back(interval);
        } else {
            mIntervals.push_back(interval);
            mLongest = std::max(mLongest, interval.end - interval.start);
        }
    }
    const auto byStart = [](const ShowInterval& a, const ShowInterval& b) { return a.start < b.start; };
    std::stable_sort(mIntervals.begin(), mIntervals.end(), byStart);
    std::stable_sort(mEndless.begin(), mEndless.end(), byStart);
}

std::vector<std::size_t> ResidencyPlan::Due(float t) const
{
    return Overlapping(t, t);
}

std::vector<std::size_t> ResidencyPlan::Wanted(float t) const
{
    return Overlapping(t, t + mLookAhead);
}

// Only intervals starting after from - mLongest can still run at from, so a frame looks at a few
// intervals however long the show is.
std::vector<std::size_t> ResidencyPlan::Overlapping(float from, float to) const
{
    std::vector<const ShowInterval*> found;
    const auto startsAfter = [](float time, const ShowInterval& interval) { return time < interval.start; };
    const auto last = std::upper_bound(mIntervals.begin(), mIntervals.end(), to, startsAfter);
    // A second of slack keeps rounding in from - mLongest from leaving out an interval ending at from.
    const auto first = std::upper_bound(mIntervals.begin(), last, from - mLongest - 1.0f, startsAfter);
    for (auto interval = first; interval != last; ++interval) {
        if (interval->end >= from) {
            found.push_back(&*interval);
        }
    }
    for (const auto& interval : mEndless) {
        if (interval.start <= to) {
            found.push_back(&interval);
        }
    }
    std::stable_sort(found.begin(), found.end(),
        [](const ShowInterval* a, const ShowInterval* b) { return a->start < b->start; });
    std::vector<std::size_t> pictures;
    std::unordered_set<std::size_t> seen;
    for (const ShowInterval* interval : found) {
        if (seen.insert(interval->picture).second) {
            pictures.push_back(interval->picture);
        }
    }
    return pictures;
}

} // namespace Rendering
