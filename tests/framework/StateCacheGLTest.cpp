// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuadFixture.h"

#include "framework/GpuHelpers.h"

#include <QColor>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// Mesa hands out fresh GL names unless told to reuse them, as other drivers do; with reuse, a
// binding remembered by name instead of by object shows as a wrong picture.
class ReuseGlNames : public testing::Environment
{
public:
    void SetUp() override { setenv("force_gl_names_reuse", "true", 1); }
};

const testing::Environment* const gReuseGlNames = testing::AddGlobalTestEnvironment(new ReuseGlNames);

using Library::RasterizerStates;
using PelloraTest::Pixel;
using PelloraTest::QuadScene;

const Pixel Green{0, 255, 0, 255};
const Pixel Blue{255, 0, 0, 255};

// A texture made after another one died often gets the dead one's GL name; the context must bind
// the new one all the same, or the quad samples nothing.
TEST(StateCache, AnObjectMadeInPlaceOfADeadOneIsBoundAgain)
{
    QuadScene scene;
    scene.Draw(&RasterizerStates::SolidNoCull, nullptr);
    for (const QColor& colour : {QColor(0, 255, 0), QColor(0, 0, 255)}) {
        scene.SetColor(colour);
        scene.Draw(&RasterizerStates::SolidNoCull, nullptr);
        EXPECT_EQ(scene.At(scene.ReadBack(), 8, 8), colour == QColor(0, 255, 0) ? Green : Blue);
    }
}

// A clear of some channels only leaves the bound blend state's write mask in force for the
// next draw, which writes every channel again.
TEST(StateCache, AClearOfSomeChannelsLeavesTheDrawsWriteMaskInPlace)
{
    QuadScene scene;
    scene.SetColor(QColor(0, 255, 0));
    scene.Draw(&RasterizerStates::SolidNoCull, nullptr);
    auto& context = scene.Game().Context();
    context.ClearRenderTargetView(scene.Game().ColorView(), {1.0f, 1.0f, 1.0f, 1.0f}, Library::ColorWriteBlue);
    context.ClearDepthStencilView(scene.Game().DepthView(), Library::ClearDepth, 1.0f, 0);
    context.DrawIndexed(6, 0, 0);
    scene.Game().Present();
    const auto pixels = scene.ReadBack();
    EXPECT_EQ(scene.At(pixels, 8, 8), Green);
    EXPECT_EQ(scene.At(pixels, 0, 0), Blue);
}

// ClearState unbinds everything behind the cache's back as far as the bindings are concerned:
// binding the very same objects again afterwards must reach GL, so the quad is drawn again.
TEST(StateCache, TheSameObjectsBoundAgainAfterClearStateDraw)
{
    QuadScene scene;
    scene.Draw(&RasterizerStates::SolidNoCull, nullptr);
    scene.Game().Context().ClearState();
    scene.Game().BindAsTarget();
    scene.Draw(&RasterizerStates::SolidNoCull, nullptr);
    scene.Game().RestorePreviousTarget();
    EXPECT_EQ(scene.At(scene.ReadBack(), 8, 8), (Pixel{0, 0, 255, 255}));
}
}
