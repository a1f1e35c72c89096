// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/BlurPhoto.h"

#include "framework/Camera.h"
#include "framework/Game.h"
#include "framework/GpuHelpers.h"
#include "show/CollageLayout.h"
#include "show/MeshBinding.h"

#include <cstring>

namespace Rendering {

namespace {

constexpr auto PhotoIndices = QuadIndices<1>();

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
    const auto quad = CollageQuad(mTexRight, mTexBottom, halfHeight, mQuadZ);
    Library::CreateDynamicVertexBuffer(device, sizeof(quad), mVertexBuffer);
    if (void* mapped = mGame->Context().Map(mVertexBuffer, Library::MapMode::WriteDiscard)) {
        std::memcpy(mapped, quad.data(), sizeof(quad));
        mGame->Context().Unmap(mVertexBuffer);
    }
    Library::CreateIndexBuffer16(device, PhotoIndices, mIndexBuffer);
    Library::CreateVertexShader(device, "framework/Textured.vert", mVertexShader);
    Library::CreatePixelShader(device, "show/AlphaTextured.frag", mPixelShader);
    Library::CreateInputLayout(device, Library::TexturedVertexLayout, mVertexShader, mInputLayout);
    Library::CreateConstantBuffer(device, sizeof(CBufferPerObject), mConstantBuffer);
    Library::CreateConstantBuffer(device, sizeof(CAlphaBufferPerObject), mAlphaBuffer);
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

void BlurPhoto::Draw(float e)
{
    auto& context = mGame->Context();
    mAlpha.s_alpha[0] = 1.0f;
    const CBufferPerObject transformation{Library::Transpose(WorldViewProjection(e))};
    BindIndexedMesh(context, mInputLayout, mVertexBuffer, sizeof(TexturedVertex), mIndexBuffer, mVertexShader, mPixelShader);
    context.UpdateSubresource(mConstantBuffer, &transformation);
    context.UpdateSubresource(mAlphaBuffer, &mAlpha);
    context.VSSetConstantBuffers(0, &mConstantBuffer);
    context.PSSetConstantBuffers(0, &mAlphaBuffer);
    context.PSSetShaderResources(0, mTexture && mTexture->View ? &mTexture->View : nullptr);
    context.PSSetSamplers(0, &mSampler);
    context.OMSetBlendState(&mAlphaBlend);
    context.RSSetState(&Library::RasterizerStates::SolidCullBackCcw);
    context.DrawIndexed(static_cast<std::uint32_t>(PhotoIndices.size()), 0, 0);
    context.OMSetBlendState(&mNoBlend);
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
