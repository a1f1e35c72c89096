// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/Background.h"

#include "framework/Camera.h"
#include "framework/Game.h"
#include "framework/GpuHelpers.h"
#include "show/BackgroundLayout.h"
#include "show/MeshBinding.h"

#include <pellora_resources.h>

#include <string>

namespace Rendering {

namespace {

// The texture side asked of every loaded picture, and the side against which the quad's texture
// extent is measured.
constexpr std::uint32_t PictureDim = 2048;
// The quad is drawn this far in front of its own depth, so that it lies 6.2 units from the eye.
constexpr float DriftDepth = 0.8f;
constexpr auto BackgroundIndices = QuadIndices<1>();

} // namespace

// The aspect divides by at least 1, so a zero render height yields the render width instead of a
// division by zero.
Background::Background(Library::Game& game, std::shared_ptr<Library::Camera> camera, std::uint32_t renderWidth,
    std::uint32_t renderHeight, float scale)
    : DrawableGameComponent(game, std::move(camera)),
      mRenderWidth(renderWidth),
      mRenderHeight(renderHeight),
      mScreenAspect(static_cast<float>(renderWidth) / static_cast<float>(std::max(renderHeight, 1u))),
      mScale(scale)
{
}

void Background::LoadBuiltInPicture(std::uint32_t width, std::uint32_t height)
{
    // The fitted size passed in, not the decoded picture, shapes the built-in quad.
    mPicture.LoadFromMemory(mGame->Device(), Pellora::Resources::Find(Pellora::Resources::BlackWood));
    BuildQuad(width, height);
}

void Background::LoadPicture(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height)
{
    std::uint32_t dim = PictureDim; // a side given is kept
    std::uint32_t imageWidth = 0;
    std::uint32_t imageHeight = 0;
    mPicture.LoadFromFile(mGame->Device(), path, dim, imageWidth, imageHeight);
    // The project records the fitted size against its own texture side, which is smaller for small
    // pictures; the loaded texture knows where the picture really lies.
    if (mPicture.View) {
        BuildQuad(mPicture.Width, mPicture.Height);
    } else {
        // When decoding failed, the project's recorded size shapes the quad, and with no picture
        // height BuildQuad gets an aspect of 0, which keeps the base size.
        BuildQuad(width, height);
    }
}

void Background::BuildQuad(std::uint32_t width, std::uint32_t height)
{
    auto& device = mGame->Device();
    // An aspect of 0 tells ComputeBackgroundQuad not to widen the quad for a wide screen.
    const float pictureAspect = mPicture.FloatHeight > 0.0f ? mPicture.FloatWidth / mPicture.FloatHeight : 0.0f;
    const auto quad = ComputeBackgroundQuad(mScreenAspect, pictureAspect, mScale, width, height, PictureDim);
    const float x = quad.halfWidth;
    const float y = quad.halfHeight;
    // Corners run top-left, bottom-left, bottom-right, top-right, and the texture coordinates stop
    // at uMax and vMax, so only the fitted part of the texture is shown.
    const std::array<TexturedVertex, 4> vertices = {{
        {{-x, y, mDepth, 1.0f}, {0.0f, 0.0f}},
        {{-x, -y, mDepth, 1.0f}, {0.0f, quad.vMax}},
        {{x, -y, mDepth, 1.0f}, {quad.uMax, quad.vMax}},
        {{x, y, mDepth, 1.0f}, {quad.uMax, 0.0f}},
    }};
    // Each load builds a new vertex buffer in place of the previous one; its serial feeds
    // Signature.
    Library::CreateStaticVertexBuffer(device, vertices.data(), sizeof(vertices), mVertexBuffer);
    // OverwritesTarget projects these copies of the corners again every frame, so they must match
    // the buffer just built.
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const auto& p = vertices[i].position;
        mCorners[i] = {p[0], p[1], p[2], p[3]};
    }
}

// The vertex buffer comes from a Load call, not from here; WillDraw needs both, so nothing draws
// until SetUp and one Load have run.
void Background::SetUp()
{
    auto& device = mGame->Device();
    Library::CreateVertexShader(device, "framework/Textured.vert", mVertexShader);
    Library::CreatePixelShader(device, "show/Background.frag", mPixelShader);
    Library::CreateInputLayout(device, Library::TexturedVertexLayout, mVertexShader, mInputLayout);
    mIndexCount = static_cast<std::uint32_t>(BackgroundIndices.size());
    Library::CreateIndexBuffer16(device, BackgroundIndices, mIndexBuffer);
    Library::CreateConstantBuffer(device, sizeof(CBufferPerObject), mTransformationBuffer);
    Library::CreateConstantBuffer(device, sizeof(CAlphaBufferPerObject), mAlphaBuffer);
    Library::CreateSamplerState(device, mSampler);
    Library::CreateDepthAlwaysState(device, mDepthAlways);
}

