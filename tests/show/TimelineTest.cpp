// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/Timeline.h"

#include "show/PhotoPicker.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

namespace Rendering {
namespace {

struct LayoutCase {
    unsigned duration;
    std::size_t credits;
    float showLength;
    float timelineEnd;
    unsigned slots;
    float gap;
};

class TimelineLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(TimelineLayoutTest, DividesThePhotoPartIntoSlots)
{
    const auto& c = GetParam();
    const float showLength = ComputeShowLength(c.duration, c.credits);
    EXPECT_FLOAT_EQ(showLength, c.showLength);
    const auto layout = ComputeTimelineLayout(showLength);
    EXPECT_FLOAT_EQ(layout.timelineEnd, c.timelineEnd);
    EXPECT_EQ(layout.slotCount, c.slots);
    EXPECT_FLOAT_EQ(layout.gap, c.gap);
}

// The rows fit three relations: show length is the duration (below 20 counted as 20) less one,
// less three per credit while there are at most three; the timeline ends five seconds before the
// show; and slots × (4 + gap) equals the timeline end. For example, 30 s with 2 credits gives 29 −
// 6 = 23, end 18, and 3 × (4 + 2) = 18. The clamped row gives 17278 × (5 + 4/17278) = 86394.
INSTANTIATE_TEST_SUITE_P(Durations, TimelineLayoutTest,
    testing::Values(LayoutCase{30, 0, 29, 24, 4, 2},    // the plain 30-second show
        LayoutCase{10, 0, 19, 14, 2, 3},                // short durations count as 20
        LayoutCase{0, 0, 19, 14, 2, 3},                 //
        LayoutCase{30, 2, 23, 18, 3, 2},                // two credits take three seconds each
        LayoutCase{20, 3, 10, 5, 1, 1},                 // the shortest layout still has a slot
        LayoutCase{30, 4, 29, 24, 4, 2},                // more than three credits take no time
        LayoutCase{4000000000u, 0, 86399, 86394, 17278, 1.0f + 4.0f / 17278})); // clamped

// A 3 s show would end its timeline at −2 by the five-second rule, so the end is held at 0 and no
// slot fits.
TEST(TimelineLayout, ShowShorterThanClosingHasNoSlots)
{
    const auto layout = ComputeTimelineLayout(3.0f);
    EXPECT_EQ(layout.slotCount, 0u);
    EXPECT_FLOAT_EQ(layout.timelineEnd, 0.0f);
}

TEST(MotionPattern, FollowsThePhotoIndexAndOrientation)
{
    // Each row holds the photo index, the portrait flag, the expected leftToRight and the expected
    // motion. The same index gives different motions in the two orientations, so both flags are
    // spelled out.
    const std::tuple<int, bool, bool, MotionStyle> cases[] = {
        {0, true, true, MotionStyle::Side},
        {1, true, false, MotionStyle::Side},
        {2, true, false, MotionStyle::Drop},
        {3, true, true, MotionStyle::Side},
        {0, false, false, MotionStyle::Drop},
        {1, false, true, MotionStyle::Corner},
        {2, false, false, MotionStyle::Corner},
        {3, false, true, MotionStyle::Side},
        {4, false, false, MotionStyle::Side},
        {5, false, false, MotionStyle::Drop},
    };
    for (const auto& [index, portrait, leftToRight, motion] : cases) {
        const auto m = MotionFor(index, portrait);
        EXPECT_EQ(m.leftToRight, leftToRight) << index << (portrait ? " portrait" : " landscape");
        EXPECT_EQ(m.motion, motion) << index << (portrait ? " portrait" : " landscape");
    }
}

// The slots [2, 6] and [8, 13] include both ends: 6.0 still finds slot 0 while 6.01 finds none,
// and 13.0 finds slot 1. Times before the first slot, between slots, after the last slot and on an
// empty list give nullopt.
TEST(FindTimelineEntry, BothSlotEndsCountAndGapsHaveNoEntry)
{
    std::vector<TimelineEntry> entries(2);
    entries[0].startTime = 2;
    entries[0].endTime = 6;
    entries[1].startTime = 8;
    entries[1].endTime = 13;
    const std::pair<float, std::optional<std::size_t>> cases[] = {
        {0.0f, std::nullopt}, {2.0f, 0}, {4.0f, 0}, {6.0f, 0}, {6.01f, std::nullopt},
        {8.0f, 1}, {13.0f, 1}, {13.5f, std::nullopt},
    };
    for (const auto& [t, expected] : cases) {
        EXPECT_EQ(FindTimelineEntry(entries, t), expected) << "t = " << t;
    }
    EXPECT_EQ(FindTimelineEntry({}, 1.0f), std::nullopt);
}

// A negative index stands for an empty place (nullopt). So {0, -1, -1} means photo 0 fills the
// first place and the other two are empty.
PickedPhotos Picked(std::initializer_list<int> indices)
{
    PickedPhotos picked;
    for (int i : indices) {
        picked.push_back(i < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(i)));
    }
    return picked;
}

// Slots of one second in, `hold` seconds held, two seconds out, as the show lays them.
std::vector<TimelineEntry> Slots(std::initializer_list<std::pair<float, float>> startsAndHolds)
{
    std::vector<TimelineEntry> entries;
    for (const auto& [start, hold] : startsAndHolds) {
        TimelineEntry entry;
        entry.startTime = start;
        entry.enterTime = 1.0f;
        entry.holdTime = hold;
        entry.restTime = 1.0f;
        // The slot's duration is hold + 3, so hold 2 gives a total of 5 and a slot starting at 2
        // ends at 7. Its hold starts at start + enterTime, so the start 2 puts the hold at 3.
        entry.totalTime = hold + 3.0f;
        entry.endTime = start + entry.totalTime;
        entries.push_back(entry);
    }
    return entries;
}

TEST(SnapSlotsToBeats, HoldsMoveOntoTheNearestBeatInReachAndNothingElseChanges)
{
    // A predicate that pins no slot, so every slot may move.
    const auto never = [](const TimelineEntry&) { return false; };
    const struct {
        const char* name;
        std::vector<TimelineEntry> slots;
        std::vector<double> beats;
        float latestStart;
        std::vector<float> starts;
    } cases[] = {
        // Holds start at 3, 9, 15: of 2.8 and 3.3 the nearer wins, 9.5 is in reach, 15.7 is not.
        {"nearest", Slots({{2.0f, 2.0f}, {8.0f, 2.0f}, {14.0f, 2.0f}}), {2.8, 3.3, 3.9, 9.5, 15.7}, 30.0f,
            {1.8f, 8.5f, 14.0f}},
        {"no beat in reach", Slots({{2.0f, 2.0f}}), {1.0, 4.0}, 30.0f, {2.0f}},
        // The second slot may not start before the first ends (at 7.5), the third not at 14.2 or later.
        {"order and end", Slots({{2.0f, 2.0f}, {8.0f, 2.0f}, {14.0f, 2.0f}}), {3.5, 8.45, 9.5, 15.5}, 14.2f,
            {2.5f, 8.5f, 14.0f}},
        // A slot overlapped by the moved one before it and with no beat of its own starts after it.
        {"pushed", Slots({{2.0f, 2.0f}, {7.2f, 2.0f}}), {3.5}, 30.0f, {2.5f, 7.5f}},
    };
    for (const auto& c : cases) {
        // The case is const, so the test snaps a copy and checks that copy against the untouched
        // c.slots. Each slot's duration, hold and enter time must stay as they were; only
        // startTime may shift.
        auto slots = c.slots;
        SnapSlotsToBeats(slots, c.beats, c.latestStart, never);
        ASSERT_EQ(slots.size(), c.starts.size()) << c.name;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            EXPECT_NEAR(slots[i].startTime, c.starts[i], 1e-5) << c.name << " slot " << i;
            EXPECT_NEAR(slots[i].endTime - slots[i].startTime, c.slots[i].totalTime, 1e-5) << c.name;
            EXPECT_EQ(slots[i].holdTime, c.slots[i].holdTime) << c.name;
            EXPECT_EQ(slots[i].enterTime, c.slots[i].enterTime) << c.name;
        }
    }
    // The predicate pins the slot at 2.0, so it stays even though the beat 3.5 is in reach. The
    // second slot still moves its hold from 9 onto 9.5, which gives the start 8.5.
    auto kept = Slots({{2.0f, 2.0f}, {8.0f, 2.0f}});
    SnapSlotsToBeats(kept, std::vector<double>{3.5, 9.5}, 30.0f,
        [](const TimelineEntry& entry) { return entry.startTime == 2.0f; });
    EXPECT_EQ(kept[0].startTime, 2.0f);
    EXPECT_FLOAT_EQ(kept[1].startTime, 8.5f);
}

