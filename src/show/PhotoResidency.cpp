// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/PhotoResidency.h"

#include <algorithm>
#include <cmath>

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
        mSeen.resize(std::max(mSeen.size(), interval.picture + 1), 0);
    }
    const auto byStart = [](const ShowInterval& a, const ShowInterval& b) { return a.start < b.start; };
    std::stable_sort(mIntervals.begin(), mIntervals.end(), byStart);
    std::stable_sort(mEndless.begin(), mEndless.end(), byStart);
}

void ResidencyPlan::Due(float t, std::vector<std::size_t>& pictures)
{
    Overlapping(t, t, pictures);
}

void ResidencyPlan::Wanted(float t, std::vector<std::size_t>& pictures)
{
    Overlapping(t, t + mLookAhead, pictures);
}

// Only intervals starting after from - mLongest can still run at from, so a frame looks at a few
// intervals however long the show is.
void ResidencyPlan::Overlapping(float from, float to, std::vector<std::size_t>& pictures)
{
    mFound.clear();
    const auto startsAfter = [](float time, const ShowInterval& interval) { return time < interval.start; };
    const auto last = std::upper_bound(mIntervals.begin(), mIntervals.end(), to, startsAfter);
    // A second of slack keeps rounding in from - mLongest from leaving out an interval ending at from.
    const auto first = std::upper_bound(mIntervals.begin(), last, from - mLongest - 1.0f, startsAfter);
    for (auto interval = first; interval != last; ++interval) {
        if (interval->end >= from) {
            mFound.push_back(&*interval);
        }
    }
    for (const auto& interval : mEndless) {
        if (interval.start <= to) {
            mFound.push_back(&interval);
        }
    }
    std::stable_sort(mFound.begin(), mFound.end(),
        [](const ShowInterval* a, const ShowInterval* b) { return a->start < b->start; });
    pictures.clear();
    for (const ShowInterval* interval : mFound) {
        if (mSeen[interval->picture] == 0) {
            mSeen[interval->picture] = 1;
            pictures.push_back(interval->picture);
        }
    }
    for (const std::size_t picture : pictures) {
        mSeen[picture] = 0;
    }
}

} // namespace Rendering
