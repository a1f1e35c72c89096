// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/MusicTiming.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Export::MusicFadeGain;
using Export::PlaylistSpotAt;

// The expected gains show the fade's shape: 28.5 s into a 30 s show leaves half of the
// three-second fade, yet the gain is 0.25, not 0.5. The 6 s show at 5 s, half of its two-second
// fade, also gives 0.25. A zero-length show is silent from the start.
TEST(MusicFadeGain, FullUntilTheLastThreeSecondsThenSilentAtTheEnd)
{
    // One case: seconds into the show, the show's length, and the gain expected there.
    const struct {
        double mSeconds;
        double mShow;
        double mGain;
    } cases[] = {{0.0, 30.0, 1.0}, {27.0, 30.0, 1.0}, {28.5, 30.0, 0.25}, {30.0, 30.0, 0.0}, {31.0, 30.0, 0.0},
        // A 6-second show fades over its last 2 seconds, a third of it.
        {3.9, 6.0, 1.0}, {5.0, 6.0, 0.25}, {6.0, 6.0, 0.0}, {0.0, 0.0, 0.0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(MusicFadeGain(c.mSeconds, c.mShow), c.mGain, 1e-9) << c.mSeconds << " of " << c.mShow;
    }
    // Sweeps the fade in 0.01 s steps and requires that the gain never rises from one step to the
    // next.
    for (double t = 27.0; t < 30.0; t += 0.01) {
        EXPECT_LE(MusicFadeGain(t + 0.01, 30.0), MusicFadeGain(t, 30.0)) << t;
    }
}

TEST(PlaylistSpotAt, TracksFollowEachOtherAndRepeatStartsOver)
{
    // A 3 s track, then a 2 s track: one pass through the playlist lasts 5 s.
    const std::vector<double> tracks{3.0, 2.0};
    const struct {
        double mSeconds;
        bool mRepeat;
        bool mPlaying;
        std::size_t mTrack;
        double mOffset;
    } cases[] = {{0.0, false, true, 0, 0.0}, {2.5, false, true, 0, 2.5}, {3.0, false, true, 1, 0.0},
        {4.5, false, true, 1, 1.5}, {5.0, false, false, 0, 0.0}, {9.0, false, false, 0, 0.0},
        {5.0, true, true, 0, 0.0}, {9.0, true, true, 1, 1.0}, {12.5, true, true, 0, 2.5}, {-1.0, true, false, 0, 0.0}};
    for (const auto& c : cases) {
        const auto spot = PlaylistSpotAt(tracks, c.mRepeat, c.mSeconds);
        ASSERT_EQ(spot.has_value(), c.mPlaying) << c.mSeconds << (c.mRepeat ? " repeating" : "");
        if (spot) {
            EXPECT_EQ(spot->mTrack, c.mTrack) << c.mSeconds;
            EXPECT_NEAR(spot->mOffset, c.mOffset, 1e-9) << c.mSeconds;
        }
    }
    // A playlist of zero total length, or an empty one, never yields a spot, even when repeating.
    EXPECT_FALSE(PlaylistSpotAt(std::vector<double>{0.0}, true, 1.0));
    EXPECT_FALSE(PlaylistSpotAt({}, true, 1.0));
}

} // namespace
