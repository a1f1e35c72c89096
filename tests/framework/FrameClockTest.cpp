// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/FrameClock.h"

#include <gtest/gtest.h>

namespace
{
// A clock on a hand-moved millisecond counter, driven the way the game drives it each frame.
class ClockTest : public testing::Test
{
protected:
    // Moves the fake counter first and then runs a frame. The default of zero lets a test change
    // pause or step-once state in a frame where no time passes.
    void Frame(double elapsedMilliseconds = 0.0)
    {
        mMilliseconds += elapsedMilliseconds;
        mClock.RunFrame(mPaused, mStepOnce, mFrameTime);
    }

    // Starts at 5000 ms rather than zero. The first Frame(1000.0) reports 1.0 s, so the time axis
    // starts at the counter's value when the clock is built.
    double mMilliseconds = 5000.0;
    // The clock reads milliseconds through this lambda and reports seconds. mMilliseconds is
    // declared first, so it is set before the clock can read it.
    Library::FrameClock mClock{[this] { return mMilliseconds; }};
    Library::FrameTime mFrameTime;
    bool mPaused = false;
    bool mStepOnce = false;
};

TEST_F(ClockTest, PauseHoldsTheTimeAxisAndResumeContinuesWhereItStood)
{
    Frame(1000.0);
    EXPECT_DOUBLE_EQ(mFrameTime.sinceStart, 1.0);
    mPaused = true;
    Frame();
    Frame(2000.0);
    EXPECT_DOUBLE_EQ(mFrameTime.sinceStart, 1.0);
    EXPECT_TRUE(mFrameTime.paused);
    mPaused = false;
    Frame();
    // Time resumes from 1.0: the 2000 ms spent paused are dropped and only the 250 ms after
    // resuming count, giving 1.25.
    Frame(250.0);
    EXPECT_DOUBLE_EQ(mFrameTime.sinceStart, 1.25);
    EXPECT_DOUBLE_EQ(mFrameTime.sinceLast, 0.25);
    EXPECT_FALSE(mFrameTime.paused);
}

TEST_F(ClockTest, FixedStepGivesTheNthFrameNTimesTheStepWhateverTheRealTime)
{
    mClock.fixedStep = 1.0 / 30.0;
    for (int frame = 1; frame <= 90; ++frame) {
        // Every seventh frame pretends 900 ms passed and the rest 3 ms. With a fixed step of 1/30,
        // frame 7 still reads 7/30 ≈ 0.2333.
        Frame(frame % 7 == 0 ? 900.0 : 3.0);
        ASSERT_NEAR(mFrameTime.sinceStart, frame / 30.0, 1e-9) << "frame " << frame;
    }
}

// A fixedStep of 0.0 makes the clock follow real time, as the PausedRealTime case shows.
struct StepOnceCase
{
    const char* name;
    bool paused;
    double fixedStep;
    double expectedAdvance; // seconds the step-once frame moves the time axis
};

// Lets googletest print a failing case by its name instead of its raw bytes.
void PrintTo(const StepOnceCase& stepCase, std::ostream* out)
{
    *out << stepCase.name;
}

class StepOnceTest : public ClockTest, public testing::WithParamInterface<StepOnceCase>
{
};

// While paused, real time spent paused never reaches the time axis: a step-once frame moves it by
// one tick only, and the game stays paused.
TEST_P(StepOnceTest, StepOnceTicksOnceMore)
{
    mClock.fixedStep = GetParam().fixedStep;
    Frame(100.0);
    mPaused = GetParam().paused;
    Frame();
    Frame(2000.0);
    const double before = mFrameTime.sinceStart;
    mStepOnce = true;
    // While paused, the step frame also sees 3000 ms of real time, which must not reach the axis.
    // When running, a fixed step of 0.5 already ticks once and step-once adds one more tick, for
    // 1.0 in all.
    Frame(GetParam().paused ? 3000.0 : 0.0);
    EXPECT_NEAR(mFrameTime.sinceStart - before, GetParam().expectedAdvance, 1e-9);
    // RunFrame clears the step-once flag through its reference.
    EXPECT_FALSE(mStepOnce);
    EXPECT_EQ(mFrameTime.paused, GetParam().paused);
}

INSTANTIATE_TEST_SUITE_P(Cases, StepOnceTest,
    testing::Values(StepOnceCase{"PausedRealTime", true, 0.0, 0.0},
        StepOnceCase{"PausedFixedStep", true, 0.5, 0.5},
        StepOnceCase{"RunningFixedStepTicksTwice", false, 0.5, 1.0}),
    [](const testing::TestParamInfo<StepOnceCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(ClockTest, SeekWhilePausedLandsExactlyOnTheTargetAndResumesFromThere)
{
    Frame(4000.0);
    mPaused = true;
    Frame();
    mMilliseconds += 7000.0; // a long pause before the seek
    // Seeks to 1.5 s after 7 s of paused time; the 12 ms of the step frame do not carry it past
    // 1.5. After resuming, the 3000 ms reaching the first running frame are dropped and the next
    // 500 ms are added, giving 2.0.
    mClock.ShiftTo(1.5);
    mStepOnce = true;
    Frame(12.0);
    EXPECT_NEAR(mFrameTime.sinceStart, 1.5, 1e-9);
    mPaused = false;
    Frame(3000.0);
    Frame(500.0);
    EXPECT_NEAR(mFrameTime.sinceStart, 2.0, 1e-9);
}

TEST_F(ClockTest, RestartBeginsTheTimeAxisAgain)
{
    Frame(3000.0);
    // Restart takes the counter's current value as the new start, so 200 ms later the axis reads
    // 0.2.
    mClock.Restart();
    Frame(200.0);
    EXPECT_NEAR(mFrameTime.sinceStart, 0.2, 1e-9);
}
}
