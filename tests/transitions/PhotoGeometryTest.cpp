// SPDX-License-Identifier: GPL-3.0-or-later
#include "transitions/PhotoGeometry.h"

#include "transitions/FrameShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Rendering {
namespace {

// This is the absolute tolerance for the float comparisons below that use it.
constexpr float Tolerance = 1e-5f;

struct ExtentsCase
{
    float width, height;
    PhotoExtents expected;
};

class PhotoExtentsTest : public testing::TestWithParam<ExtentsCase> {};

// The third argument is the half-height for wide photos. The half-width follows from the aspect
// ratio, and the longer side gets texture range 1. Worked case: 4000 x 3000 gives hh 0.6, hw 0.6 *
// 4/3 = 0.8, U 1, V 3/4.
TEST_P(PhotoExtentsTest, HalfSizesAndTextureRangeFollowTheLongerSide)
{
    const auto& c = GetParam();
    const PhotoExtents e = ComputePhotoExtents(c.width, c.height, 0.6f, 0.6f);
    EXPECT_NEAR(e.hw, c.expected.hw, Tolerance);
    EXPECT_NEAR(e.hh, c.expected.hh, Tolerance);
    EXPECT_NEAR(e.U, c.expected.U, Tolerance);
    EXPECT_NEAR(e.V, c.expected.V, Tolerance);
    EXPECT_EQ(e.wide, c.expected.wide);
    const QuadRect full = FullQuad(e);
    EXPECT_FLOAT_EQ(full.x0, -e.hw);
    EXPECT_FLOAT_EQ(full.y1, e.hh);
    EXPECT_FLOAT_EQ(full.u1, e.U);
    EXPECT_FLOAT_EQ(full.vb, e.V);
}

// A square counts as wide. A zero width gives all-zero extents, so no division by a zero side
// leaks NaN into them.
INSTANTIATE_TEST_SUITE_P(Photos, PhotoExtentsTest,
    testing::Values(ExtentsCase{4000, 3000, {0.8f, 0.6f, 1.0f, 0.75f, true}},
        ExtentsCase{3000, 4000, {0.45f, 0.6f, 0.75f, 1.0f, false}},
        ExtentsCase{1000, 1000, {0.6f, 0.6f, 1.0f, 1.0f, true}},
        ExtentsCase{0, 1000, {0.0f, 0.0f, 0.0f, 0.0f, true}}));

TEST(PhotoExtentsTest, TallPhotosUseTheirOwnHalfHeight)
{
    // The fourth argument is used as the half-height only for tall photos. A 3 x 4 photo gets 0.5
    // and a 4 x 3 photo keeps 0.6.
    EXPECT_FLOAT_EQ(ComputePhotoExtents(3, 4, 0.6f, 0.5f).hh, 0.5f);
    EXPECT_FLOAT_EQ(ComputePhotoExtents(4, 3, 0.6f, 0.5f).hh, 0.6f);
}

// A photo fitted into a 0.8 x 1.4 box (half-sizes): it reaches the box's side or its top, whichever
// comes first, in its own proportions; its texture range is that of the 1.2-unit photo.
TEST(PhotoExtentsTest, FittedPhotosReachTheBoxWhereItIsTightest)
{
    // The box is 0.8 half-wide and 1.4 half-high. The 4:3 photo hits the side first (0.8 wide, 0.6
    // high), and 3:4 does too (0.8 wide, 1.067 high). Only the 1:4 photo hits the top first: 1.4
    // high, 0.35 wide.
    const PhotoExtents wide = FitPhotoExtents(4000, 3000, 0.8f, 1.4f);
    EXPECT_NEAR(wide.hw, 0.8f, Tolerance);
    EXPECT_NEAR(wide.hh, 0.6f, Tolerance);
    EXPECT_NEAR(wide.V, 0.75f, Tolerance);
    const PhotoExtents tall = FitPhotoExtents(3000, 4000, 0.8f, 1.4f);
    EXPECT_NEAR(tall.hw, 0.8f, Tolerance);
    EXPECT_NEAR(tall.hh, 0.8f * 4.0f / 3.0f, Tolerance);
    EXPECT_NEAR(tall.U, 0.75f, Tolerance);
    const PhotoExtents slim = FitPhotoExtents(1000, 4000, 0.8f, 1.4f);
    EXPECT_NEAR(slim.hh, 1.4f, Tolerance);
    EXPECT_NEAR(slim.hw, 0.35f, Tolerance);
    EXPECT_EQ(FitPhotoExtents(0, 4000, 0.8f, 1.4f).hw, 0.0f);
}

// Frames of 4:3 and wider keep the show's camera exactly; a narrower one sees as wide as a 4:3 frame.
TEST(FrameShapeTest, NarrowFramesSeeAsWideAsA4To3Frame)
{
    for (const auto& [width, height] : {std::pair{1920.0f, 1080.0f}, {1024.0f, 768.0f}, {3000.0f, 1000.0f}}) {
        EXPECT_EQ(NarrowFrameStretch(width, height), 1.0f) << width << "x" << height;
        EXPECT_EQ(ShowFieldOfViewFor(width, height), ShowFieldOfView) << width << "x" << height;
    }
    // This is the view half-width of a 4:3 frame at distance 1.34, the reference every narrower
    // frame must match.
    const float wide = ShowViewHalfSize(1024.0f, 768.0f, 1.34f)[0];
    for (const auto& [width, height] : {std::pair{1080.0f, 1920.0f}, {1080.0f, 1080.0f}, {1080.0f, 1350.0f}}) {
        const auto [halfWidth, halfHeight] = ShowViewHalfSize(width, height, 1.34f);
        EXPECT_NEAR(halfWidth, wide, 1e-4f) << width << "x" << height;
        EXPECT_NEAR(halfHeight / halfWidth, height / width, 1e-4f) << width << "x" << height;
        // The stretch is the factor by which a narrower frame's height exceeds a 4:3 frame of the
        // same width. Worked case: 1080 x 1920 gives 4 * 1920 / (3 * 1080) ≈ 2.37.
        EXPECT_NEAR(NarrowFrameStretch(width, height), 4.0f * height / (3.0f * width), 1e-6f);
    }
    // A zero-width frame gives a stretch of 1 rather than a division by zero.
    EXPECT_EQ(NarrowFrameStretch(0.0f, 100.0f), 1.0f);
}

// An empty optional means the progress function returns no value at that elapsed time.
struct PhaseCase
{
    float elapsed;
    Phase phase;
    std::optional<float> enter;
    std::optional<float> leave;
};

class PhaseTimingTest : public testing::TestWithParam<PhaseCase> {};

TEST_P(PhaseTimingTest, ShowTimingSelectsPhaseAndProgress)
{
    // Enter runs from 0 to 1 and hold ends at 3. The leave phase then runs to 4.
    const PhaseTimes show{1.0f, 1.0f, 1.0f};
    const auto& c = GetParam();
    EXPECT_EQ(SelectPhase(c.elapsed, show), c.phase);
    EXPECT_EQ(EnterProgress(c.elapsed, show).has_value(), c.enter.has_value());
    EXPECT_EQ(LeaveProgress(c.elapsed, show).has_value(), c.leave.has_value());
    if (c.enter) {
        EXPECT_NEAR(*EnterProgress(c.elapsed, show), *c.enter, Tolerance);
    }
    if (c.leave) {
        EXPECT_NEAR(*LeaveProgress(c.elapsed, show), *c.leave, Tolerance);
    }
}

// Both ends of Enter and the end of Hold are inclusive. Enter progress clamps at 0 before the
// start. Leave progress counts down, 3.25 giving 0.75 and 4 giving 0. Past 4 the phase is still
// Leave but no progress is given.
INSTANTIATE_TEST_SUITE_P(Elapsed, PhaseTimingTest,
    testing::Values(PhaseCase{-0.5f, Phase::Enter, 0.0f, std::nullopt},
        PhaseCase{0.5f, Phase::Enter, 0.5f, std::nullopt}, PhaseCase{1.0f, Phase::Enter, 1.0f, std::nullopt},
        PhaseCase{1.01f, Phase::Hold, std::nullopt, std::nullopt},
        PhaseCase{2.5f, Phase::Hold, std::nullopt, std::nullopt},
        PhaseCase{3.0f, Phase::Hold, std::nullopt, std::nullopt},
        PhaseCase{3.25f, Phase::Leave, std::nullopt, 0.75f}, PhaseCase{4.0f, Phase::Leave, std::nullopt, 0.0f},
        PhaseCase{4.01f, Phase::Leave, std::nullopt, std::nullopt}));

TEST(PhaseTimingTest, TotalTimeIsTwoEntersPlusHoldAndRest)
{
    // The total 5 is one more than the sum 4 of the three times. Per the test's name, the enter
    // time counts twice.
    EXPECT_FLOAT_EQ((PhaseTimes{1.0f, 2.0f, 1.0f}.Total()), 5.0f);
}

TEST(GlideTest, EnterArrivesFromTheSideAndLeaveGoesToTheOther)
{
    struct Case
    {
        int leftToRight;
        float enter, leave;
    };
    // At progress 0.25 the offset is 1.5, entering from the side opposite to where it leaves. At
    // progress 1 it is 0. A direction value other than 0 or 1 gives no offset.
    for (const Case c : {Case{1, -1.5f, 1.5f}, Case{0, 1.5f, -1.5f}, Case{2, 0.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(GlideEnterOffset(0.25f, c.leftToRight), c.enter) << c.leftToRight;
        EXPECT_FLOAT_EQ(GlideLeaveOffset(0.25f, c.leftToRight), c.leave) << c.leftToRight;
        EXPECT_FLOAT_EQ(GlideEnterOffset(1.0f, c.leftToRight), 0.0f);
        EXPECT_FLOAT_EQ(GlideLeaveOffset(1.0f, c.leftToRight), 0.0f);
    }
}

struct VisibleCase
{
    MotionStyle style;
    int fromLeft;
    float t;
    QuadRect expected;
};

class VisibleRectTest : public testing::TestWithParam<VisibleCase> {};

// A 4000 x 3000 photo: hw 0.8, hh 0.6, U 1, V 0.75.
TEST_P(VisibleRectTest, MatchesTheRevealFormulas)
{
    const auto& c = GetParam();
    const QuadRect r = VisibleRect(c.style, c.fromLeft, c.t, ComputePhotoExtents(4000, 3000, 0.6f, 0.6f));
    EXPECT_NEAR(r.x0, c.expected.x0, Tolerance);
    EXPECT_NEAR(r.x1, c.expected.x1, Tolerance);
    EXPECT_NEAR(r.y0, c.expected.y0, Tolerance);
    EXPECT_NEAR(r.y1, c.expected.y1, Tolerance);
    EXPECT_NEAR(r.u0, c.expected.u0, Tolerance);
    EXPECT_NEAR(r.u1, c.expected.u1, Tolerance);
    EXPECT_NEAR(r.vt, c.expected.vt, Tolerance);
    EXPECT_NEAR(r.vb, c.expected.vb, Tolerance);
}

constexpr QuadRect Full{-0.8f, 0.8f, -0.6f, 0.6f, 0.0f, 1.0f, 0.0f, 0.75f};

INSTANTIATE_TEST_SUITE_P(Styles, VisibleRectTest,
    testing::Values(VisibleCase{MotionStyle::Drop, 0, 0.0f, {-0.8f, 0.8f, 0.6f, 0.6f, 0.0f, 1.0f, 0.75f, 0.75f}},
        VisibleCase{MotionStyle::Drop, 1, 0.5f, {-0.8f, 0.8f, 0.0f, 0.6f, 0.0f, 1.0f, 0.375f, 0.75f}},
        VisibleCase{MotionStyle::Drop, 0, 1.0f, Full},
        VisibleCase{MotionStyle::Side, 0, 0.0f, {0.8f, 0.8f, -0.6f, 0.6f, 0.0f, 0.0f, 0.0f, 0.75f}},
        VisibleCase{MotionStyle::Side, 0, 0.5f, {0.0f, 0.8f, -0.6f, 0.6f, 0.0f, 0.5f, 0.0f, 0.75f}},
        VisibleCase{MotionStyle::Side, 0, 1.0f, Full},
        VisibleCase{MotionStyle::Side, 1, 0.0f, {-0.8f, -0.8f, -0.6f, 0.6f, 1.0f, 1.0f, 0.0f, 0.75f}},
        VisibleCase{MotionStyle::Side, 1, 0.5f, {-0.8f, 0.0f, -0.6f, 0.6f, 0.5f, 1.0f, 0.0f, 0.75f}},
        VisibleCase{MotionStyle::Side, 1, 1.0f, Full},
        VisibleCase{MotionStyle::Corner, 0, 0.0f, {0.8f, 0.8f, 0.6f, 0.6f, 0.0f, 0.0f, 0.75f, 0.75f}},
        VisibleCase{MotionStyle::Corner, 0, 0.5f, {0.0f, 0.8f, 0.0f, 0.6f, 0.0f, 0.5f, 0.375f, 0.75f}},
        VisibleCase{MotionStyle::Corner, 0, 1.0f, Full},
        VisibleCase{MotionStyle::Corner, 1, 0.0f, {-0.8f, -0.8f, 0.6f, 0.6f, 1.0f, 1.0f, 0.75f, 0.75f}},
        VisibleCase{MotionStyle::Corner, 1, 0.5f, {-0.8f, 0.0f, 0.0f, 0.6f, 0.5f, 1.0f, 0.375f, 0.75f}},
        VisibleCase{MotionStyle::Corner, 1, 1.0f, Full}));

TEST(QuadTest, VerticesRunLeftTopLeftBottomRightBottomRightTop)
{
    std::array<TexturedVertex, 4> quad{};
    // The rectangle fields run x0, x1, y0, y1, u0, u1, vt, vb. The top edge y1 takes vt and the
    // bottom edge y0 takes vb, and the 0.5 becomes each vertex's z with w 1.
    WriteQuad({1, 2, 3, 4, 0.1f, 0.2f, 0.3f, 0.4f}, 0.5f, quad);
    const std::array<TexturedVertex, 4> expected{{{{1, 4, 0.5f, 1}, {0.1f, 0.3f}}, {{1, 3, 0.5f, 1}, {0.1f, 0.4f}},
        {{2, 3, 0.5f, 1}, {0.2f, 0.4f}}, {{2, 4, 0.5f, 1}, {0.2f, 0.3f}}}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(quad[i].position, expected[i].position) << i;
        EXPECT_EQ(quad[i].texcoord, expected[i].texcoord) << i;
    }
    // Each quad gives two triangles sharing the diagonal from vertex 0 to 2, with indices shifted
    // by 4 per quad.
    EXPECT_EQ((QuadIndices<2>()), (std::array<std::uint16_t, 12>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
}

using Ring = std::array<TexturedVertex, RingQuadCount * 4>;

Ring MakeRing(MotionStyle style, int fromLeft, float t, const PhotoExtents& e)
{
    // The fourth argument scales with t, so at t 0 it is zero whatever FrameParams{}.k holds.
    Ring ring{};
    BuildFrameRing(style, fromLeft, t, FrameParams{}.k * t, e, FrameParams{}, ring);
    return ring;
}

TEST(FrameRingTest, SideRingAtAQuarterMatchesTheWorkedExample)
{
    const Ring ring = MakeRing(MotionStyle::Side, 0, 0.25f, ComputePhotoExtents(4000, 3000, 0.6f, 0.6f));
    // At t 0.25 the visible photo spans x 0.4..0.8. The top bar runs over that span, from the
    // photo's top edge at 0.6 up to 0.65, which is the frame's 0.05 width.
    const auto* top = &ring[4];  // quad 1, the top edge
    EXPECT_NEAR(top[0].position[0], 0.4f, Tolerance);
    EXPECT_NEAR(top[2].position[0], 0.8f, Tolerance);
    EXPECT_NEAR(top[0].position[1], 0.65f, Tolerance);
    EXPECT_NEAR(top[1].position[1], 0.6f, Tolerance);
    EXPECT_NEAR(top[0].texcoord[0], 1.0f - 0.0285f - 0.23f, Tolerance);
    EXPECT_NEAR(top[2].texcoord[0], 1.0f - 0.0285f, Tolerance);
}

// Quad k of the ring as the rectangle it spans, read back from its vertices.
QuadRect RingQuad(const Ring& ring, std::size_t k)
{
    // The quad's extents are read back from its four vertices, so the check does not depend on how
    // the ring was built.
    return RectOf(std::span(ring).subspan(4 * k).first<4>());
}

TEST(FrameRingTest, WideningMovesOnlyTheOuterAndInnerBordersAndExtendsTheTexture)
{
    const PhotoExtents e = ComputePhotoExtents(4000, 3000, 0.6f, 0.6f);
    const QuadRect hole = VisibleRect(MotionStyle::Drop, 0, 0.5f, e);
    const Ring ring = MakeRing(MotionStyle::Drop, 0, 0.5f, e);
    Ring wide = ring;
    // Bounds gives the ring's outer box: the photo's 0.8 x 0.6 half-sizes plus the 0.05 frame on
    // each side.
    const QuadRect outer = Bounds(wide);
    EXPECT_FLOAT_EQ(outer.x0, -0.85f);
    EXPECT_FLOAT_EQ(outer.y1, 0.65f);
    constexpr float d = 0.01f;
    // Each edge that lies on the outer box or on the hole's boundary moves outward from the frame
    // by d. Edges inside the ring stay put, so neighbouring quads keep meeting without gaps.
    WidenBorderEdges(wide, outer, hole, d);
    // Moves of x0, x1, y0, y1 for each quad: corners move only outwards, the bars also into the hole;
    // edges shared by two quads stay.
    const std::array<std::array<float, 4>, RingQuadCount> moves{{
        {0, d, 0, d},   // top-right corner
        {0, 0, -d, d},  // top bar
        {-d, 0, 0, d},  // top-left corner
        {-d, d, 0, 0},  // left bar
        {-d, 0, -d, 0}, // bottom-left corner
        {0, 0, -d, d},  // bottom bar
        {0, d, -d, 0},  // bottom-right corner
        {-d, d, 0, 0},  // right bar
    }};
    for (std::size_t k = 0; k < RingQuadCount; ++k) {
        const QuadRect was = RingQuad(ring, k);
        const QuadRect now = RingQuad(wide, k);
        EXPECT_NEAR(now.x0 - was.x0, moves[k][0], Tolerance) << k;
        EXPECT_NEAR(now.x1 - was.x1, moves[k][1], Tolerance) << k;
        EXPECT_NEAR(now.y0 - was.y0, moves[k][2], Tolerance) << k;
        EXPECT_NEAR(now.y1 - was.y1, moves[k][3], Tolerance) << k;
        // The texture runs on at the rate it had across the quad.
        EXPECT_NEAR((now.u1 - now.u0) / (now.x1 - now.x0), (was.u1 - was.u0) / (was.x1 - was.x0), Tolerance) << k;
        EXPECT_NEAR((now.vb - now.vt) / (now.y1 - now.y0), (was.vb - was.vt) / (was.y1 - was.y0), Tolerance) << k;
        // Extrapolating the new u0 back to the old x0 must give the old u0, so the texture is
        // continued in place, not shifted.
        EXPECT_NEAR(now.u0 + (was.x0 - now.x0) * (now.u1 - now.u0) / (now.x1 - now.x0), was.u0, Tolerance) << k;
    }
}

// The cells tile the quad without gaps or overlaps, the texture runs on across them as across the
// quad, and cells that meet share their corners bit for bit; a quad narrower than two bands keeps a
// middle cell without width.
TEST(BorderBandTest, CellsTileTheQuadAndShareTheirCorners)
{
    struct Case {
        QuadRect quad;
        float band;
        QuadRect middle;
    };
    // In the first case the band is 0.1 on a 2 x 1 quad, so the middle starts 0.1/2 * 0.8 = 0.04
    // into u and 0.1/1 * 0.6 = 0.06 into v. The second quad is only 0.1 wide, less than two bands.
    // Its middle cell collapses to the centre x 0.25, u 0.75.
    for (const Case& c : {Case{{-1.0f, 1.0f, -0.5f, 0.5f, 0.0f, 0.8f, 0.0f, 0.6f}, 0.1f,
                              {-0.9f, 0.9f, -0.4f, 0.4f, 0.04f, 0.76f, 0.06f, 0.54f}},
             Case{{0.2f, 0.3f, -0.5f, 0.5f, 0.5f, 1.0f, 0.2f, 0.7f}, 0.1f,
                 {0.25f, 0.25f, -0.4f, 0.4f, 0.75f, 0.75f, 0.25f, 0.65f}}}) {
        std::array<TexturedVertex, 4> quad{};
        WriteQuad(c.quad, 0.25f, quad);
        const auto cells = CutBorderBand(quad, c.band);
        const QuadRect middle = RectOf(std::span(cells).first<4>());
        for (const auto& [got, want] : {std::pair{middle.x0, c.middle.x0}, {middle.x1, c.middle.x1},
                 {middle.y0, c.middle.y0}, {middle.y1, c.middle.y1}, {middle.u0, c.middle.u0},
                 {middle.u1, c.middle.u1}, {middle.vt, c.middle.vt}, {middle.vb, c.middle.vb}}) {
            EXPECT_NEAR(got, want, Tolerance);
        }
        const float width = c.quad.x1 - c.quad.x0;
        const float height = c.quad.y1 - c.quad.y0;
        float area = 0.0f;
        std::map<std::pair<float, float>, int> corners;
        for (std::size_t k = 0; k < BandCellCount; ++k) {
            const QuadRect cell = RectOf(std::span(cells).subspan(4 * k).first<4>());
            area += (cell.x1 - cell.x0) * (cell.y1 - cell.y0);
            EXPECT_NEAR(cell.u0, c.quad.u0 + (cell.x0 - c.quad.x0) / width * (c.quad.u1 - c.quad.u0), Tolerance) << k;
            // Here v is measured from the bottom edge, because vb sits at y0.
            EXPECT_NEAR(cell.vb, c.quad.vb + (cell.y0 - c.quad.y0) / height * (c.quad.vt - c.quad.vb), Tolerance) << k;
            for (std::size_t i = 4 * k; i < 4 * k + 4; ++i) {
                EXPECT_EQ(cells[i].position[2], 0.25f);
                // The map keys on the exact float coordinates, so only corners equal bit for bit
                // count as shared.
                ++corners[{cells[i].position[0], cells[i].position[1]}];
            }
        }
        EXPECT_NEAR(area, width * height, Tolerance);
        // A middle cell with no width makes columns of corners coincide, so the count check below
        // does not apply to it.
        if (middle.x1 == middle.x0) {
            continue;
        }
        // A 4 x 4 grid of corners: four at the quad's corners once, eight on its sides twice, four inside.
        EXPECT_EQ(corners.size(), 16u);
        std::map<int, int> sharing;
        for (const auto& [corner, count] : corners) {
            ++sharing[count];
        }
        // These counts add up to 36 vertices, so the check holds only for nine cells in a
        // three-by-three grid.
        EXPECT_EQ(sharing, (std::map<int, int>{{1, 4}, {2, 8}, {4, 4}}));
    }
}

// The polygon holds exactly the points of the quad that the diamond shader gives the second photo,
// turned and shifted or not, whole, cut by the quad's edges or missing; it runs counter-clockwise.
TEST(DiamondRevealTest, PolygonHoldsThePointsTheShaderRevealsAndNoOthers)
{
    struct Case {
        float degrees;
        std::array<float, 2> shift;
        float halfDiagonal;
        std::size_t count;
    };
    std::array<TexturedVertex, 4> quad{};
    WriteQuad({-0.8f, 0.8f, -0.6f, 0.6f, 0.0f, 1.0f, 0.0f, 0.75f}, 0.25f, quad);
    // The diamond is centred on the middle of the texture range, 1 x 0.75.
    const std::array<float, 2> centre{0.5f, 0.375f};
    // With a half-diagonal of 0.45, only the vertical tips are cut off, since the texture is 0.375
    // half-high and 0.5 half-wide, leaving six vertices. At 0.6 all four tips are cut, leaving
    // eight. At 1.0 the diamond holds all four corners of the quad, whose L1 distance from the
    // centre is 0.875, so the polygon is the quad itself. A zero size or a shift of 2 leaves
    // nothing.
    for (const Case& c : {Case{0.0f, {}, 0.25f, 4}, Case{0.0f, {}, 0.45f, 6}, Case{30.0f, {}, 0.4f, 4},
             Case{0.0f, {}, 0.6f, 8},
             Case{120.0f, {0.35f, -0.1f}, 0.3f, 5}, Case{270.0f, {}, 1.0f, 4}, Case{0.0f, {}, 0.0f, 0},
             Case{0.0f, {2.0f, 0.0f}, 0.3f, 0}}) {
        const float a = c.degrees * 3.14159265f / 180.0f;
        // Row-major 2 x 2 rotation, applied to the offset from the centre before the shift is
        // added.
        const std::array<std::array<float, 2>, 2> turn{{{std::cos(a), -std::sin(a)}, {std::sin(a), std::cos(a)}}};
        const RevealPolygon polygon = DiamondOnQuad(quad, centre, turn, c.shift, c.halfDiagonal);
        ASSERT_EQ(polygon.count, c.count) << c.degrees << " " << c.halfDiagonal;
        float area = 0.0f;
        for (std::size_t i = 0; i < polygon.count; ++i) {
            const TexturedVertex& v = polygon.vertices[i];
            const TexturedVertex& w = polygon.vertices[(i + 1) % polygon.count];
            // This is the shoelace sum: twice the signed area, positive for a counter-clockwise
            // order with y up.
            area += v.position[0] * w.position[1] - w.position[0] * v.position[1];
            // Each vertex sits where the quad shows its texture coordinates.
            EXPECT_NEAR(v.position[0], -0.8f + 1.6f * v.texcoord[0], Tolerance);
            // The quad maps v 0 to the top y 0.6, so y falls as v grows. Positions and texture
            // coordinates must both lie on the quad's own linear map.
            EXPECT_NEAR(v.position[1], 0.6f - 1.6f * v.texcoord[1], Tolerance);
            EXPECT_EQ(v.position[2], 0.25f);
        }
        EXPECT_GE(area, 0.0f) << c.degrees;
        const auto inPolygon = [&](float x, float y) {
            for (std::size_t i = 0; i < polygon.count; ++i) {
                const auto& p = polygon.vertices[i].position;
                const auto& q = polygon.vertices[(i + 1) % polygon.count].position;
                // A negative cross product puts the point right of edge p→q. For a
                // counter-clockwise convex polygon, that means the point is outside.
                if ((q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0]) < 0.0f) {
                    return false;
                }
            }
            // An empty polygon contains no point, even though its edge loop never runs.
            return polygon.count > 0;
        };
        for (int i = 0; i <= 40; ++i) {
            for (int j = 0; j <= 30; ++j) {
                const float u = static_cast<float>(i) / 40.0f;
                const float v = 0.75f * static_cast<float>(j) / 30.0f;
                const float dx = u - centre[0];
                const float dy = v - centre[1];
                const float px = dx * turn[0][0] + dy * turn[0][1] + c.shift[0];
                const float py = dx * turn[1][0] + dy * turn[1][1] + c.shift[1];
                const float measure = std::abs(px) + std::abs(py);
                // Points within 1e-4 of the diamond's edge are skipped, because float rounding
                // could put them on either side.
                if (std::abs(measure - c.halfDiagonal) < 1e-4f) {
                    continue;
                }
                EXPECT_EQ(inPolygon(-0.8f + 1.6f * u, 0.6f - 1.6f * v), measure <= c.halfDiagonal)
                    << c.degrees << " at " << u << ", " << v;
            }
        }
    }
}

// The quads cover exactly the points of the quad where the checkerboard shader shows the second
// photo, in both directions and at the wipe's start, middle and end, and each is drawn counter-clockwise.
TEST(CheckeredRevealTest, QuadsCoverThePointsTheShaderWipesAndNoOthers)
{
    std::array<TexturedVertex, 4> quad{};
    // Reaching a little past the photo's texture range on every side, as under its frame.
    WriteQuad({-0.81f, 0.81f, -0.61f, 0.61f, -0.00625f, 1.00625f, -0.00625f, 0.75625f}, 0.25f, quad);
    constexpr float width = 1.0f;
    constexpr float height = 0.75f;
    for (const bool leftToRight : {false, true}) {
        for (const float complete : {0.0f, 0.2f, 0.5f, 0.7f, 1.0f}) {
            // The texture is cut into 8 columns and 6 rows. The quads come back as flat vertex
            // groups of four.
            const auto quads = CheckeredOnQuad(quad, width, height, 8.0f, 6.0f, complete, leftToRight);
            ASSERT_EQ(quads.size() % 4, 0u);
            for (int i = 0; i <= 64; ++i) {
                for (int j = 0; j <= 48; ++j) {
                    const float u = -0.00625f + 1.0125f * static_cast<float>(i) / 64.0f;
                    const float v = -0.00625f + 0.7625f * static_cast<float>(j) / 48.0f;
                    const float col = std::floor(u / (width / 8.0f));
                    const float row = std::floor(v / (height / 6.0f));
                    // The fractional part of (row + col) / 2 is 0.5 for odd sums and 0 for even
                    // ones. The threshold 0.45 reads that without relying on exact float equality.
                    const bool odd = std::fmod(std::abs((row + col) / 2.0f), 1.0f) > 0.45f;
                    const float fx = (u - col * width / 8.0f) / (width / 8.0f);
                    // Odd cells run half a wipe behind even ones. Worked case: left to right at
                    // complete 0.7, even cells reach 1.4 and are covered fully, while odd cells
                    // reach 0.4 and are covered on their left 40%.
                    const float reach = leftToRight ? (odd ? 2.0f * complete - 1.0f : 2.0f * complete)
                                                    : (odd ? 1.0f - 2.0f * complete : 2.0f - 2.0f * complete);
                    const float fy = (v - row * height / 6.0f) / (height / 6.0f);
                    if (std::abs(fx - reach) < 1e-3f || std::min({fx, fy, 1.0f - fx, 1.0f - fy}) < 1e-3f) {
                        continue;  // on a cell's or the wipe's edge
                    }
                    bool covered = false;
                    for (std::size_t k = 0; k < quads.size(); k += 4) {
                        const QuadRect r = RectOf(std::span(quads).subspan(k).first<4>());
                        EXPECT_LT(r.x0, r.x1);
                        EXPECT_LT(r.y0, r.y1);
                        // Coverage is judged in texture space, so each quad's texture range must
                        // match where the shader samples.
                        covered = covered || (u >= r.u0 && u <= r.u1 && v >= r.vt && v <= r.vb);
                    }
                    EXPECT_EQ(covered, fx <= reach) << leftToRight << " " << complete << " at " << u << ", " << v;
                }
            }
        }
    }
}

// The band quads cover exactly the points of the quad that the tint shader tints, with the band's
// number, in both directions of the wipe-off and at its start, middle and end.
TEST(TintBandTest, QuadsCoverThePointsTheShaderTintsWithTheirBand)
{
    std::array<TexturedVertex, 4> quad{};
    WriteQuad({-0.81f, 0.81f, -0.61f, 0.61f, -0.00625f, 1.00625f, -0.00625f, 0.75625f}, 0.25f, quad);
    for (const bool leftToRight : {false, true}) {
        for (const float swipe : {0.0f, 0.3f, 0.5f, 1.0f}) {
            const auto bands = TintBandsOnQuad(quad, 1.0f, swipe, leftToRight);
            for (int i = 0; i <= 160; ++i) {
                const float u = -0.00625f + 1.0125f * static_cast<float>(i) / 160.0f;
                // The shader's bands: [k/4, (k+1)/4), the last one with its right edge.
                std::optional<std::size_t> want;
                for (std::size_t k = 0; k < 4; ++k) {
                    const float start = 0.25f * static_cast<float>(k);
                    const float end = 0.25f * static_cast<float>(k + 1);
                    const bool inBand = start <= u && (u < end || (k == 3 && u <= 1.0f));
                    // Left to right, the untinted part grows from each band's left edge. Worked
                    // case: at swipe 0.3, band 1 [0.25, 0.5) is tinted only above u 0.325.
                    const bool tinted = leftToRight ? u > start + 0.25f * swipe : u < end - 0.25f * swipe;
                    if (inBand && tinted) {
                        want = k;
                    }
                }
                // This is where the wipe edge sits within the point's own band.
                const float wipeEdge =
                    0.25f * std::floor(u * 4.0f) + (leftToRight ? 0.25f * swipe : 0.25f - 0.25f * swipe);
                if (std::abs(u * 4.0f - std::round(u * 4.0f)) < 4e-4f || std::abs(u - wipeEdge) < 1e-4f) {
                    continue;  // on a band's or the wipe's edge
                }
                std::optional<std::size_t> got;
                for (const TintBandQuad& band : bands) {
                    const QuadRect r = RectOf(band.quad);
                    // Every band quad spans the quad's whole v range, so only u decides the band.
                    EXPECT_EQ(r.vt, -0.00625f);
                    EXPECT_EQ(r.vb, 0.75625f);
                    if (u >= r.u0 && u <= r.u1) {
                        got = band.band;
                    }
                }
                EXPECT_EQ(got, want) << leftToRight << " " << swipe << " at " << u;
            }
        }
    }
}

// What the colour swipe's shader shows at texture coordinates (u, v), step by step as it decides.
SwipeShows SwipeShaderShows(const SwipeState& s, float u, float v)
{
    constexpr float T1 = 0.33333334f;
    constexpr float T2 = 0.6666667f;
    // The sweep runs along u for a landscape photo and along v otherwise. y is the other
    // coordinate, scaled by ratio.
    const float band = s.landscape ? u : v;
    const float y = s.ratio * (s.landscape ? v : u);
    const float a = s.ani;
    SwipeShows swept = SwipeShows::First;
    // ani is cut into thirds, one per band. Within its third, a band fills with its tint along y,
    // the middle band from the far end ratio - y. Worked case: at ani 0.5 the first band is all
    // Tint1. The middle band is Tint2 where ratio - y < 0.5, which with ratio 0.75 means y > 0.25.
    // The last band still shows First.
    if (a < T1 && band < T1) {
        swept = y < a / T1 ? SwipeShows::Tint1 : SwipeShows::First;
    } else if (a >= T1 && band < T1) {
        swept = SwipeShows::Tint1;
    } else if (a < T2 && band < T2) {
        swept = s.ratio - y < (a - T1) / T1 ? SwipeShows::Tint2 : SwipeShows::First;
    } else if (a >= T2 && band < T2) {
        swept = SwipeShows::Tint2;
    } else {
        swept = y < (a - T2) / T1 ? SwipeShows::Tint3 : SwipeShows::First;
    }
    // The wipe-off removes a width of swipe times a third from each band, and the part removed
    // shows the second photo.
    const float w = T1 * s.swipe;
    bool still = false;
    for (int k = 0; k < 3; ++k) {
        const float start = T1 * static_cast<float>(k);
        const bool inBand = start <= band && band < start + T1;
        // fromLeft wipes each band from its start; otherwise it wipes from its end. A band value
        // outside [0, 1) is in no band and always shows the second photo.
        still = still || (inBand && (s.fromLeft ? start + w < band : band < start + (T1 - w)));
    }
    return still ? swept : SwipeShows::Second;
}

// The pieces cover every point of the quad once, each showing what the swipe's shader shows there:
// wide and tall photos, both wipe-off directions, sweeps and wipe-off at their start, on the way and
// at their end.
TEST(ColorSwipeTest, PiecesShowWhatTheShaderShowsAndCoverTheQuadOnce)
{
    for (const bool landscape : {true, false}) {
        std::array<TexturedVertex, 4> quad{};
        // Reaching a little past the photo's texture range on every side, as under its frame.
        const QuadRect whole = landscape
            ? QuadRect{-0.81f, 0.81f, -0.61f, 0.61f, -0.00625f, 1.00625f, -0.00625f, 0.75625f}
            : QuadRect{-0.61f, 0.61f, -0.81f, 0.81f, -0.00625f, 0.75625f, -0.00625f, 1.00625f};
        WriteQuad(whole, 0.25f, quad);
        for (const bool fromLeft : {false, true}) {
            for (const float ani : {0.0f, 0.2f, 0.5f, 0.8f, 1.0f}) {
                for (const float swipe : {0.0f, 0.4f, 1.0f}) {
                    const SwipeState state{ani, swipe, 0.75f, landscape, fromLeft};
                    const auto pieces = ColorSwipeOnQuad(quad, state);
                    for (const SwipePiece& piece : pieces) {
                        const QuadRect r = RectOf(piece.quad);
                        EXPECT_LT(r.x0, r.x1);
                        EXPECT_LT(r.y0, r.y1);
                    }
                    for (int i = 0; i <= 60; ++i) {
                        for (int j = 0; j <= 60; ++j) {
                            const float u = whole.u0 + (whole.u1 - whole.u0) * static_cast<float>(i) / 60.0f;
                            const float v = whole.vt + (whole.vb - whole.vt) * static_cast<float>(j) / 60.0f;
                            const SwipeShows want = SwipeShaderShows(state, u, v);
                            constexpr float Near = 2e-4f;
                            // Any sample whose expected result changes within 2e-4 in either axis
                            // is skipped as lying on an edge.
                            if (want != SwipeShaderShows(state, u - Near, v) ||
                                want != SwipeShaderShows(state, u + Near, v) ||
                                want != SwipeShaderShows(state, u, v - Near) ||
                                want != SwipeShaderShows(state, u, v + Near)) {
                                continue;  // on an edge between two things shown
                            }
                            std::vector<SwipeShows> got;
                            for (const SwipePiece& piece : pieces) {
                                const QuadRect r = RectOf(piece.quad);
                                // Pieces may run their texture either way, so the ranges are
                                // ordered before testing.
                                if (u >= std::min(r.u0, r.u1) && u <= std::max(r.u0, r.u1) &&
                                    v >= std::min(r.vt, r.vb) && v <= std::max(r.vt, r.vb)) {
                                    got.push_back(piece.shows);
                                }
                            }
                            // Exactly one covering piece is required: gaps and overlaps both fail.
                            EXPECT_EQ(got, std::vector<SwipeShows>{want})
                                << landscape << fromLeft << " " << ani << " " << swipe << " at " << u << ", " << v;
                        }
                    }
                }
            }
        }
    }
}

TEST(PixelSizeTest, APixelOfThePhotoPlaneIsItsShareOfTheViewedHeight)
{
    // The show camera 1.34 units in front of the photo plane sees 2 * 1.34 * tan(22.5 degrees) of it.
    const Library::Float4x4 wvp = Library::Multiply(Library::Translation(0.0f, 0.0f, 0.66f),
        Library::Multiply(Library::LookToRH({0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}),
            Library::PerspectiveFovRH(0.785398f, 16.0f / 9.0f, 0.01f, 100.0f)));
    // The camera at z 2 looks down -z at the plane moved to z 0.66, 1.34 units away. A 45-degree
    // field of view sees 2 * 1.34 * tan(22.5 degrees) ≈ 1.11 units of height, and one pixel is
    // that divided by 1080 rows.
    EXPECT_NEAR(PixelSize(wvp, 0.0f, 0.0f, 0.0f, 1920.0f, 1080.0f), 2.0f * 1.34f * 0.414214f / 1080.0f, 1e-6f);
}

TEST(FrameRingTest, AtFullRevealAllStylesShareTheRectanglesAndDifferOnlyInEdgeTexture)
{
    const PhotoExtents e = ComputePhotoExtents(3000, 4000, 0.6f, 0.6f);
    const Ring drop = MakeRing(MotionStyle::Drop, 0, 1.0f, e);
    for (const auto& [style, fromLeft] : {std::pair{MotionStyle::Side, 0}, std::pair{MotionStyle::Side, 1},
             std::pair{MotionStyle::Corner, 0}, std::pair{MotionStyle::Corner, 1}}) {
        const Ring ring = MakeRing(style, fromLeft, 1.0f, e);
        for (std::size_t i = 0; i < ring.size(); ++i) {
            EXPECT_EQ(ring[i].position, drop[i].position) << i;
            // Quads 1 and 5 are the top and bottom bars. With fromLeft 1 their u runs the other
            // way, so only their texture may differ from Drop.
            const bool horizontalEdge = i / 4 == 1 || i / 4 == 5;
            if (!horizontalEdge || fromLeft == 0) {
                EXPECT_NEAR(ring[i].texcoord[0], drop[i].texcoord[0], Tolerance) << i;
            }
        }
        if (fromLeft != 0) {
            // Vertex 4, the top bar's first vertex, starts its u at 0.0285 when the reveal comes
            // from the left.
            EXPECT_NEAR(ring[4].texcoord[0], 0.0285f, Tolerance);
        }
    }
}

// At q = 1 the unfolded frame must coincide with the ring at t = 0 piece by piece, so the reveal
// continues without a jump.
struct UnfoldCase
{
    MotionStyle style;
    int fromLeft;
    std::vector<std::size_t> ringQuads;  // ring quad matching each unfold quad
};

class FrameUnfoldTest : public testing::TestWithParam<UnfoldCase> {};

std::vector<TexturedVertex> Unfold(const UnfoldCase& c, float q, const PhotoExtents& e)
{
    // The fixed-extent spans below require exactly 24 vertices for Drop and Side and 16 for
    // Corner. That matches the six and four ring quads listed per style.
    std::vector<TexturedVertex> mesh(c.ringQuads.size() * 4);
    if (c.style == MotionStyle::Drop) {
        BuildDropUnfold(q, e, FrameParams{}, std::span<TexturedVertex, 24>(mesh));
    } else if (c.style == MotionStyle::Side) {
        BuildSideUnfold(c.fromLeft, q, e, FrameParams{}, std::span<TexturedVertex, 24>(mesh));
    } else {
        BuildCornerUnfold(c.fromLeft, q, e, FrameParams{}, std::span<TexturedVertex, 16>(mesh));
    }
    return mesh;
}

float Area(const TexturedVertex* quad)
{
    // Width × height from vertices 0, 1 and 2, which relies on WriteQuad's left-top, left-bottom,
    // right-bottom order.
    return (quad[2].position[0] - quad[0].position[0]) * (quad[0].position[1] - quad[1].position[1]);
}

TEST_P(FrameUnfoldTest, CompleteUnfoldEqualsTheRingAtZero)
{
    const auto& c = GetParam();
    for (const PhotoExtents& e :
        {ComputePhotoExtents(4000, 3000, 0.6f, 0.6f), ComputePhotoExtents(3000, 4000, 0.6f, 0.6f)}) {
        const auto mesh = Unfold(c, 1.0f, e);
        const Ring ring = MakeRing(c.style, c.fromLeft, 0.0f, e);
        for (std::size_t quad = 0; quad < c.ringQuads.size(); ++quad) {
            for (std::size_t v = 0; v < 4; ++v) {
                const auto& got = mesh[quad * 4 + v];
                const auto& want = ring[c.ringQuads[quad] * 4 + v];
                for (std::size_t k = 0; k < 3; ++k) {
                    EXPECT_NEAR(got.position[k], want.position[k], Tolerance) << quad << "/" << v;
                }
                EXPECT_NEAR(got.texcoord[0], want.texcoord[0], Tolerance) << quad << "/" << v;
                EXPECT_NEAR(got.texcoord[1], want.texcoord[1], Tolerance) << quad << "/" << v;
            }
        }
    }
}

TEST_P(FrameUnfoldTest, NothingShowsAtZeroAndOnlyTheFirstPieceHalfway)
{
    const auto& c = GetParam();
    const PhotoExtents e = ComputePhotoExtents(4000, 3000, 0.6f, 0.6f);
    const auto start = Unfold(c, 0.0f, e);
    const auto half = Unfold(c, 0.5f, e);
    std::size_t grownHalfway = 0;
    for (std::size_t quad = 0; quad < c.ringQuads.size(); ++quad) {
        EXPECT_NEAR(Area(&start[quad * 4]), 0.0f, Tolerance) << quad;
        grownHalfway += Area(&half[quad * 4]) > Tolerance ? 1 : 0;
    }
    // Halfway through the unfold, Drop and Side have grown three pieces each and Corner only one.
    EXPECT_EQ(grownHalfway, c.style == MotionStyle::Corner ? 1u : 3u);
}

// In ring numbering, Drop's unfold pieces are the top-left corner, top bar and top-right corner,
// then the bottom-left corner, bottom bar and bottom-right corner. Side's pieces are the left
// column (2, 3, 4) and the right column (0, 7, 6). Corner's pieces are the four corners.
INSTANTIATE_TEST_SUITE_P(Styles, FrameUnfoldTest,
    testing::Values(UnfoldCase{MotionStyle::Drop, 0, {2, 1, 0, 4, 5, 6}},
        UnfoldCase{MotionStyle::Side, 0, {2, 3, 4, 0, 7, 6}}, UnfoldCase{MotionStyle::Side, 1, {2, 3, 4, 0, 7, 6}},
        UnfoldCase{MotionStyle::Corner, 0, {2, 0, 4, 6}}, UnfoldCase{MotionStyle::Corner, 1, {2, 0, 4, 6}}));

TEST(SplitRevealTest, TheFrameUnfoldsForTheFrameWidthsShareOfTheLongerSide)
{
    const PhotoExtents wide = ComputePhotoExtents(4000, 3000, 0.6f, 0.6f);
    const PhotoExtents tall = ComputePhotoExtents(3000, 4000, 0.6f, 0.6f);
    // The frame width 0.05 is divided by the longer half-size plus 0.1: 0.8 + 0.1 for the wide
    // photo, 0.6 + 0.1 for the tall one.
    const float dWide = 0.05f / 0.9f;
    const float dTall = 0.05f / 0.7f;
    EXPECT_TRUE(SplitReveal(dWide / 2, wide, {}).unfolding);
    // Up to that share, value is the unfold's progress: halfway through it, value is 0.5. At the
    // share itself the unfold is over and the ring starts from 0.
    EXPECT_NEAR(SplitReveal(dWide / 2, wide, {}).value, 0.5f, Tolerance);
    EXPECT_FALSE(SplitReveal(dWide, wide, {}).unfolding);
    EXPECT_NEAR(SplitReveal(dWide, wide, {}).value, 0.0f, Tolerance);
    EXPECT_TRUE(SplitReveal(dWide, tall, {}).unfolding);
    // Past the unfold, the remaining range maps linearly onto the ring's 0..1. So halfway through
    // it gives 0.5, and t 1 gives 1.
    EXPECT_NEAR(SplitReveal(dTall + (1 - dTall) / 2, tall, {}).value, 0.5f, Tolerance);
    EXPECT_NEAR(SplitReveal(1.0f, tall, {}).value, 1.0f, Tolerance);
}

}  // namespace
}  // namespace Rendering
