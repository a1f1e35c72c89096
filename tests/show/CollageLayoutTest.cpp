// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/CollageLayout.h"
#include "show/CollagePreparation.h"

#include "ShowFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <numbers>

namespace Rendering::Testing {
namespace {

// A key frame list, a time e and the summed change expected at that time.
struct AccumulateCase {
    const char* name;
    std::vector<KeyFrame> list;
    float e;
    Library::Float3 expected;
};

class AccumulateTest : public testing::TestWithParam<AccumulateCase> {};

TEST_P(AccumulateTest, SumsTheChangesThatHaveHappened)
{
    const auto& c = GetParam();
    const auto total = AccumulateKeyFrames(c.list, c.e);
    EXPECT_FLOAT_EQ(total.x, c.expected.x);
    EXPECT_FLOAT_EQ(total.y, c.expected.y);
    EXPECT_FLOAT_EQ(total.z, c.expected.z);
}

// Judging by the cases, keys run one after another: (1, 0, 0) over 2 seconds, then (0, 2, 4) over
// 1 second, complete at 3. At 2.5 the first is done and the second half done, giving (1, 1, 2).
const std::vector<KeyFrame> TwoMoves = {{1, 0, 0, 2}, {0, 2, 4, 1}};

// A key with zero duration applies whole once reached, as at time 0. One that follows a 2 second
// move is not yet reached at time 1.
INSTANTIATE_TEST_SUITE_P(Lists, AccumulateTest,
    testing::Values(AccumulateCase{"EmptyList", {}, 5, {0, 0, 0}},
        AccumulateCase{"HalfWayThroughTheFirst", TwoMoves, 1, {0.5f, 0, 0}},
        AccumulateCase{"IntoTheSecond", TwoMoves, 2.5f, {1, 1, 2}},
        AccumulateCase{"ExactlyAtTheSum", TwoMoves, 3, {1, 2, 4}},
        AccumulateCase{"PastTheEndStaysComplete", TwoMoves, 30, {1, 2, 4}},
        AccumulateCase{"InstantFirstKeyAtZero", {{3, 0, -1, 0}, {1, 0, 0, 2}}, 0, {3, 0, -1}},
        AccumulateCase{"InstantKeyAfterAMove", {{1, 0, 0, 2}, {0, 5, 0, 0}}, 1, {0.5f, 0, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

// The photo's centre after the whole chain: its own scale and turn do not move the centre; the
// first move places it 0.66 nearer the camera; the second turn swings it about the scene origin.
TEST(CollageWorld, MovesTheCentreAlongTheChain)
{
    BlurPhotoAniInfo entry;
    entry.scale = 0.5f;
    entry.rotate = {{0, 0, 1.0f, 0}};
    entry.translate = {{0.2f, 0, 0, 0}};
    entry.translate_after = {{0, 0, 1.0f, 2}};
    entry.rotate_after = {{0, std::numbers::pi_v<float> / 2, 0, 0}};
    entry.translate_back = {{0, 0.3f, 0, 0}};
    // Keys whose last field is 0 take effect at once, so at e = 1 only the 2 second move along z
    // is half done (0.5 of 1.0), before the instant quarter turn and the instant 0.3 rise in y.
    const auto centre = Library::TransformCoord({0, 0, 0}, CollageWorld(entry, 1.0f));
    // Before the second turn it lies at (0.2, 0, 0.5 + 0.66); a quarter turn about y takes (x, y, z)
    // to (z, y, -x).
    EXPECT_NEAR(centre.x, 1.16f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.3f, 1e-5f);
    EXPECT_NEAR(centre.z, -0.2f, 1e-5f);
    // The corner of a unit quad shows the scale.
    BlurPhotoAniInfo still;
    still.scale = 0.5f;
    // With no keys at all the unit corner comes out at 0.5 in x from the scale, and at the same
    // 0.66 depth the centre gets.
    const auto corner = Library::TransformCoord({1, 0, 0}, CollageWorld(still, 0.0f));
    EXPECT_NEAR(corner.x, 0.5f, 1e-6f);
    EXPECT_NEAR(corner.z, 0.66f, 1e-6f);
}

TEST(CollageTiming, ScalingStretchesEveryTimeOnceAndShrinksTheScale)
{
    BlurPhotoAniInfo entry;
    entry.delay = 2.4f;
    entry.disappear = 2.0f;
    entry.rotate = {{1, 0, 0, 0.6f}};
    entry.translate_back = {{0, 0, 1, 1.2f}};
    // Every time grows by the factor 1.5: delay 2.4 to 3.6, disappear 2 to 3, key times 0.6 to 0.9
    // and 1.2 to 1.8.
    ScaleCollageEntry(entry, 1.5f);
    EXPECT_FLOAT_EQ(entry.delay, 3.6f);
    EXPECT_FLOAT_EQ(entry.disappear, 3.0f);
    EXPECT_FLOAT_EQ(entry.rotate[0].t, 0.9f);
    EXPECT_FLOAT_EQ(entry.translate_back[0].t, 1.8f);
    // The scale is expected to end at 0.76.
    EXPECT_FLOAT_EQ(entry.scale, 0.76f);
}

TEST(CollageTiming, DrawnFromTheStartToTheDisappearanceBothIncluded)
{
    const float start = 23.0f;
    const float disappear = 3.0f;
    const std::vector<std::pair<float, bool>> cases = {
        {22.99f, false}, {23.0f, true}, {24.5f, true}, {26.0f, true}, {26.0f + 1.0f / 30.0f, false}};
    for (const auto& [t, shown] : cases) {
        EXPECT_EQ(CollagePhotoShownAt(start, disappear, t), shown) << t;
    }
}

TEST(CollageOrder, EntriesCycleThroughThePhotosUnlessEachPhotoGetsOne)
{
    using Order = std::vector<std::size_t>;
    // Arguments are the number of entries, the number of photos and whether each photo gets one
    // entry. Eight entries over three photos wrap around, while with the flag set the count is the
    // smaller of the two, and a zero in either gives nothing.
    EXPECT_EQ(CollagePhotoOrder(8, 3, false), (Order{0, 1, 2, 0, 1, 2, 0, 1}));
    EXPECT_EQ(CollagePhotoOrder(3, 2, true), (Order{0, 1}));
    EXPECT_EQ(CollagePhotoOrder(3, 5, true), (Order{0, 1, 2}));
    EXPECT_EQ(CollagePhotoOrder(8, 20, false), (Order{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(CollagePhotoOrder(8, 0, false).empty());
    EXPECT_TRUE(CollagePhotoOrder(0, 3, false).empty());
}

// The quad keeps the framed photo's proportions and samples exactly the framed part of the canvas.
TEST(CollageQuad, CoversTheFramedPhoto)
{
    struct Case {
        float texRight, texBottom;
        float halfWidth, uMax, vMax;
    };
    for (const Case& c : {Case{1.0f, 0.75f, 0.8f, 1.0f, 0.75f}, Case{0.5f, 1.0f, 0.3f, 0.5f, 1.0f},
             Case{1.0f, 1.0f, 0.6f, 1.0f, 1.0f}}) {
        // The half height is 0.6 and the half width is 0.6 times texRight / texBottom: 1 / 0.75
        // gives 0.8, 0.5 / 1 gives 0.3.
        const auto quad = CollageQuad(c.texRight, c.texBottom, 0.6f, 0.0f);
        EXPECT_FLOAT_EQ(quad[0].position[0], -c.halfWidth) << c.texRight << "x" << c.texBottom;
        EXPECT_FLOAT_EQ(quad[0].position[1], 0.6f);
        EXPECT_FLOAT_EQ(quad[2].position[0], c.halfWidth);
        EXPECT_FLOAT_EQ(quad[2].position[1], -0.6f);
        // Corner 2, bottom right, samples up to (texRight, texBottom), and corner 0, top left,
        // starts at (0, 0).
        EXPECT_FLOAT_EQ(quad[2].texcoord[0], c.uMax);
        EXPECT_FLOAT_EQ(quad[2].texcoord[1], c.vMax);
        EXPECT_FLOAT_EQ(quad[0].texcoord[0], 0.0f);
        EXPECT_FLOAT_EQ(quad[0].texcoord[1], 0.0f);
    }
}

// Planning only the shown photos from their headers skips what does not prepare and gives the very
// records and canvases that preparing the whole list gives.
TEST(CollagePreparation, ShownPhotosAloneGiveTheSameCanvases)
{
    ShowFolder folder;
    const auto broken = folder.Folder() / "broken.png";
    // Holds text rather than a picture, and gone.png is never written, so only a, b and c prepare.
    std::ofstream(broken) << "not a picture";
    const std::vector<std::filesystem::path> paths = {folder.AddPhoto("a.png", 64, 48, Qt::red), broken,
        folder.Folder() / "gone.png", folder.AddPhoto("b.png", 30, 60, Qt::blue), folder.AddPhoto("c.png", 2100, 1500)};
    PhotoCanvasMaker all;
    all.photoPaths = paths;
    all.prepare();
    ASSERT_EQ(all.results.size(), 3u);

    // Planning reads headers only, so bitmaps stay null, yet extents and canvases made later from
    // the paths match full preparation.
    const auto planned = PlanCollagePhotos(paths, 8);
    ASSERT_EQ(planned.size(), 3u);
    for (std::size_t i = 0; i < planned.size(); ++i) {
        EXPECT_EQ(planned[i].path, all.results[i].path);
        EXPECT_TRUE(planned[i].bitmap.isNull());
        EXPECT_EQ(planned[i].texRight, all.results[i].texRight) << i;
        EXPECT_EQ(planned[i].texBottom, all.results[i].texBottom) << i;
        EXPECT_EQ(PrepareCollageCanvas(planned[i].path), all.results[i].bitmap) << i;
    }
    // The second argument caps the count: 2 keeps two of the three preparable photos and 0 keeps
    // none.
    EXPECT_EQ(PlanCollagePhotos(paths, 2).size(), 2u);
    EXPECT_TRUE(PlanCollagePhotos(paths, 0).empty());
    EXPECT_TRUE(PrepareCollageCanvas(broken).isNull());
}

} // namespace
} // namespace Rendering::Testing