// Single picks step through the photos whatever their sizes: 0, 1 and 2, then back to 0.
TEST(PhotoPicker, SinglePhotosWalkThroughAllPhotos)
{
    PhotoPicker picker;
    picker.Reset({{800, 600}, {600, 800}, {800, 600}});
    EXPECT_EQ(picker.Pick(1), Picked({0, -1, -1}));
    EXPECT_EQ(picker.Pick(1), Picked({1, -1, -1}));
    EXPECT_EQ(picker.Pick(1), Picked({2, -1, -1}));
    EXPECT_EQ(picker.Pick(1), Picked({0, -1, -1}));
}

// Groups are ordered by size, and {600, 800} comes before {800, 600}. Inside a group the photos
// keep their project order, here 1 and 3.
TEST(PhotoPicker, GroupsAreOrderedBySizeAndKeepProjectOrder)
{
    PhotoPicker picker;
    picker.Reset({{800, 600}, {600, 800}, {800, 600}, {600, 800}});
    ASSERT_EQ(picker.SizeGroups().size(), 2u);
    EXPECT_EQ(picker.SizeGroups().begin()->first, (PhotoSize{600, 800}));
    EXPECT_EQ(picker.SizeGroups().begin()->second, (std::vector<std::size_t>{1, 3}));
}

