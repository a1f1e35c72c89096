// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/BlurPhoto.h"

#include "framework/Camera.h"
#include "framework/Game.h"
#include "framework/GpuHelpers.h"
#include "show/CollageLayout.h"
#include "show/MeshBinding.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace Rendering {

namespace {

constexpr auto PhotoIndices = QuadIndices<1>();
constexpr auto BandIndices = QuadIndices<BandCellCount>();
constexpr auto MiddleCellIndexCount = static_cast<std::uint32_t>(PhotoIndices.size());

} // namespace

BlurPhoto::BlurPhoto(Library::Game& game, std::shared_ptr<Library::Camera> camera,
    std::shared_ptr<const Library::TextureRes> texture, float texRight, float texBottom,
    std::shared_ptr<const BlurPhotoAniInfo> entry, float startTime, int script)
    : DrawableGameComponent(game, std::move(camera)),
      mTexture(std::move(texture)),
      mTexRight(texRight),
      mTexBottom(texBottom),
      mEntry(std::move(entry)),
      mStartTime(startTime),
      mScript(script),
      mFit(CollageFitFor(static_cast<float>(game.ScreenWidth()), static_cast<float>(game.ScreenHeight())))
{
}

void BlurPhoto::SetUp()
{
    auto& device = mGame->Device();
    const float halfHeight = mTexRight >= mTexBottom ? mLandscapeHalfHeight : mPortraitHalfHeight;
    mQuad = CollageQuad(mTexRight, mTexBottom, halfHeight, mQuadZ);
    if (SmoothsEdges()) {
        Library::CreateDynamicVertexBuffer(device, BandCellCount * sizeof(mQuad), mVertexBuffer);
        Library::CreateIndexBuffer16(device, BandIndices, mIndexBuffer);
        Library::CreatePixelShader(device, "framework/TexturedSmoothEdges.frag", mEdgePixelShader);
    } else {
        Library::CreateDynamicVertexBuffer(device, sizeof(mQuad), mVertexBuffer);
        Library::CreateIndexBuffer16(device, PhotoIndices, mIndexBuffer);
    }
    Library::CreateVertexShader(device, "framework/Textured.vert", mVertexShader);
    Library::CreatePixelShader(device, "framework/Textured.frag", mPixelShader);
    Library::CreateInputLayout(device, Library::TexturedVertexLayout, mVertexShader, mInputLayout);
    Library::CreateConstantBuffer(device, sizeof(CBufferPerObject), mConstantBuffer);
    Library::CreateConstantBuffer(device, sizeof(CEdgeBufferPerObject), mEdgeBuffer);
    Library::CreatePhotoSamplerState(device, mSampler);
    Library::CreateAlphaBlendState(device, mAlphaBlend);
    Library::CreateNoBlendState(device, mNoBlend);
    Library::CreateDepthAlwaysState(device, mDepthAlways);
    Library::CreateDepthLessEqualState(device, mDepthLessEqual);
}

void BlurPhoto::Render(const Library::FrameTime& frameTime)
{
    const auto t = static_cast<float>(frameTime.sinceStart);
    if (!DrawsAt(t)) {
        return;
    }
    auto& context = mGame->Context();
    context.OMSetDepthStencilState(&mDepthAlways);
    Draw(t - mStartTime);
    context.OMSetDepthStencilState(&mDepthLessEqual);
}

float BlurPhoto::PixelSizeAt(const Library::Float4x4& wvp, float x, float y) const
{
    return PixelSize(wvp, x, y, mQuadZ, static_cast<float>(mGame->ScreenWidth()),
        static_cast<float>(mGame->ScreenHeight()));
}

CEdgeBufferPerObject BlurPhoto::WriteQuad(const Library::Float4x4& wvp)
{
    std::array<TexturedVertex, 4> quad = mQuad;
    std::array<TexturedVertex, BandCellCount * 4> cells{};
    std::span<const TexturedVertex> vertices = quad;
    CEdgeBufferPerObject edges;
    if (SmoothsEdges()) {
        const float pixel = PixelSizeAt(wvp, 0.0f, 0.0f);
        edges = SmoothBorders(quad, {}, pixel);
        // Wide enough for the pixels the border crosses where the card's pixels are largest: a
        // turned card's far side may have larger ones than its centre.
        float largest = pixel;
        for (const TexturedVertex& corner : mQuad) {
            largest = std::max(largest, PixelSizeAt(wvp, corner.position[0], corner.position[1]));
        }
        cells = CutBorderBand(quad, pixel + 2.0f * largest);
        vertices = cells;
    }
    auto& context = mGame->Context();
    if (void* mapped = context.Map(mVertexBuffer, Library::MapMode::WriteDiscard)) {
        std::memcpy(mapped, vertices.data(), vertices.size_bytes());
        context.Unmap(mVertexBuffer);
    }
    return edges;
}

void BlurPhoto::Draw(float e)
{
    auto& context = mGame->Context();
    const Library::Float4x4 wvp = WorldViewProjection(e);
    const CBufferPerObject transformation{Library::Transpose(wvp)};
    const CEdgeBufferPerObject edges = WriteQuad(wvp);
    BindIndexedMesh(context, mInputLayout, mVertexBuffer, sizeof(TexturedVertex), mIndexBuffer, mVertexShader, mPixelShader);
    context.UpdateSubresource(mConstantBuffer, &transformation);
    context.VSSetConstantBuffers(0, &mConstantBuffer);
    context.PSSetShaderResources(0, mTexture && mTexture->View ? &mTexture->View : nullptr);
    context.PSSetSamplers(0, &mSampler);
    context.OMSetBlendState(&mAlphaBlend);
    context.RSSetState(&Library::RasterizerStates::SolidCullBackCcw);
    context.DrawIndexed(MiddleCellIndexCount, 0, 0);
    if (SmoothsEdges()) {
        // Only the cells along the border count samples: a CPU rasterizer would count them for every
        // pixel of a shader that has the counting in it.
        context.UpdateSubresource(mEdgeBuffer, &edges);
        context.PSSetConstantBuffers(0, &mEdgeBuffer);
        context.PSSetShader(&mEdgePixelShader);
        context.DrawIndexed(
            static_cast<std::uint32_t>(BandIndices.size()) - MiddleCellIndexCount, MiddleCellIndexCount, 0);
    }
    context.OMSetBlendState(&mNoBlend);
}

bool BlurPhoto::SmoothsEdges() const
{
    return mGame->SampleCount() == 1;
}

bool BlurPhoto::DrawsAt(float t) const
{
    return mVertexBuffer && CollagePhotoShownAt(mStartTime, mEntry->disappear, t);
}

Library::Float4x4 BlurPhoto::WorldViewProjection(float e) const
{
    return Library::Multiply(FitCollageWorld(CollageWorld(*mEntry, e), mFit), mCamera->ViewProjectionMatrix());
}

std::optional<Library::DrawSignature> BlurPhoto::Signature(const Library::FrameTime& frameTime) const
{
    const auto t = static_cast<float>(frameTime.sinceStart);
    Library::DrawSignature signature;
    if (!DrawsAt(t)) {
        return signature;
    }
    for (const std::uint64_t serial : {mVertexBuffer.Serial(), mPixelShader.Serial(),
             Library::TextureSerial(mTexture ? mTexture->View : Library::ShaderResourceView())}) {
        Library::AppendToSignature(signature, serial);
    }
    Library::AppendToSignature(signature, WorldViewProjection(t - mStartTime));
    return signature;
}

} // namespace Rendering
