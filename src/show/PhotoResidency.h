// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

namespace Rendering {

// When a picture is on screen: from start to end inclusive, seconds on the show's time axis.
struct ShowInterval {
    float start = 0.0f;
    float end = std::numeric_limits<float>::infinity(); // infinite: until the show ends
    std::size_t picture = 0;                            // the picture's number with its loader
};

// Which pictures must be in memory at a show time: those on screen then (due) and those whose turn
// comes within the look-ahead (wanted). Everything else may be let go. Built once per show and asked
// every frame, so the answers go into the caller's vectors and reuse their room.
class ResidencyPlan {
public:
    ResidencyPlan() = default;
    ResidencyPlan(std::vector<ShowInterval> intervals, float lookAhead);

    // Pictures on screen at t, each once, soonest first.
    void Due(float t, std::vector<std::size_t>& pictures);
    // Pictures on screen at some time in [t, t + lookAhead], each once, soonest first.
    void Wanted(float t, std::vector<std::size_t>& pictures);
    float LookAhead() const { return mLookAhead; }

private:
    void Overlapping(float from, float to, std::vector<std::size_t>& pictures);

    std::vector<ShowInterval> mIntervals; // finite ones, by start time
    std::vector<ShowInterval> mEndless;   // those that last until the show ends
    float mLongest = 0.0f;                // longest finite interval
    float mLookAhead = 0.0f;
    std::vector<const ShowInterval*> mFound; // scratch of Overlapping
    std::vector<char> mSeen;                 // scratch of Overlapping, one flag per picture
};

} // namespace Rendering
