// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/PixelArea.h"

#include <gtest/gtest.h>

namespace Library {
// Prints a PixelArea as left,top .. right,bottom, so a failing EXPECT_EQ shows the edges. It sits
// in namespace Library beside the type, which lets gtest find it by argument-dependent lookup.
void PrintTo(const PixelArea& area, std::ostream* out)
{
    *out << area.left << "," << area.top << " .. " << area.right << "," << area.bottom;
}

namespace Testing {
namespace {

TEST(PixelArea, ABoxProjectsToThePixelsItCanTouch)
{
    // The target is 100 by 50 pixels, as the first case's comment maps clip x -1..1 to columns
    // 0..100 and y 1..-1 to rows 0..50. As a worked case, "parts of pixels count whole" spans
    // columns 49.45..50.55 and rows 24.725..25.275, which round outward to 49..51 and 24..26.
    const Viewport viewport{0.0f, 0.0f, 100.0f, 50.0f, 0.0f, 1.0f};
    // The eye sits at z 2 looking down -z, so a box at z 0 is 2 units in front of it. A box
    // reaching to z 3 passes the eye, and ProjectedArea gives nullopt instead of an area.
    const Float4x4 camera = Multiply(LookToRH({0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}),
        PerspectiveFovRH(1.0f, 2.0f, 0.1f, 10.0f));
    struct Case {
        const char* what;
        Float3 low;
        Float3 high;
        Float4x4 matrix;
        int margin;
        std::optional<PixelArea> area;
    };
    const std::vector<Case> cases = {
        // Clip space straight through: x -1..1 is columns 0..100, y 1..-1 rows 0..50.
        {"lower left quarter", {-1.0f, -1.0f, 0.5f}, {0.0f, 0.0f, 0.5f}, Identity(), 0, PixelArea{0, 25, 50, 50}},
        {"widened and kept within the viewport", {-0.5f, -0.5f, 0.5f}, {0.5f, 1.0f, 0.5f}, Identity(), 2,
            PixelArea{23, 0, 77, 40}},
        {"parts of pixels count whole", {-0.011f, -0.011f, 0.5f}, {0.011f, 0.011f, 0.5f}, Identity(), 0,
            PixelArea{49, 24, 51, 26}},
        {"wholly outside", {2.0f, 2.0f, 0.5f}, {3.0f, 3.0f, 0.5f}, Identity(), 1, PixelArea{}},
        {"in front of the eye", {-0.1f, -0.1f, 0.0f}, {0.1f, 0.1f, 0.0f}, camera, 0, PixelArea{47, 22, 53, 28}},
        {"reaching behind the eye", {-0.1f, -0.1f, 0.0f}, {0.1f, 0.1f, 3.0f}, camera, 0, std::nullopt},
    };
    // Streaming c.what names the failing case, since every case runs in one test.
    for (const Case& c : cases) {
        EXPECT_EQ(ProjectedArea(c.low, c.high, c.matrix, viewport, c.margin), c.area) << c.what;
    }
}

TEST(PixelArea, UnitingIgnoresEmptyAreas)
{
    EXPECT_EQ(United({1, 2, 3, 4}, {5, 0, 6, 3}), (PixelArea{1, 0, 6, 4}));
    EXPECT_EQ(United({}, {5, 0, 6, 3}), (PixelArea{5, 0, 6, 3}));
    // {7, 7, 7, 9} has left equal to right, so it is empty and leaves the other area unchanged.
    EXPECT_EQ(United({5, 0, 6, 3}, {7, 7, 7, 9}), (PixelArea{5, 0, 6, 3}));
}

} // namespace
} // namespace Testing
} // namespace Library
