// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShowFormat.h"

#include "../show/ShowFixture.h"

#include <gtest/gtest.h>

namespace {

using Export::ShowOverrides;

struct FormatCase {
    const char* mName;
    unsigned mShowSeconds; // the project's m_Duration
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

// The project is 160 x 90 at 30 fps; an override wins over it, and the seconds override only ever
// shortens the video the show's length gives.
TEST_P(ShowFormatTest, OverridesReplaceTheProjectsFormat)
{
    const FormatCase& format = GetParam();
    Rendering::Testing::ShowFolder folder;
    Export::ExportJob job;
    job.mProjectPath = folder.Save(
        Rendering::Testing::ShowFolder::MakeProject({folder.AddPhoto("a.png", 40, 30)}, format.mShowSeconds));
    Export::ReadShowFormat(job, format.mOverrides);
    EXPECT_EQ(job.mWidth, format.mWidth);
    EXPECT_EQ(job.mHeight, format.mHeight);
    EXPECT_EQ(job.mFPS, format.mFPS);
    EXPECT_EQ(job.mDuration, format.mDuration);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowFormatTest,
    ::testing::Values(FormatCase{"TheProjectsOwn", 30, {}, 160, 90, 30, 30},
        FormatCase{"NeverShorterThanTheShortestShow", 5, {}, 160, 90, 30, 20},
        FormatCase{"SizeAndRate", 30, {{{640, 360}}, 12, {}, {}}, 640, 360, 12, 30},
        FormatCase{"FirstSecondsOnly", 30, {{}, {}, {}, 2}, 160, 90, 30, 2},
        FormatCase{"SecondsBeyondTheShowKeepItsLength", 30, {{}, {}, {}, 45}, 160, 90, 30, 30}),
    [](const auto& test) { return std::string(test.param.mName); });

} // namespace
