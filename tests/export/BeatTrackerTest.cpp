// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/BeatTracker.h"

#include "MediaProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace ExportTest;

// Gives each test its own empty folder under the system temp directory, named after the test, so
// tests never see each other's files.
class BeatTrackerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The running test's name keeps the folders apart, e.g.
        // .../pellora-beat-test/HearsEveryClickOfA120BpmTrackWithinAFrame.
        mFolder = std::filesystem::temp_directory_path() / "pellora-beat-test" / info->name();
        // Clearing first removes what an earlier run left when it stopped before TearDown.
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
    }
    void TearDown() override { std::filesystem::remove_all(mFolder); }

    std::filesystem::path mFolder;
};

// The largest distance from any expected beat to the nearest beat found, and back.
double WorstMiss(const std::vector<double>& found, const std::vector<double>& expected)
{
    // Distance from t to the closest beat in the list; with an empty list it stays 1e9, so an
    // empty result against a non-empty expectation fails any bound.
    auto nearest = [](const std::vector<double>& beats, double t) {
        double best = 1e9;
        for (const double beat : beats) {
            best = std::min(best, std::abs(beat - t));
        }
        return best;
    };
    // Checking both directions catches missed beats and extra beats alike: found {0, 0.5, 0.75}
    // against expected {0, 0.5} gives 0.25 from the extra 0.75. Two empty lists give 0.
    double worst = 0.0;
    for (const double t : expected) {
        worst = std::max(worst, nearest(found, t));
    }
    for (const double t : found) {
        worst = std::max(worst, nearest(expected, t));
    }
    return worst;
}

// Joins the beats with spaces so a failing check prints what was found.
std::string Listed(const std::vector<double>& beats)
{
    std::string text;
    for (const double beat : beats) {
        text += std::to_string(beat) + " ";
    }
    return text;
}

// Beats from first, one period apart, strictly before end; the 1e-9 margin keeps a sum that lands
// on end by rounding out. Grid(0, 0.5, 4.2) gives the nine beats 0.0 to 4.0, and Grid(0, 0.5, 12)
// gives 24 beats, 0 to 11.5.
std::vector<double> Grid(double first, double period, double end)
{
    std::vector<double> beats;
    for (double t = first; t < end - 1e-9; t += period) {
        beats.push_back(t);
    }
    return beats;
}

TEST(FillBeatGaps, FillsWholePeriodHolesAndCarriesTheBeatToBothEnds)
{
    // Each case gives the beats found, the track length and the list expected back. In "holes" the
    // 1.5 s gap from 1.0 to 2.5 is three periods and gains 1.5 and 2.0. In "late start and early
    // end" the list is expected from 0.0 to 4.0. The gap from 1.5 to 2.75 is 2.5 periods and is
    // expected untouched. One beat or none is expected back as it is.
    const struct {
        const char* mName;
        std::vector<double> mFound;
        double mLength;
        std::vector<double> mFilled;
    } cases[] = {
        {"steady", {0.0, 0.5, 1.0, 1.5}, 1.6, {0.0, 0.5, 1.0, 1.5}},
        {"holes", {0.0, 0.5, 1.0, 2.5, 3.0, 3.5, 4.0}, 4.2, Grid(0.0, 0.5, 4.2)},
        {"late start and early end", {1.5, 2.0, 2.5, 3.0}, 4.6, Grid(0.0, 0.5, 4.1)},
        {"a hole of no whole period stays", {0.0, 0.5, 1.0, 1.5, 2.75, 3.25}, 3.3, {0.0, 0.5, 1.0, 1.5, 2.75, 3.25}},
        {"one beat", {1.0}, 5.0, {1.0}},
        {"none", {}, 5.0, {}},
    };
    for (const auto& c : cases) {
        const std::vector<double> filled = Export::FillBeatGaps(c.mFound, c.mLength);
        // Asserting the size first stops the case before the loop indexes past the shorter list.
        ASSERT_EQ(filled.size(), c.mFilled.size()) << c.mName;
        for (std::size_t i = 0; i < filled.size(); ++i) {
            EXPECT_NEAR(filled[i], c.mFilled[i], 1e-9) << c.mName << " beat " << i;
        }
    }
}

