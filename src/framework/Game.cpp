// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Game.h"

#include "framework/DeviceChoice.h"
#include "framework/DrawableGameComponent.h"
#include "framework/GameException.h"
#include "framework/GpuHelpers.h"

#include <cstring>
#include <utility>

namespace Library
{
namespace
{
// Message thrown by Device() and Context() once ReleaseAll has reset the device and context
// pointers.
constexpr const char* ReleasedMessage = "The game's graphics device has already been released.";
// Pictures on their way back from the GPU before the preview waits for one: the interface
// thread keeps drawing while a GPU is up to this many frames behind.
constexpr std::size_t PreviewReadBackDepth = 3;
}

// The device and context exist from the end of construction; the targets do not exist until
// CreateSizedObjects. A failure in CreateDeviceObjects makes the constructor throw GameException.
Game::Game(SizeProvider sizeProvider, TargetKind targetKind, FrameClock::MillisecondCounter counter)
    : mSizeProvider(std::move(sizeProvider)), mClock(std::move(counter)), mTargetKind(targetKind)
{
    // When this throws, the destructor does not run, but the already-built members still release
    // what they own.
    CreateDeviceObjects();
}

Game::~Game()
{
    // When ReleaseAll was already called, the context is null here, so the state clear and flush
    // are skipped and only empty members are reset.
    ReleaseAll();
}

void Game::CreateDeviceObjects()
{
    mDevice = std::make_unique<GraphicsDevice>();
    // The context is built from the device it refers to, so ReleaseAll must reset it before the
    // device.
    mContext = std::make_unique<DeviceContext>(*mDevice);
    mSampleCount = TargetSampleCount(mDevice->IsSoftware());
    // For example, if TargetSampleCount gives 4 and the device reports at most 2, construction
    // fails with this exception.
    if (mDevice->MaxSampleCount() < mSampleCount) {
        throw GameException("Unsupported multi-sampling quality");
    }
}

void Game::MakeCurrent()
{
    Device().MakeCurrent();
}

GraphicsDevice& Game::Device()
{
    // After ReleaseAll this throws instead of dereferencing a null device.
    if (!mDevice) {
        throw GameException(ReleasedMessage);
    }
    return *mDevice;
}

DeviceContext& Game::Context()
{
    if (!mContext) {
        throw GameException(ReleasedMessage);
    }
    return *mContext;
}

bool Game::HasDevice() const
{
    return static_cast<bool>(mDevice);
}

float Game::AspectRatio() const
{
    // A zero height, as before the first CreateSizedObjects, gives 1.0 instead of dividing by
    // zero; 1920 × 1080 gives about 1.778.
    return mHeight != 0 ? static_cast<float>(mWidth) / static_cast<float>(mHeight) : 1.0f;
}

void Game::SetPresentCallback(PresentCallback callback)
{
    mPresentCallback = std::move(callback);
}

void Game::BindAsTarget()
{
    MakeCurrent();
    // Pushes this game's context, views and viewport as the current target; RestorePreviousTarget
    // pops it, so every bind needs a matching restore.
    PushTarget({this, mContext.get(), &mColorView, &mDepthView, mViewport});
}

void Game::RestorePreviousTarget()
{
    PopTarget();
}

void Game::Prepare()
{
    MakeCurrent();
    // The clock restarts before the components are set up, so the first frame's time counts from
    // preparation.
    mClock.Restart();
    for (const auto& component : mComponents) {
        // SetUp runs with this context current and in list order.
        component->SetUp();
    }
}

void Game::RunFrame()
{
    // Uses mDevice directly instead of MakeCurrent(), which would throw on a released game.
    if (mDevice) {
        mDevice->MakeCurrent();
    }
    mClock.RunFrame(mPaused, mStepOnce, mFrameTime);
    // Every active component advances before any drawing, so each draw sees this frame's state.
    AdvanceAll(mFrameTime);
    RenderFrame(mFrameTime);
}

void Game::ReleaseAll()
{
    if (mContext) {
        // The pending work is flushed with the context current, before any object it uses is
        // dropped.
        mDevice->MakeCurrent();
        mContext->ClearState();
        mContext->Flush();
    }
    // Components are dropped while the device and context still exist; shrink_to_fit also frees
    // the vector's storage.
    mComponents.clear();
    mComponents.shrink_to_fit();
    ForgetTargets(this);
    ReleaseTargets();
    // The context goes before the device it was built from.
    mContext.reset();
    mDevice.reset();
}

void Game::UnbindPixelResources(std::uint32_t first, std::uint32_t count)
{
    // A count of 0 unbinds nothing; first 2 with count 3 clears slots 2, 3 and 4.
    for (std::uint32_t slot = first; slot < first + count; ++slot) {
        Context().PSSetShaderResources(slot, nullptr);
    }
}

void Game::AdvanceAll(const FrameTime& frameTime)
{
    for (const auto& component : mComponents) {
        // An inactive component skips Advance but is still drawn below if it is shown.
        if (component->IsActive()) {
            component->Advance(frameTime);
        }
    }
}

void Game::RenderFrame(const FrameTime& frameTime)
{
    for (const auto& component : mComponents) {
        // Only drawable components are drawn, in list order, which is the draw order.
        auto* drawable = component->As<DrawableGameComponent>();
        if (drawable != nullptr && drawable->IsShown()) {
            drawable->Render(frameTime);
        }
    }
}

void Game::CreateSizedObjects()
{
    CreateWindowTargets();
}

void Game::ReleaseTargets()
{
    // Assigning empty views drops the old targets; both read-backs go too, because they fit the
    // old size.
    mColorView = RenderTargetView();
    mDepthView = DepthStencilView();
    mResolvedView = RenderTargetView();
    mNv12View = RenderTargetView();
    mPreviewReadBack.reset();
    mStillReadBack.reset();
}

void Game::CreateTarget(
    TargetSize size, Format format, BindFlags bind, std::uint32_t samples, std::shared_ptr<Texture2D>& out)
{
    Texture2DDesc desc;
    desc.Width = size.Width;
    desc.Height = size.Height;
    desc.Format = format;
    desc.SampleCount = samples;
    desc.BindFlags = bind;
    // The texture gets no initial data; a failed creation throws with the step's name.
    ThrowIfFailed(mDevice->CreateTexture2D(desc, nullptr, out), "IDXGIDevice::CreateTexture2D() failed.");
}

void Game::CreateWindowTargets()
{
    MakeCurrent();
    // The targets are unbound and the work flushed before they are released, and only then is the
    // new size read.
    mContext->OMSetRenderTargets(nullptr, nullptr);
    ReleaseTargets();
    mContext->Flush();
    mSizeProvider(mWidth, mHeight);

    // A single-sample colour target is the finished picture itself: nothing to resolve.
    const auto colorBind = static_cast<BindFlags>(BindRenderTarget | (mSampleCount == 1 ? BindShaderResource : 0u));
    std::shared_ptr<Texture2D> color;
    CreateTarget({mWidth, mHeight}, Format::R8G8B8A8UNorm, colorBind, mSampleCount, color);
    ThrowIfFailed(mDevice->CreateRenderTargetView(color, mColorView), "IDXGIDevice::CreateRenderTargetView() failed.");
    std::shared_ptr<Texture2D> depth;
    CreateTarget({mWidth, mHeight}, Format::D24UNormS8UInt, BindDepthStencil, mSampleCount, depth);
    ThrowIfFailed(mDevice->CreateDepthStencilView(depth, mDepthView), "IDXGIDevice::CreateDepthStencilView() failed.");
    // With one sample the resolved view is a second view onto the colour texture itself.
    std::shared_ptr<Texture2D> resolved = color;
    if (mSampleCount != 1) {
        CreateTarget({mWidth, mHeight}, Format::R8G8B8A8UNorm,
            static_cast<BindFlags>(BindRenderTarget | BindShaderResource), 1, resolved);
    }
    ThrowIfFailed(
        mDevice->CreateRenderTargetView(resolved, mResolvedView), "IDXGIDevice::CreateRenderTargetView() failed.");
    if (mTargetKind == TargetKind::PreviewWindow) {
        // The preview lets the GPU run up to three pictures behind before Present waits.
        mPreviewReadBack = std::make_unique<FrameReadBack>(*this, PreviewReadBackDepth);
        mPreviewPicture = QImage(static_cast<int>(mWidth), static_cast<int>(mHeight), QImage::Format_RGB32);
    }
    // The viewport covers the whole target, with depth from 0 to 1.
    mViewport = {0.0f, 0.0f, static_cast<float>(mWidth), static_cast<float>(mHeight), 0.0f, 1.0f};
    BindAsTarget();
}

void Game::Present()
{
    // Present does nothing after ReleaseAll or before the first CreateSizedObjects.
    if (!mContext || !mColorView) {
        return;
    }
    if (mSampleCount != 1) {
        // Resolves the multisampled colour into the single-sample resolved target that every
        // read-back copies from.
        mContext->ResolveOpaque(mResolvedView, mColorView);
    }
    if (mTargetKind == TargetKind::PreviewWindow) {
        DeliverPreview();
    }
}

void Game::CopyPresentedPicture(const Buffer& staging, PictureLayout layout)
{
    if (layout == PictureLayout::Nv12) {
        // The NV12 target is made on the first NV12 copy, at the size Nv12TargetSize derives from
        // the picture size.
        if (!mNv12View) {
            CreateNv12Target();
        }
        // The conversion reads colour alone, so the single-sample picture's alpha may stay as drawn.
        mContext->ConvertToNv12(mNv12View, mResolvedView);
        mContext->CopyTargetToStaging(mNv12View, staging, DeviceContext::StagingOrder::Bgra);
        return;
    }
    // Only needed with one sample, where the resolved view is the drawn target itself; a
    // multisampled picture's copy comes from ResolveOpaque.
    if (mSampleCount == 1 && layout == PictureLayout::Bgra) {
        // Blending leaves translucent alpha in the target, but the finished picture is opaque.
        mContext->ClearRenderTargetView(mColorView, {0.0f, 0.0f, 0.0f, 1.0f}, ColorWriteAlpha);
    }
    // Rgbx copies in RGBA order; Bgra and any other layout copy in BGRA order.
    mContext->CopyTargetToStaging(mResolvedView, staging,
        layout == PictureLayout::Rgbx ? DeviceContext::StagingOrder::Rgba : DeviceContext::StagingOrder::Bgra);
}

std::uint32_t Game::PictureBytes(PictureLayout layout) const
{
    if (layout == PictureLayout::Nv12) {
        // Full-size luma plus quarter-size chroma; 1920 × 1080 gives 3,110,400 bytes, against
        // 8,294,400 for four bytes a pixel.
        return mWidth * mHeight * 3 / 2;
    }
    return mWidth * mHeight * 4;
}

void Game::CreateNv12Target()
{
    std::shared_ptr<Texture2D> target;
    CreateTarget(Nv12TargetSize(mWidth, mHeight), Format::R8G8B8A8UNorm, BindRenderTarget, 1, target);
    ThrowIfFailed(
        mDevice->CreateRenderTargetView(target, mNv12View), "IDXGIDevice::CreateRenderTargetView() failed.");
}

void Game::DeliverPreview()
{
    // When all three slots are in flight, the oldest is waited for and handed over first, freeing
    // a slot for the new copy.
    if (mPreviewReadBack->Full()) {
        HandOverPreview(1);
    }
    mPreviewReadBack->Queue();
    // Hands over only copies the GPU has already finished, so this call does not wait.
    HandOverPreview(mPreviewReadBack->FinishedCount());
}

void Game::FinishPreview()
{
    if (mPreviewReadBack) {
        HandOverPreview(mPreviewReadBack->Queued());
    }
}

// Hands over the newest of the oldest `finished` copies; the older ones were overtaken.
void Game::HandOverPreview(std::size_t finished)
{
    // Zero finished copies leaves the last picture in place and skips the callback.
    if (finished == 0) {
        return;
    }
    // With 3 finished copies, the two oldest are dropped and the third is shown.
    for (; finished > 1; --finished) {
        mPreviewReadBack->ReleaseOldest();
    }
    const std::span<const std::uint8_t> pixels = mPreviewReadBack->MapOldest();
    const std::size_t rowBytes = std::size_t{mWidth} * 4;
    // Each row is width × 4 bytes, four bytes a pixel, copied into that row's scanLine of the
    // RGB32 picture.
    for (std::uint32_t row = 0; row < mHeight; ++row) {
        std::memcpy(mPreviewPicture.scanLine(static_cast<int>(row)), pixels.data() + row * rowBytes, rowBytes);
    }
    // The slot is released only after the copy, since the mapped bytes belong to it.
    mPreviewReadBack->ReleaseOldest();
    // The callback is optional; without it the picture is still read back.
    if (mPresentCallback) {
        mPresentCallback(mPreviewPicture);
    }
}

void Game::ReadPresentedPicture(const PictureUser& use)
{
    if (!mStillReadBack) {
        // Made on first use with one slot; ReleaseTargets drops it, so after a resize it is remade
        // at the new size.
        mStillReadBack = std::make_unique<FrameReadBack>(*this, 1);
    }
    mStillReadBack->ReadNow(use);
}
}
