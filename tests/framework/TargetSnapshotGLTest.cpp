// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuadFixture.h"

#include "framework/TargetSnapshot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace
{
using PelloraTest::QuadScene;

// Whatever the drawing left in depth and stencil, alike everywhere (a quad over the whole target,
// which the snapshot restores with a clear) or not (a smaller quad over the cleared target), the
// snapshot puts back exactly those values, over the whole target or over an area of it.
TEST(TargetSnapshot, PutsBackDepthAndStencilExactlyWhetherAlikeOrNot)
{
    for (const float half : {1.0f, 0.5f}) {
        setenv("PELLORA_SOFTWARE_SAMPLES", "1", 1);
        QuadScene scene(16, 16);
        setenv("PELLORA_SOFTWARE_SAMPLES", "4", 1);
        Library::Game& game = scene.Game();
        auto& context = game.Context();
        scene.Draw(&Library::RasterizerStates::SolidNoCull, nullptr, half);
        const Library::PixelArea whole{0, 0, 16, 16};
        const auto drawn = context.ReadDepthStencil(*game.DepthView().Texture(), whole);
        ASSERT_EQ(drawn.size(), 256u);
        ASSERT_EQ(drawn.front() == drawn[8 * 16 + 8], half == 1.0f) << "the quad writes depth";

        Library::TargetSnapshot snapshot;
        snapshot.Take(game.Device(), context, game.ColorView(), game.DepthView());
        for (const auto& area : {std::optional<Library::PixelArea>(), std::optional(Library::PixelArea{2, 3, 9, 12})}) {
            context.ClearDepthStencilView(game.DepthView(), Library::ClearDepth | Library::ClearStencil, 0.25f, 9);
            snapshot.PutBack(context, game.ColorView(), game.DepthView(), area);
            const auto back = context.ReadDepthStencil(*game.DepthView().Texture(), area.value_or(whole));
            std::vector<std::uint32_t> expected;
            const Library::PixelArea within = area.value_or(whole);
            for (int y = within.top; y < within.bottom; ++y) {
                for (int x = within.left; x < within.right; ++x) {
                    expected.push_back(drawn[static_cast<std::size_t>(y * 16 + x)]);
                }
            }
            EXPECT_EQ(back, expected) << "half " << half << (area ? ", an area" : ", all");
        }
    }
}
} // namespace