TEST_F(BeatTrackerTest, HearsEveryClickOfA120BpmTrackWithinAFrame)
{
    const auto clicks = mFolder / "clicks.wav";
    // 12 s at 120 bpm puts a click every 0.5 s, 24 in all.
    WriteClickTrack(clicks, 12.0, 120.0);
    const std::vector<double> beats = Export::TrackBeats(clicks);
    // 1/30 s is one frame at 30 fps.
    EXPECT_LT(WorstMiss(beats, Grid(0.0, 0.5, 12.0)), 1.0 / 30) << Listed(beats);
}

TEST_F(BeatTrackerTest, ListensOnceThenReadsTheCacheUntilTheFileChanges)
{
    const auto music = mFolder / "music.wav";
    const auto cache = mFolder / "beats";
    WriteClickTrack(music, 6.0, 120.0);
    // The first call analyses the music and writes one entry into the cache folder.
    const std::vector<double> first = Export::CachedBeats(music, cache);
    ASSERT_FALSE(first.empty());
    // The folder holds just that entry at this point.
    const auto cached = *std::filesystem::directory_iterator(cache);
    // A cache entry written by hand shows that the second call reads it instead of listening again.
    std::string identity;
    // The entry's first line is kept as written, so the hand-made entry still matches the music
    // file.
    std::getline(std::ifstream(cached.path()), identity);
    std::ofstream(cached.path()) << identity << "\n1.25\n2.5\n";
    EXPECT_EQ(Export::CachedBeats(music, cache), (std::vector<double>{1.25, 2.5}));

    // Moving the music's modification time 5 s later makes the cached entry no longer match. The
    // next call must analyse again and give the first result back.
    std::filesystem::last_write_time(music, std::filesystem::last_write_time(music) + std::chrono::seconds(5));
    EXPECT_LT(WorstMiss(Export::CachedBeats(music, cache), first), 1e-6);
    // Two entries: the fresh one is written beside the old one rather than over it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache), std::filesystem::directory_iterator()), 2);
}

// The second track starts 5.2 s in, off the first one's grid, and the list comes round again at 10.4 s.
TEST_F(BeatTrackerTest, ShowBeatsFollowTheTracksAndTheirRepeats)
{
    // Each track lasts 5.2 s, so the second starts at 5.2 s, and Grid(0, 0.5, 5.1) gives its beats
    // 0.0 to 5.0.
    const auto first = mFolder / "first.wav";
    const auto second = mFolder / "second.wav";
    WriteClickTrack(first, 5.2, 120.0);
    WriteClickTrack(second, 5.2, 120.0);
    const auto cache = mFolder / "beats";
    std::vector<double> expected;
    for (const double start : {0.0, 5.2}) {
        for (const double t : Grid(0.0, 0.5, 5.1)) {
            expected.push_back(start + t);
        }
    }
    // Without repeating, the 20 s show gets beats only for the 10.4 s of music.
    const std::vector<double> once = Export::ShowBeats({first, second}, false, 20.0, cache);
    EXPECT_LT(WorstMiss(once, expected), 1.0 / 30) << Listed(once);

    // With repeating, the first track starts again at 10.4 s and adds 10.4, 10.9, 11.4 and 11.9
    // before the 12 s end.
    for (const double t : Grid(10.4, 0.5, 12.0)) {
        expected.push_back(t);
    }
    const std::vector<double> repeated = Export::ShowBeats({first, second}, true, 12.0, cache);
    EXPECT_LT(WorstMiss(repeated, expected), 1.0 / 30) << Listed(repeated);
    // A track that cannot be read gives no beats at all, not an error.
    EXPECT_TRUE(Export::ShowBeats({mFolder / "missing.mp3"}, true, 12.0, cache).empty());
}

} // namespace
