// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ShowFormat.h"

#include "../show/ShowFixture.h"

#include <gtest/gtest.h>

namespace {

using Export::ShowOverrides;

struct FormatCase {
    const char* mName;
    unsigned mShowSeconds; // the show's m_Duration
    ShowOverrides mOverrides;
    int32_t mWidth;
    int32_t mHeight;
    int32_t mFPS;
    uint32_t mDuration;
};

void PrintTo(const FormatCase& format, std::ostream* os)
{
    *os << format.mName;
}

class ShowFormatTest : public ::testing::TestWithParam<FormatCase> {};

// The show is 160 x 90 at 30 fps; an override wins over it, and the seconds override only ever
// shortens the video the show's length gives. The show the engine draws takes the same size and
// rate as the video, since its texts are laid out for them.
TEST_P(ShowFormatTest, OverridesReplaceTheShowsFormatForTheVideoAndTheEngineAlike)
{
    const FormatCase& format = GetParam();
    ProjectSettings show = Rendering::Testing::ShowFolder::MakeProject({"/photos/a.png"}, format.mShowSeconds);
    show.m_MP3 = u"/music/song.mp3";
    Export::ExportJob job;
    Export::ApplyShowFormat(job, show, format.mOverrides);
    EXPECT_EQ(job.mWidth, format.mWidth);
    EXPECT_EQ(job.mHeight, format.mHeight);
    EXPECT_EQ(job.mFPS, format.mFPS);
    EXPECT_EQ(job.mDuration, format.mDuration);
    EXPECT_EQ(job.mMusicPath, "/music/song.mp3");
    EXPECT_EQ(show.m_ScreenWidth, job.mWidth);
    EXPECT_EQ(show.m_ScreenHeight, job.mHeight);
    EXPECT_EQ(show.m_FPS, job.mFPS);
    EXPECT_EQ(show.m_Duration, format.mShowSeconds) << "a short video still shows the layout of the whole show";
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowFormatTest,
    ::testing::Values(FormatCase{"TheShowsOwn", 30, {}, 160, 90, 30, 30},
        FormatCase{"NeverShorterThanTheShortestShow", 5, {}, 160, 90, 30, 20},
        FormatCase{"SizeAndRate", 30, {{{640, 360}}, 12, {}, {}}, 640, 360, 12, 30},
        FormatCase{"FirstSecondsOnly", 30, {{}, {}, {}, 2}, 160, 90, 30, 2},
        FormatCase{"SecondsBeyondTheShowKeepItsLength", 30, {{}, {}, {}, 45}, 160, 90, 30, 30}),
    [](const auto& test) { return std::string(test.param.mName); });

} // namespace