TEST(PhotoPicker, MultiPhotoPicksStayInsideOneSizeGroup)
{
    PhotoPicker picker;
    // group (100, 50): photos 1, 2, 4, 5; group (50, 100): photos 0 and 3
    picker.Reset({{50, 100}, {100, 50}, {100, 50}, {50, 100}, {100, 50}, {100, 50}});
    // HasGroupOf(3) holds here because the (100, 50) group has four photos, so a group of at least
    // n counts. No group reaches six.
    EXPECT_TRUE(picker.HasGroupOf(2));
    EXPECT_TRUE(picker.HasGroupOf(3));
    EXPECT_FALSE(picker.HasGroupOf(6));
    // Two groups hold two photos: the group cursor alternates, the offset is shared.
    EXPECT_EQ(picker.Pick(2), Picked({0, 3, -1}));
    EXPECT_EQ(picker.Pick(2), Picked({4, 5, -1}));
    // Only one group holds three: no group cursor step, offset 4 wraps around the group.
    EXPECT_EQ(picker.Pick(3), Picked({1, 2, 4}));
    // After the picks of 2, 2 and 3 the shared offset is 7. In the two-photo group 7 mod 2 = 1, so
    // photo 3 comes first and the pick wraps to photo 0.
    EXPECT_EQ(picker.Pick(2), Picked({3, 0, -1}));
    EXPECT_EQ(picker.Pick(6), PickedPhotos{});
}

// The counts include 0 and 7, neither of which matches any group. With no photos every count gives
// an empty pick and no group.
TEST(PhotoPicker, NoPhotosGiveEmptyPicks)
{
    PhotoPicker picker;
    picker.Reset({});
    for (int n : {1, 2, 3, 6, 0, 7}) {
        EXPECT_TRUE(picker.Pick(n).empty()) << n;
        EXPECT_FALSE(picker.HasGroupOf(n)) << n;
    }
}

} // namespace
} // namespace Rendering