void Background::Render(const Library::FrameTime& frameTime)
{
    // The first Render fixes the time origin for the drift path and for the end time; Signature
    // reports nothing before it.
    if (!mStarted) {
        mStarted = true;
        mFirstTime = static_cast<float>(frameTime.sinceStart);
    }
    if (!WillDraw(frameTime)) {
        return;
    }
    // The states are reset afterwards, so components drawn later do not inherit the always-pass
    // depth state of Draw.
    Draw(WorldViewProjection(frameTime));
    auto& context = mGame->Context();
    context.RSSetState(&Library::RasterizerStates::SolidCullBackCcw);
    context.OMSetBlendState(nullptr);
    context.OMSetDepthStencilState(nullptr);
}

void Background::Draw(const Library::Float4x4& worldViewProjection)
{
    auto& context = mGame->Context();
    BindIndexedMesh(context, mInputLayout, mVertexBuffer, sizeof(TexturedVertex), mIndexBuffer, mVertexShader, mPixelShader);

    const CBufferPerObject transformation{Library::Transpose(worldViewProjection)};
    context.UpdateSubresource(mTransformationBuffer, &transformation);
    context.VSSetConstantBuffers(0, &mTransformationBuffer);
    context.UpdateSubresource(mAlphaBuffer, &mAlpha);
    context.PSSetConstantBuffers(0, &mAlphaBuffer);
    // Without a decoded picture no texture is bound, which draws the quad black.
    context.PSSetShaderResources(0, mPicture.View ? &mPicture.View : nullptr);
    context.PSSetSamplers(0, &mSampler);
    context.RSSetState(&Library::RasterizerStates::SolidCullBackCcw);
    context.OMSetBlendState(nullptr);
    context.OMSetDepthStencilState(&mDepthAlways);
    context.DrawIndexed(mIndexCount, 0, 0);
}

std::optional<Library::DrawSignature> Background::Signature(const Library::FrameTime& frameTime) const
{
    if (!mStarted) {
        return std::nullopt;
    }
    Library::DrawSignature signature;
    if (!WillDraw(frameTime)) {
        // Past the end time an empty signature stands for a frame in which the background draws
        // nothing.
        return signature;
    }
    for (const std::uint64_t serial :
        {mVertexBuffer.Serial(), mPixelShader.Serial(), Library::TextureSerial(mPicture.View)}) {
        Library::AppendToSignature(signature, serial);
    }
    Library::AppendToSignature(signature, WorldViewProjection(frameTime));
    Library::AppendToSignature(signature, mAlpha);
    return signature;
}

bool Background::OverwritesTarget(const Library::FrameTime& frameTime) const
{
    // With a zero render size the margins below could not be formed, so coverage is never claimed.
    if (!mStarted || !IsShown() || !WillDraw(frameTime) || mRenderWidth == 0 || mRenderHeight == 0) {
        return false;
    }
    const auto wvp = WorldViewProjection(frameTime);
    std::array<Library::Float4, 4> clipCorners{};
    for (std::size_t i = 0; i < mCorners.size(); ++i) {
        clipCorners[i] = Library::Transform(mCorners[i], wvp);
    }
    // Two pixels beyond the edges, for the sample positions and the rounding of the rasterizer.
    return QuadCoversViewport(clipCorners, 4.0f / static_cast<float>(mRenderWidth),
        4.0f / static_cast<float>(mRenderHeight));
}

bool Background::WillDraw(const Library::FrameTime& frameTime) const
{
    const float elapsed = static_cast<float>(frameTime.sinceStart) - mFirstTime;
    // With the default end time of 20 the background disappears 20 seconds after its first frame;
    // an end time of 0 or less never stops it.
    return !(mEndTime > 0.0f && elapsed > mEndTime) && mVertexBuffer && mVertexShader;
}

Library::Float4x4 Background::WorldViewProjection(const Library::FrameTime& frameTime) const
{
    // The drift translation comes first and the camera's view-projection after it, in row-vector
    // order.
    return Library::Multiply(ComputeDrift(frameTime), mCamera->ViewProjectionMatrix());
}

Library::Float4x4 Background::ComputeDrift(const Library::FrameTime& frameTime) const
{
    const float elapsed = static_cast<float>(frameTime.sinceStart) - mFirstTime;
    const auto [x, y] = ComputeDriftOffset(elapsed, mMoving, mScale);
    return Library::Translation(x, y, DriftDepth);
}

} // namespace Rendering
