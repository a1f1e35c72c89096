// SPDX-License-Identifier: GPL-3.0-or-later
#include "transitions/ColorVerticalSwipePhoto.h"
#include "transitions/TintColors.h"
#include "transitions/TintPhoto.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace Rendering {
namespace {

// The four colours are stored as hue in degrees, then saturation and value in 0..1, with a fourth
// component of 0 until SetOpacity writes it.
TEST(TintColorsTest, ColoursAreStoredAsHsv)
{
    const CColorBufferPerObject colours = CColorBufferPerObject::TintColors();
    const std::array<std::array<float, 4>, 4> expected{{{344.8624f, 0.9603524f, 0.8901961f, 0.0f},
        {55.80786f, 0.991342f, 0.90588236f, 0.0f}, {172.54903f, 0.91071427f, 0.65882355f, 0.0f},
        {212.95775f, 0.91810346f, 0.9098039f, 0.0f}}};
    const std::array<std::array<float, 4>, 4> got{colours.s_color1, colours.s_color2, colours.s_color3, colours.s_color4};
    for (std::size_t i = 0; i < 4; ++i) {
        for (std::size_t c = 0; c < 4; ++c) {
            EXPECT_NEAR(got[i][c], expected[i][c], 1e-3f) << i << "/" << c;
        }
    }
    // Grey has hue and saturation 0, so only the value 90/255 carries it.
    EXPECT_EQ(RgbToHsv(90, 90, 90), (std::array<float, 4>{0.0f, 0.0f, 90 / 255.0f, 0.0f}));
    CColorBufferPerObject withOpacity = colours;
    // SetOpacity writes only the fourth component: the hue of s_color4 must stay as it was.
    withOpacity.SetOpacity(0.7f);
    EXPECT_FLOAT_EQ(withOpacity.s_color4[3], 0.7f);
    EXPECT_FLOAT_EQ(withOpacity.s_color4[0], colours.s_color4[0]);
}

// The tint shaders take each colour at value 1 and scale it by a pixel's lightness: that must be the
// colour at that lightness, bit for bit, in every hue sector and for grey.
TEST(TintColorsTest, ShaderTintsScaleToTheColourAtAnyLightness)
{
    CColorBufferPerObject colours = CColorBufferPerObject::TintColors();
    colours.SetOpacity(0.7f);
    // The hues include the sector edges 0 and 360, and saturation 0 gives the grey case.
    for (const float hue : {0.0f, 55.8f, 90.0f, 172.5f, 212.9f, 250.0f, 344.8f, 360.0f}) {
        for (const float saturation : {0.0f, 0.5f, 0.96f}) {
            colours.s_color2 = {hue, saturation, 0.9f, 0.7f};
            const std::array<float, 4> tint = ShaderTints(colours).s_tint2;
            // The opacity set above is carried through into the tint's fourth component unchanged.
            EXPECT_EQ(tint[3], 0.7f);
            for (const float lightness : {0.0f, 0.1f, 0.37f, 0.5f, 0.83f, 1.0f}) {
                const std::array<float, 3> expected = HsvToRgb(hue, saturation, lightness);
                for (std::size_t c = 0; c < 3; ++c) {
                    // EXPECT_EQ rather than a tolerance: scaling the tint by the lightness must
                    // give exactly the float that HsvToRgb gives.
                    EXPECT_EQ(lightness * tint[c], expected[c])
                        << hue << "/" << saturation << "/" << c << " at " << lightness;
                }
            }
        }
    }
    EXPECT_EQ(HsvToRgb(120.0f, 0.0f, 0.4f), (std::array<float, 3>{0.4f, 0.4f, 0.4f}));
    // Hue 360 wraps onto hue 0.
    EXPECT_EQ(HsvToRgb(360.0f, 1.0f, 1.0f), HsvToRgb(0.0f, 1.0f, 1.0f));
}

// The time since the slot started, with the expected sweep progress (ani) and wipe-off progress
// (swipe).
struct SwipeCase
{
    float elapsed;
    float ani, swipe;
};

class SwipeHoldTest : public testing::TestWithParam<SwipeCase> {};

// The show's timing for the swipe: enter 1, hold 2, rest 1.
TEST_P(SwipeHoldTest, SweepsFillTheFirstHalfOfTheHoldAndTheWipeOffTheSecond)
{
    const auto& c = GetParam();
    const SwipeProgress progress = HoldSwipeProgress(c.elapsed, {1.0f, 2.0f, 1.0f});
    EXPECT_NEAR(progress.ani, c.ani, 1e-5f);
    EXPECT_NEAR(progress.swipe, c.swipe, 1e-5f);
}

// With enter 1 and hold 2, ani runs 0→1 over seconds 1–2 and swipe runs 0→1 over seconds 2–3. Both
// stay at 1 afterwards, as 3.7 in the rest time shows.
INSTANTIATE_TEST_SUITE_P(Elapsed, SwipeHoldTest,
    testing::Values(SwipeCase{1.0f, 0.0f, 0.0f}, SwipeCase{1.5f, 0.5f, 0.0f}, SwipeCase{2.0f, 1.0f, 0.0f},
        SwipeCase{2.5f, 1.0f, 0.5f}, SwipeCase{3.0f, 1.0f, 1.0f}, SwipeCase{3.7f, 1.0f, 1.0f}));

// The show's 2 s hold: the effect runs over the hold and rests at exactly 1 through the rest time.
TEST(HoldProgressTest, RunsOverTheHoldAndStaysAtOneThroughTheRest)
{
    const PhaseTimes show{1.0f, 2.0f, 1.0f};
    for (const auto& [elapsed, progress] : std::vector<std::pair<float, float>>{
             {1.0f, 0.0f}, {1.5f, 0.25f}, {2.9f, 0.95f}, {3.0f, 1.0f}, {3.5f, 1.0f}, {4.0f, 1.0f}}) {
        // The expected values are (elapsed − enter) / hold, capped at 1: 1.5 gives 0.25 and 2.9
        // gives 0.95.
        EXPECT_FLOAT_EQ(HoldProgress(elapsed, show), progress) << elapsed;
    }
}

TEST(TintHoldTest, WipeOffRampsOverTheFirstThirtyPercentOfTheRest)
{
    const PhaseTimes show{1.0f, 1.0f, 1.0f};
    struct Case
    {
        float elapsed, swipe;
    };
    // The rest starts at 2 and lasts 1 s, so the ramp covers 0.3 s. 2.15 is half-way through it
    // and gives 0.5, 2.3 gives 1, and the hold before 2 gives 0.
    for (const Case c : {Case{1.5f, 0.0f}, Case{2.0f, 0.0f}, Case{2.15f, 0.5f}, Case{2.3f, 1.0f}, Case{2.9f, 1.0f}}) {
        EXPECT_NEAR(HoldTintSwipe(c.elapsed, show), c.swipe, 1e-5f) << c.elapsed;
    }
}

}  // namespace
}  // namespace Rendering
