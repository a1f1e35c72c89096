// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/DeviceContext.h"
#include "framework/FrameClock.h"
#include "framework/FrameReadBack.h"
#include "framework/GameComponent.h"
#include "framework/GraphicsDevice.h"
#include "framework/RenderTarget.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace Library
{
enum class TargetKind : std::int32_t
{
    PreviewWindow = 0, // presenting hands a finished picture to the preview callback
    ExportWindow = 1,  // presenting only resolves; the export reads the picture back
};

// The game loop: owns the device, the off-screen targets, the clock and the ordered component list
// (also the draw order). One thread constructs, prepares, runs and destroys a game; the OpenGL
// context is created on that thread, so an export can run its own game on its own thread.
//
// Lifecycle: construct (device exists) -> CreateSizedObjects (targets) -> Prepare -> RunFrame ...
// -> ReleaseAll -> destroy.
class Game : public RenderTarget
{
    RTTI_DECLARATIONS(Game, RenderTarget)

public:
    // Fills the render size in pixels.
    using SizeProvider = std::function<void(std::uint32_t& width, std::uint32_t& height)>;
    // Receives a finished preview picture (Format_RGB32, top row first); valid during the call.
    using PresentCallback = std::function<void(const QImage& picture)>;
    // Sees a still frame's bytes: B, G, R, 255, top row first, width × 4 bytes a row.
    using PictureUser = std::function<void(std::span<const std::uint8_t> picture)>;

    // Throws GameException when no OpenGL 4.5 context can be made. The clock counter is for tests.
    Game(SizeProvider sizeProvider, TargetKind targetKind, FrameClock::MillisecondCounter counter = {});
    ~Game() override;

    void BindAsTarget() override;
    void RestorePreviousTarget() override;
    virtual void Prepare();
    virtual void RunFrame();
    virtual void ReleaseAll();
    virtual void UnbindPixelResources(std::uint32_t first, std::uint32_t count);
    virtual void AdvanceAll(const FrameTime& frameTime);
    virtual void RenderFrame(const FrameTime& frameTime);
    // While a frame is drawn: after how many leading components the game keeps a copy of the target
    // this frame (0: none). A component that draws ahead for the ones after it stops there, so that
    // the copy holds the leading components' drawing alone.
    virtual std::size_t CopyPoint() const { return 0; }

    // Makes (or remakes, after a size change) the multisampled colour and depth-stencil targets at
    // the size the provider gives, then binds them. Throws GameException naming the failed step.
    void CreateSizedObjects();
    // Resolves the multisampled picture (a single-sample one is the picture as drawn). The preview
    // kind then queues its read-back and hands the newest picture the GPU has finished to the
    // callback, without waiting for the GPU: pictures arrive a frame or two late on a GPU, and only
    // when it falls further behind is it waited for.
    void Present();
    // Preview kind: waits for the pictures still being read back and hands the newest one over.
    void FinishPreview();
    // Reads the picture presented last back at once (a still frame) and lets `use` see it.
    void ReadPresentedPicture(const PictureUser& use);
    // Copies the last presented picture in a layout into a staging buffer of at least
    // PictureBytes(layout); the reading is FrameReadBack's.
    void CopyPresentedPicture(const Buffer& staging, PictureLayout layout);
    std::uint32_t PictureBytes(PictureLayout layout) const;
    // Makes this game's context current on the calling thread, which must be the game's thread.
    void MakeCurrent();

    GraphicsDevice& Device();
    DeviceContext& Context();
    bool HasDevice() const;
    std::uint32_t ScreenWidth() const { return mWidth; }
    std::uint32_t ScreenHeight() const { return mHeight; }
    float AspectRatio() const;
    TargetKind GetTargetKind() const { return mTargetKind; }
    std::uint32_t SampleCount() const { return mSampleCount; }
    const RenderTargetView& ColorView() const { return mColorView; }
    const DepthStencilView& DepthView() const { return mDepthView; }
    const Viewport& GetViewport() const { return mViewport; }

    std::vector<std::shared_ptr<GameComponent>>& Components() { return mComponents; }
    FrameClock& Clock() { return mClock; }
    const FrameTime& GetFrameTime() const { return mFrameTime; }
    bool IsPaused() const { return mPaused; }
    void SetPaused(bool paused) { mPaused = paused; }
    // The next frame ticks the clock once even while paused (used after a seek).
    void SetStepOnce() { mStepOnce = true; }
    void SetPresentCallback(PresentCallback callback);

private:
    void CreateDeviceObjects();
    void CreateWindowTargets();
    void CreateTarget(
        TargetSize size, Format format, BindFlags bind, std::uint32_t samples, std::shared_ptr<Texture2D>& out);
    void CreateNv12Target();
    void ReleaseTargets();
    void DeliverPreview();
    void HandOverPreview(std::size_t finished);

    SizeProvider mSizeProvider;
    FrameClock mClock;
    FrameTime mFrameTime;
    std::vector<std::shared_ptr<GameComponent>> mComponents;
    bool mPaused = false;
    TargetKind mTargetKind;
    bool mStepOnce = false;

    std::unique_ptr<GraphicsDevice> mDevice;
    std::unique_ptr<DeviceContext> mContext;
    std::uint32_t mSampleCount = 4;
    std::uint32_t mWidth = 0;
    std::uint32_t mHeight = 0;
    RenderTargetView mColorView;
    DepthStencilView mDepthView;
    RenderTargetView mResolvedView;
    RenderTargetView mNv12View; // made on the first YUV read-back
    Viewport mViewport;
    PresentCallback mPresentCallback;
    // Both fit the current targets and go with them.
    std::unique_ptr<FrameReadBack> mPreviewReadBack;
    std::unique_ptr<FrameReadBack> mStillReadBack;
    QImage mPreviewPicture;
};
}
