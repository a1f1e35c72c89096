// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameFixture.h"

#include "framework/DrawableGameComponent.h"
#include "framework/FactorySingleton.h"
#include "framework/FrameReadBack.h"
#include "framework/GameException.h"
#include "framework/GpuHelpers.h"

#include <gtest/gtest.h>

#include <QImage>

#include <epoxy/egl.h>

#include <algorithm>
#include <array>
#include <future>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

namespace
{
using PelloraTest::SizedGame;

// Counts how often the game calls each of its three hooks, so tests can see which ones the loop
// skips.
class CountingDrawable : public Library::DrawableGameComponent
{
    RTTI_DECLARATIONS(CountingDrawable, DrawableGameComponent)

public:
    using DrawableGameComponent::DrawableGameComponent;

    void SetUp() override { ++setUps; }
    void Advance(const Library::FrameTime&) override { ++advances; }
    void Render(const Library::FrameTime&) override { ++renders; }

    int setUps = 0;
    int advances = 0;
    int renders = 0;
};

TEST(GameLoop, InactiveAndHiddenComponentsStayListedAndSetUpButAreSkipped)
{
    SizedGame sized;
    auto& game = *sized.game;
    auto active = std::make_shared<CountingDrawable>(game, nullptr);
    auto inactive = std::make_shared<CountingDrawable>(game, nullptr);
    auto hidden = std::make_shared<CountingDrawable>(game, nullptr);
    inactive->SetActive(false);
    hidden->SetShown(false);
    // Components() hands out the game's own list, so assigning to it registers all three
    // components.
    game.Components() = {active, inactive, hidden};
    game.CreateSizedObjects();
    game.Prepare();
    // After Prepare, two frames run. SetUp runs once for every component whatever its flags; an
    // inactive component is still rendered but not advanced, and a hidden one is advanced but not
    // rendered.
    game.RunFrame();
    game.RunFrame();
    for (const auto& component : {active, inactive, hidden}) {
        EXPECT_EQ(component->setUps, 1);
    }
    EXPECT_EQ(active->advances, 2);
    EXPECT_EQ(active->renders, 2);
    EXPECT_EQ(inactive->advances, 0);
    EXPECT_EQ(inactive->renders, 2);
    EXPECT_EQ(hidden->advances, 2);
    EXPECT_EQ(hidden->renders, 0);
}

TEST(GameLoop, ReleaseAllDropsEverythingAndASecondCallDoesNothingMore)
{
    SizedGame sized;
    auto& game = *sized.game;
    auto drawable = std::make_shared<CountingDrawable>(game, nullptr);
    game.Components().push_back(drawable);
    game.CreateSizedObjects();
    // ReleaseAll empties the component list and drops the device. A use count of 1 shows the game
    // kept no other reference to the drawable.
    game.ReleaseAll();
    EXPECT_TRUE(game.Components().empty());
    EXPECT_FALSE(game.HasDevice());
    EXPECT_EQ(drawable.use_count(), 1);
    // With no device, a second release, a frame and a present do nothing, while creating targets
    // again throws.
    game.ReleaseAll();
    game.RunFrame();
    game.Present();
    EXPECT_THROW(game.CreateSizedObjects(), Library::GameException);
}

struct SizeCase
{
    std::uint32_t width;
    std::uint32_t height;
};

class TargetSizeTest : public testing::TestWithParam<SizeCase>
{
};

// Recreating the targets after a size change follows the provider, down to a single pixel, and
// the preview hands over a picture of that size.
TEST_P(TargetSizeTest, TargetsFollowTheSizeProvider)
{
    // The game starts at 64 by 48 and then switches the provider to the case's size, so the second
    // CreateSizedObjects must follow the new size.
    SizedGame sized(64, 48, Library::TargetKind::PreviewWindow);
    auto& game = *sized.game;
    game.CreateSizedObjects();
    sized.width = GetParam().width;
    sized.height = GetParam().height;
    game.CreateSizedObjects();
    QImage delivered;
    // copy() gives the test its own pixels instead of sharing the image the callback was handed.
    game.SetPresentCallback([&](const QImage& picture) { delivered = picture.copy(); });
    // A blue clear, {0, 0, 1, 1}, must come back as qRgb(0, 0, 255) at both corners. FinishPreview
    // runs first so the picture has arrived before the checks.
    game.Context().ClearRenderTargetView(game.ColorView(), {0.0f, 0.0f, 1.0f, 1.0f});
    game.Present();
    game.FinishPreview();

    const auto& desc = game.ColorView().Texture()->Desc();
    EXPECT_EQ(desc.Width, GetParam().width);
    EXPECT_EQ(desc.Height, GetParam().height);
    // The colour target is multisampled with 4 samples at every size.
    EXPECT_EQ(desc.SampleCount, 4u);
    EXPECT_EQ(game.DepthView().Texture()->Desc().Width, GetParam().width);
    EXPECT_FLOAT_EQ(game.GetViewport().Height, static_cast<float>(GetParam().height));
    ASSERT_EQ(delivered.size(), QSize(static_cast<int>(GetParam().width), static_cast<int>(GetParam().height)));
    EXPECT_EQ(delivered.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(delivered.pixel(delivered.width() - 1, delivered.height() - 1), qRgb(0, 0, 255));
}

INSTANTIATE_TEST_SUITE_P(Sizes, TargetSizeTest, testing::Values(SizeCase{1, 1}, SizeCase{37, 21}, SizeCase{128, 96}));

TEST(GameTargets, AZeroSizeIsAClearErrorAndAMissingProviderTheStandardOne)
{
    SizedGame sized(0, 10);
    // A zero width throws GameException. A game built with an empty provider throws
    // std::bad_function_call when the provider is called.
    EXPECT_THROW(sized.game->CreateSizedObjects(), Library::GameException);
    Library::Game noProvider({}, Library::TargetKind::ExportWindow);
    EXPECT_THROW(noProvider.CreateSizedObjects(), std::bad_function_call);
}

TEST(GameTargets, TheTargetStackRebindsThePreviousTargetAndForgetsDestroyedGames)
{
    // TargetDepth counts a process-wide stack of bound targets. A game with targets adds one
    // entry, BindAsTarget adds another, RestorePreviousTarget pops one, and destroying the game
    // removes its own entry.
    const std::size_t before = Library::RenderTarget::TargetDepth();
    {
        SizedGame sized;
        sized.game->CreateSizedObjects();
        sized.game->BindAsTarget();
        EXPECT_EQ(Library::RenderTarget::TargetDepth(), before + 2);
        sized.game->RestorePreviousTarget();
        EXPECT_EQ(Library::RenderTarget::TargetDepth(), before + 1);
    }
    EXPECT_EQ(Library::RenderTarget::TargetDepth(), before);
}

// Returns the first pixel's four bytes as B, G, R, A; the picture must hold at least four bytes.
std::vector<std::uint8_t> FirstPixel(std::span<const std::uint8_t> picture)
{
    return {picture.begin(), picture.begin() + 4};
}

// Clears the game's colour target and presents it, so the presented picture is a single colour.
void PresentClear(Library::Game& game, const std::array<float, 4>& colour)
{
    game.Context().ClearRenderTargetView(game.ColorView(), colour);
    game.Present();
}

// The ring hands the copies back oldest first, as opaque B, G, R, A, and takes new ones once the
// oldest was released; a full ring refuses another copy rather than overwriting one.
TEST(FrameReadBack, HandsQueuedPicturesBackInOrderAndRefusesAFullRing)
{
    SizedGame sized(4, 2);
    auto& game = *sized.game;
    game.CreateSizedObjects();
    Library::FrameReadBack reader(game, 2);
    // 4 by 2 pixels at 4 bytes each gives 32 bytes per picture.
    EXPECT_EQ(reader.PictureBytes(), 4u * 2u * 4u);
    // The first two colours have alpha 0.5 and 0.0, yet their copies read back with alpha 255.
    const std::array<float, 4> colours[] = {{1.0f, 0.0f, 0.0f, 0.5f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
    PresentClear(game, colours[0]);
    reader.Queue();
    PresentClear(game, colours[1]);
    reader.Queue();
    EXPECT_TRUE(reader.Full());
    // With both slots queued and none released, a third Queue throws std::logic_error.
    EXPECT_THROW(reader.Queue(), std::logic_error);
    const auto first = reader.MapOldest();
    ASSERT_EQ(first.size(), 32u);
    // Red {1, 0, 0} reads back as B, G, R = 0, 0, 255.
    EXPECT_EQ(FirstPixel(first), (std::vector<std::uint8_t>{0, 0, 255, 255}));
    EXPECT_TRUE(reader.Mapped());
    reader.ReleaseOldest();
    // Releasing the oldest copy frees a slot, so blue can be queued. Green then blue come back,
    // blue as 255, 0, 0, 255.
    PresentClear(game, colours[2]);
    reader.Queue();
    EXPECT_EQ(FirstPixel(reader.MapOldest()), (std::vector<std::uint8_t>{0, 255, 0, 255}));
    reader.ReleaseOldest();
    EXPECT_EQ(FirstPixel(reader.MapOldest()), (std::vector<std::uint8_t>{255, 0, 0, 255}));
    reader.ReleaseOldest();
    EXPECT_EQ(reader.Queued(), 0u);
}

// Copies finish in the order they were queued, and once the GPU is done every one counts.
TEST(FrameReadBack, CountsFinishedCopiesWithoutWaiting)
{
    SizedGame sized(4, 4);
    auto& game = *sized.game;
    game.CreateSizedObjects();
    Library::FrameReadBack reader(game, 3);
    for (int copy = 0; copy < 3; ++copy) {
        PresentClear(game, {0.0f, 0.0f, 0.0f, 1.0f});
        reader.Queue();
        // FinishedCount never exceeds the number of copies queued.
        EXPECT_LE(reader.FinishedCount(), reader.Queued());
    }
    reader.MapOldest();
    // Mapping the oldest copy waits for it, so at least one copy has finished.
    EXPECT_GE(reader.FinishedCount(), 1u);
    reader.ReleaseOldest();
    reader.MapOldest();
    reader.ReleaseOldest();
    reader.MapOldest();
    // With two copies released, only one remains queued, so the finished count is 1.
    EXPECT_EQ(reader.FinishedCount(), 1u);
}

// The preview hands pictures over in the order they were drawn, never an older one after a newer
// one, and after FinishPreview the picture it shows is the one presented last.
TEST(PreviewDelivery, PicturesArriveInOrderAndTheLastOneAfterFinish)
{
    SizedGame sized(8, 4, Library::TargetKind::PreviewWindow);
    auto& game = *sized.game;
    game.CreateSizedObjects();
    std::vector<int> delivered;
    game.SetPresentCallback([&](const QImage& picture) { delivered.push_back(qRed(picture.pixel(0, 0))); });
    // Frame n clears red to n * 20 / 255, so its 8-bit red reads n * 20, up to 200 for frame 10.
    for (int frame = 1; frame <= 10; ++frame) {
        PresentClear(game, {static_cast<float>(frame) * 20.0f / 255.0f, 0.0f, 0.0f, 1.0f});
    }
    game.FinishPreview();
    ASSERT_FALSE(delivered.empty());
    // Pictures may be skipped, but the ones delivered must strictly rise: sorted, with no equal
    // neighbours.
    EXPECT_TRUE(std::is_sorted(delivered.begin(), delivered.end()));
    EXPECT_EQ(std::adjacent_find(delivered.begin(), delivered.end()), delivered.end());
    EXPECT_EQ(delivered.back(), 200);
    const std::size_t count = delivered.size();
    // A second FinishPreview delivers nothing more.
    game.FinishPreview();
    EXPECT_EQ(delivered.size(), count);
}

// Clears, presents and reads back the presented picture, returning its first pixel.
std::vector<std::uint8_t> FirstPixelAfterClear(Library::Game& game, const std::array<float, 4>& colour)
{
    PresentClear(game, colour);
    return FirstPixel(PelloraTest::ReadPresentedPicture(game));
}

// The export renders on its own thread while the preview keeps its game on the interface thread.
TEST(GameThreads, EachGameDrawsOnItsOwnThreadAndRefusesOthers)
{
    SizedGame preview(4, 4);
    preview.game->CreateSizedObjects();
    // The second game is created, drawn and read back entirely on its own thread; green reads back
    // as 0, 255, 0, 255.
    auto exported = std::async(std::launch::async, [] {
        SizedGame exportGame(4, 4);
        exportGame.game->CreateSizedObjects();
        return FirstPixelAfterClear(*exportGame.game, {0.0f, 1.0f, 0.0f, 1.0f});
    });
    EXPECT_EQ(exported.get(), (std::vector<std::uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(FirstPixelAfterClear(*preview.game, {1.0f, 0.0f, 0.0f, 1.0f}), (std::vector<std::uint8_t>{0, 0, 255, 255}));
    // Calling Prepare on the first game from another thread throws GameException, which reaches
    // the test through the future's get.
    auto stranger = std::async(std::launch::async, [&] { preview.game->Prepare(); });
    EXPECT_THROW(stranger.get(), Library::GameException);
}

TEST(Buffers, OnlyDynamicBuffersMapForWritingAndOnlyStagingBuffersForReading)
{
    SizedGame sized;
    auto& device = sized.game->Device();
    auto& context = sized.game->Context();
    // Sixteen zero bytes serve as initial data for each 16-byte buffer.
    const std::uint8_t bytes[16] = {};
    const struct
    {
        Library::Usage usage;
        Library::MapMode mode;
        bool maps;
    } cases[] = {{Library::Usage::Dynamic, Library::MapMode::WriteDiscard, true},
        {Library::Usage::Immutable, Library::MapMode::WriteDiscard, false},
        {Library::Usage::Default, Library::MapMode::WriteDiscard, false},
        {Library::Usage::Staging, Library::MapMode::Read, true},
        {Library::Usage::Dynamic, Library::MapMode::Read, false}};
    // Only Dynamic with WriteDiscard and Staging with Read map. Each successful map is undone with
    // Unmap before the buffer goes out of scope.
    for (const auto& mapCase : cases) {
        Library::Buffer buffer;
        ASSERT_FALSE(device.CreateBuffer({16, mapCase.usage, 0}, bytes, buffer).Failed());
        void* mapped = context.Map(buffer, mapCase.mode);
        EXPECT_EQ(mapped != nullptr, mapCase.maps) << static_cast<int>(mapCase.usage);
        if (mapped != nullptr) {
            context.Unmap(buffer);
        }
    }
    Library::Buffer rejected;
    // A zero-size buffer and an immutable one without initial data both fail, and a 20-byte
    // constant buffer throws. rejected stays empty after all three.
    EXPECT_TRUE(device.CreateBuffer({0, Library::Usage::Default, 0}, nullptr, rejected).Failed());
    EXPECT_TRUE(device.CreateBuffer({16, Library::Usage::Immutable, 0}, nullptr, rejected).Failed());
    EXPECT_THROW(Library::CreateConstantBuffer(device, 20, rejected), Library::GameException);
    EXPECT_FALSE(rejected);
}

TEST(FactorySingleton, ThreadsAskingAtOnceShareOneDisplay)
{
    std::vector<std::future<void*>> askers;
    for (int i = 0; i < 4; ++i) {
        // Four threads ask at the same time, and each must get the same non-null display.
        askers.push_back(std::async(std::launch::async, [] { return Library::FactorySingleton::GetEglDisplay(); }));
    }
    void* const first = askers.front().get();
    EXPECT_NE(first, nullptr);
    for (std::size_t i = 1; i < askers.size(); ++i) {
        EXPECT_EQ(askers[i].get(), first);
    }
}

// The tests force the software device; its renderer name is what the driver reports, and asking
// for it leaves the calling thread's current context alone.
TEST(FactorySingleton, NamesTheRendererOfTheChosenDevice)
{
    SizedGame sized;
    // The game is built first so this thread has a current context. RendererName must mention
    // llvmpipe and leave that context current.
    const std::string renderer = Library::FactorySingleton::RendererName();
    EXPECT_NE(renderer.find("llvmpipe"), std::string::npos) << renderer;
    EXPECT_NE(eglGetCurrentContext(), EGL_NO_CONTEXT);
}

TEST(Shaders, AShaderThatFailsToCompileNamesItselfInTheError)
{
    SizedGame sized;
    Library::PixelShader shader;
    // The source calls an undefined function, so compilation fails and the shader stays empty.
    const auto result = sized.game->Device().CreatePixelShader(
        "broken/Missing.frag", "#version 450 core\nvoid main() { undefined_call(); }\n", shader);
    EXPECT_FALSE(shader);
    try {
        Library::ThrowIfFailed(result, "CreatePixelShader() failed.");
        FAIL() << "no exception";
    } catch (const Library::GameException& error) {
        const std::string message = error.what();
        // rfind from position 0 checks that the message starts with the given text followed by the
        // shader's name. The compiler's log must name undefined_call, and Result() must carry a
        // non-zero code.
        EXPECT_EQ(message.rfind("CreatePixelShader() failed. (broken/Missing.frag: ", 0), 0u) << message;
        EXPECT_NE(message.find("undefined_call"), std::string::npos) << message;
        EXPECT_NE(error.Result(), 0);
    }
    Library::VertexShader unknown;
    // A shader file that does not exist also throws GameException.
    EXPECT_THROW(Library::CreateVertexShader(sized.game->Device(), "nothing/There.vert", unknown), Library::GameException);
}
}
