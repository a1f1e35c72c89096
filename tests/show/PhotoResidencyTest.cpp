// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/PhotoResidency.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace Rendering::Testing {
namespace {

constexpr float Endless = std::numeric_limits<float>::infinity();

// Photo 0 in the first slot, photo 1 in the second slot and again in a collage, photo 2 in the last
// slot, which stays on screen until the show ends; photos are decoded three seconds ahead.
ResidencyPlan Show()
{
    return ResidencyPlan({{1.0f, 5.0f, 0}, {6.0f, 10.0f, 1}, {11.0f, Endless, 2}, {20.0f, 24.0f, 1}}, 3.0f);
}

std::vector<std::size_t> Due(ResidencyPlan& plan, float t)
{
    std::vector<std::size_t> pictures;
    plan.Due(t, pictures);
    return pictures;
}

std::vector<std::size_t> Wanted(ResidencyPlan& plan, float t)
{
    std::vector<std::size_t> pictures;
    plan.Wanted(t, pictures);
    return pictures;
}

std::vector<std::size_t> Sorted(std::vector<std::size_t> pictures)
{
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

struct Moment {
    float t;
    std::vector<std::size_t> due;
    std::vector<std::size_t> wanted;
};

// The clock as a preview drives it: playing forward, a seek back into the first slot, a seek
// forward past the collage, and far beyond the timeline's end.
TEST(ResidencyPlan, KeepsWhatIsOnScreenOrComingAndNothingElse)
{
    const std::vector<Moment> moments = {
        {0.0f, {}, {0}},            // the first slot is decoded before it starts
        {1.0f, {0}, {0}},           // drawn from its very start
        {4.0f, {0}, {0, 1}},        // the next slot's photo comes in three seconds ahead
        {5.0f, {0}, {0, 1}},        // still drawn at its end
        {5.5f, {}, {1}},            // then let go
        {12.0f, {2}, {2}},          // photo 1 is let go between its slot and its collage
        {18.0f, {2}, {2, 1}},       // and comes back for the collage
        {22.0f, {2, 1}, {2, 1}},    // a photo in a slot and a collage at once is one picture
        {4.0f, {0}, {0, 1}},        // a seek back brings the first photo back
        {30.0f, {2}, {2}},          // a seek forward past the collage
        {5000.0f, {2}, {2}},        // the last slot's photo stays until the show ends
    };
    ResidencyPlan plan = Show();
    for (const Moment& moment : moments) {
        EXPECT_EQ(Sorted(Due(plan, moment.t)), Sorted(moment.due)) << "t = " << moment.t;
        EXPECT_EQ(Wanted(plan, moment.t), moment.wanted) << "t = " << moment.t;
    }
}

// A frame looks only at the intervals near its time; a long one that began long before must not be
// missed, nor an interval that ends exactly at the frame's time.
TEST(ResidencyPlan, FindsLongAndTouchingIntervals)
{
    std::vector<ShowInterval> intervals = {{0.0f, 100.0f, 7}};
    for (int slot = 0; slot < 400; ++slot) {
        intervals.push_back({slot * 0.25f, slot * 0.25f + 0.25f, static_cast<std::size_t>(slot % 5)});
    }
    ResidencyPlan plan(intervals, 0.0f);
    EXPECT_EQ(Sorted(Due(plan, 99.9f)), (std::vector<std::size_t>{4, 7}));
    EXPECT_EQ(Sorted(Due(plan, 100.0f)), (std::vector<std::size_t>{4, 7}));
    EXPECT_TRUE(Due(plan, 100.5f).empty());
    ResidencyPlan empty;
    EXPECT_TRUE(Wanted(empty, 1.0f).empty());
}

} // namespace
} // namespace Rendering::Testing
