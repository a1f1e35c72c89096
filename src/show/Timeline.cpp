// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/Timeline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Rendering {

namespace {
// Lead-in subtracted from every show length before the end credits, whatever their count.
constexpr float SecondsBeforeCredits = 1.0f;
constexpr float SecondsPerCredit = 3.0f;
// Credit counts above this are not timed at all: only the lead-in is subtracted.
constexpr std::size_t MaxTimedCredits = 3;
constexpr float ClosingSeconds = 5.0f;
constexpr unsigned SecondsPerSlot = 5;

constexpr std::array<SlotMotion, 3> PortraitPattern = {{
    {true, MotionStyle::Side},
    {false, MotionStyle::Side},
    {false, MotionStyle::Drop},
}};
constexpr std::array<SlotMotion, 5> LandscapePattern = {{
    {false, MotionStyle::Drop},
    {true, MotionStyle::Corner},
    {false, MotionStyle::Corner},
    {true, MotionStyle::Side},
    {false, MotionStyle::Side},
}};
} // namespace

// Clamps the duration first, so 5 s becomes 20 s. Example: 60 s with 2 credits gives 60 - 1 - 2 ×
// 3 = 53; with 4 credits it gives 60 - 1 = 59.
float ComputeShowLength(unsigned duration, std::size_t endCreditCount)
{
    const auto d = static_cast<float>(std::clamp(duration, MinShowDuration, MaxShowDuration));
    if (endCreditCount >= 1 && endCreditCount <= MaxTimedCredits) {
        return d - SecondsBeforeCredits - SecondsPerCredit * static_cast<float>(endCreditCount);
    }
    return d - SecondsBeforeCredits;
}

TimelineLayout ComputeTimelineLayout(float showLength)
{
    // Shows shorter than the closing seconds leave nothing: slotCount is 0 and gap keeps its
    // default of 1.
    const float available = std::max(showLength - ClosingSeconds, 0.0f);
    // Truncates to whole seconds. Example: 53.7 gives 48.7, then 48, so timelineEnd is 48 and
    // slotCount is 9.
    const auto g = static_cast<unsigned>(available);
    TimelineLayout layout;
    layout.timelineEnd = static_cast<float>(g);
    layout.slotCount = g / SecondsPerSlot;
    if (layout.slotCount > 0) {
        // Spreads the leftover seconds evenly over the slots on top of a one-second pause.
        // Example: 48 % 5 = 3, so the gap is 3 / 9 + 1 ≈ 1.33.
        layout.gap = static_cast<float>(g % SecondsPerSlot) / static_cast<float>(layout.slotCount) + 1.0f;
    }
    return layout;
}

SlotMotion MotionFor(int photoIndex, bool portrait)
{
    // Negative indices count as 0. Example: index 7 gives portrait entry 7 % 3 = 1 (Side) and
    // landscape entry 7 % 5 = 2 (Corner).
    const auto v = static_cast<std::size_t>(std::max(photoIndex, 0));
    return portrait ? PortraitPattern[v % PortraitPattern.size()] : LandscapePattern[v % LandscapePattern.size()];
}

std::optional<std::size_t> FindTimelineEntry(const std::vector<TimelineEntry>& entries, float t)
{
    const auto covers = [t](const TimelineEntry& e) { return e.startTime <= t && t <= e.endTime; };
    // Gives the first entry starting at or after t. That entry covers t only if it starts exactly
    // at t, so a shared boundary (entries 0–5 and 5–10, t = 5) resolves to the later entry.
    const auto first = std::lower_bound(entries.begin(), entries.end(), t,
        [](const TimelineEntry& e, float time) { return e.startTime < time; });
    if (first != entries.end() && covers(*first)) {
        return static_cast<std::size_t>(first - entries.begin());
    }
    // Otherwise only the entry just before is checked. A gap between entries yields nullopt.
    if (first != entries.begin() && covers(*std::prev(first))) {
        return static_cast<std::size_t>(std::prev(first) - entries.begin());
    }
    return std::nullopt;
}

void SnapSlotsToBeats(std::vector<TimelineEntry>& entries, std::span<const double> beats, float latestStart,
    const std::function<bool(const TimelineEntry&)>& keep)
{
    // Minus infinity leaves the first entry unconstrained by any predecessor.
    float previousEnd = -std::numeric_limits<float>::infinity();
    for (TimelineEntry& entry : entries) {
        const double holdStart = double{entry.startTime} + entry.enterTime;
        std::optional<float> shift;
        // Only beats within ±MaxBeatShift of the hold start are tried, and none at all when keep
        // is true. A strict < in the test lets the earlier beat win a tie. Example: hold start 11
        // with beats 10.7 and 11.3 shifts the entry by -0.3.
        for (auto beat = std::lower_bound(beats.begin(), beats.end(), holdStart - MaxBeatShift);
             !keep(entry) && beat != beats.end() && *beat <= holdStart + MaxBeatShift; ++beat) {
            const auto candidate = static_cast<float>(*beat - holdStart);
            const float start = entry.startTime + candidate;
            if (start >= previousEnd && start < latestStart && (!shift || std::abs(candidate) < std::abs(*shift))) {
                shift = candidate;
            }
        }
        // This push also applies to kept entries and does not check latestStart.
        if (!shift && entry.startTime < previousEnd) {
            // The slot before moved into this one's time; keeping the order matters more than the beat.
            shift = previousEnd - entry.startTime;
        }
        if (shift) {
            entry.startTime += *shift;
            entry.endTime += *shift;
        }
        // Uses the moved end, so one shift can cascade into later entries.
        previousEnd = entry.endTime;
    }
}

} // namespace Rendering
