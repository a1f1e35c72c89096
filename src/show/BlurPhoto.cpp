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
#include <utility>
#include <vector>

namespace Rendering {

namespace {

// Middles are drawn with this many indices from offset 0 in either layout, and border cells with
// the rest of BandIndices from just after it, so the middle cell's indices lead BandIndices.
constexpr auto PhotoIndices = QuadIndices<1>();
constexpr auto BandIndices = QuadIndices<BandCellCount>();
constexpr auto MiddleCellIndexCount = static_cast<std::uint32_t>(PhotoIndices.size());

} // namespace

// mFit is worked out once, from the game's screen size at construction.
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
    // A canvas exactly as wide as it is high counts as landscape.
    const float halfHeight = mTexRight >= mTexBottom ? mLandscapeHalfHeight : mPortraitHalfHeight;
    mQuad = CollageQuad(mTexRight, mTexBottom, halfHeight, mQuadZ);
    // Without multisampling the vertex buffer holds BandCellCount quads of four vertices, and only
    // then are the border and stencil-only pixel shaders made; with multisampling it holds the one
    // quad.
    if (SmoothsEdges()) {
        Library::CreateDynamicVertexBuffer(device, BandCellCount * sizeof(mQuad), mVertexBuffer);
        Library::CreateIndexBuffer16(device, BandIndices, mIndexBuffer);
        Library::CreatePixelShader(device, "framework/TexturedSmoothEdges.frag", mEdgePixelShader);
        Library::CreatePixelShader(device, "transitions/Black.frag", mStencilPixelShader);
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
    // Both write depth as the cards always do, so that what is drawn after them meets the top card's.
    Library::DepthStencilDesc claim;
    claim.DepthFunc = Library::ComparisonFunc::Always;
    claim.StencilEnable = true;
    // Passes where the card's claim is greater than the stored stencil and writes the claim there,
    // so with claims 3, 2, 1 drawn in that order each middle takes only the pixels no higher card
    // has taken.
    claim.FrontFace = {Library::StencilOp::Keep, Library::StencilOp::Keep, Library::StencilOp::Replace,
        Library::ComparisonFunc::Greater};
    claim.BackFace = claim.FrontFace;
    Library::ThrowIfFailed(device.CreateDepthStencilState(claim, mClaimMiddle), "CreateDepthStencilState() failed!");
    Library::DepthStencilDesc under = claim;
    // Borders test GreaterEqual and write nothing: a border passes over its own claim and lower
    // ones, never over a higher card's middle.
    under.FrontFace = {Library::StencilOp::Keep, Library::StencilOp::Keep, Library::StencilOp::Keep,
        Library::ComparisonFunc::GreaterEqual};
    under.BackFace = under.FrontFace;
    Library::ThrowIfFailed(device.CreateDepthStencilState(under, mUnderClaims), "CreateDepthStencilState() failed!");
    Library::DepthStencilDesc lowest = claim;
    // The lowest card keeps the test but writes no claim, since no card below it must skip its
    // pixels.
    lowest.FrontFace.StencilPassOp = Library::StencilOp::Keep;
    lowest.BackFace = lowest.FrontFace;
    Library::ThrowIfFailed(device.CreateDepthStencilState(lowest, mLowestMiddle), "CreateDepthStencilState() failed!");
    Library::DepthStencilDesc unclaim = claim;
    unclaim.DepthWriteAll = false;
    // Every op is Zero, so each pixel of the middle goes back to 0 whatever the test; no depth is
    // written while resetting.
    unclaim.FrontFace = {Library::StencilOp::Zero, Library::StencilOp::Zero, Library::StencilOp::Zero,
        Library::ComparisonFunc::Always};
    unclaim.BackFace = unclaim.FrontFace;
    Library::ThrowIfFailed(device.CreateDepthStencilState(unclaim, mUnclaim), "CreateDepthStencilState() failed!");
    Library::BlendDesc noColour;
    noColour.RenderTarget.BlendEnable = false;
    // A write mask of 0 leaves the colour target untouched while the stencil is reset.
    noColour.RenderTarget.RenderTargetWriteMask = 0;
    Library::ThrowIfFailed(device.CreateBlendState(noColour, mNoColour), "CreateBlendState() failed!");
}

void BlurPhoto::Render(const Library::FrameTime& frameTime)
{
    const auto t = static_cast<float>(frameTime.sinceStart);
    if (!DrawsAt(t)) {
        return;
    }
    auto& context = mGame->Context();
    if (!SmoothsEdges()) {
        // With multisampling the card is one quad drawn over whatever is there, with no stencil.
        context.OMSetDepthStencilState(&mDepthAlways);
        Bind(t - mStartTime);
        context.DrawIndexed(MiddleCellIndexCount, 0, 0);
    } else {
        // The first card of a run to render claims the middles for the whole run; later cards find
        // mClaim set with this frame's time and go straight to their border.
        if (mClaim == 0 || mClaimTime != frameTime.sinceStart) {
            ClaimMiddles(frameTime);
        }
        const CEdgeBufferPerObject edges = Bind(t - mStartTime);
        context.OMSetDepthStencilState(&mUnderClaims, mClaim);
        // Only the cells along the border count samples: a CPU rasterizer would count them for every
        // pixel of a shader that has the counting in it.
        context.UpdateSubresource(mEdgeBuffer, &edges);
        context.PSSetConstantBuffers(0, &mEdgeBuffer);
        context.PSSetShader(&mEdgePixelShader);
        context.DrawIndexed(
            static_cast<std::uint32_t>(BandIndices.size()) - MiddleCellIndexCount, MiddleCellIndexCount, 0);
        // Clearing mClaim makes this card claim again the next time it renders.
        mClaim = 0;
        // No claim outlives the run: the stencil is as the cards found it.
        for (BlurPhoto* card : std::exchange(mClaimants, {})) {
            // Only the run's top card has claimants, and it renders last in the run, so every
            // border is drawn before any claim is reset. The blend and depth-stencil states are
            // set after Bind, which would otherwise restore alpha blending.
            card->Bind(t - card->mStartTime);
            context.PSSetShader(&card->mStencilPixelShader);
            context.OMSetBlendState(&mNoColour);
            context.OMSetDepthStencilState(&mUnclaim);
            context.DrawIndexed(MiddleCellIndexCount, 0, 0);
        }
    }
    // Leaves no blending and a less-or-equal depth test for the components drawn next.
    context.OMSetBlendState(&mNoBlend);
    context.OMSetDepthStencilState(&mDepthLessEqual);
}

void BlurPhoto::ClaimMiddles(const Library::FrameTime& frameTime)
{
    const auto t = static_cast<float>(frameTime.sinceStart);
    const auto& components = mGame->Components();
    const auto self = std::find_if(
        components.begin(), components.end(), [this](const auto& component) { return component.get() == this; });
    // from is this card's index among the components, or the list's size if it is not found.
    const auto from = static_cast<std::size_t>(self - components.begin());
    // The run stops where the game keeps its copy of the target, and at the first component that is
    // not a card, which must be drawn over all the cards before it.
    const std::size_t copyPoint = mGame->CopyPoint();
    // A copy point at or before this card does not bound the run.
    const std::size_t end = copyPoint > from ? copyPoint : components.size();
    constexpr std::size_t MaxClaims = 255;
    std::vector<BlurPhoto*> run;
    // Cards not shown or not drawn at t are skipped without ending the run; the loop collects at
    // most MaxClaims cards.
    for (std::size_t i = from; i < end && run.size() < MaxClaims; ++i) {
        auto* card = components[i]->As<BlurPhoto>();
        if (card == nullptr) {
            break;
        }
        if (card->IsShown() && card->DrawsAt(t)) {
            run.push_back(card);
        }
    }
    // The calling card always leads the run with claim 1, even when the loop did not take it.
    if (run.empty() || run.front() != this) {
        run.insert(run.begin(), this);
    }
    auto& context = mGame->Context();
    // Top card first: with cards A, B, C from the bottom, C claims with 3, B with 2 where C is
    // not, A draws with 1 and claims nothing. Each card records this frame's time so its own
    // Render skips claiming.
    for (std::size_t k = run.size(); k-- > 0;) {
        BlurPhoto& card = *run[k];
        card.mClaim = static_cast<std::uint32_t>(k + 1);
        card.mClaimTime = frameTime.sinceStart;
        card.Bind(t - card.mStartTime);
        context.OMSetDepthStencilState(k == 0 ? &card.mLowestMiddle : &card.mClaimMiddle, card.mClaim);
        context.DrawIndexed(MiddleCellIndexCount, 0, 0);
    }
    // The top card keeps every card but the lowest, whose middle wrote no claim.
    run.back()->mClaimants.assign(run.begin() + 1, run.end());
}

float BlurPhoto::PixelSizeAt(const Library::Float4x4& wvp, float x, float y) const
{
    return PixelSize(wvp, x, y, mQuadZ, static_cast<float>(mGame->ScreenWidth()),
        static_cast<float>(mGame->ScreenHeight()));
}

CEdgeBufferPerObject BlurPhoto::WriteQuad(const Library::Float4x4& wvp)
{
    // mQuad stays as SetUp built it; the band is cut afresh from the present wvp on each call.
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
        // The band is the centre pixel plus twice the largest pixel among centre and corners:
        // 0.002 at the centre and 0.005 at a far corner give 0.012.
        cells = CutBorderBand(quad, pixel + 2.0f * largest);
        vertices = cells;
    }
    auto& context = mGame->Context();
    // The bytes copied, four vertices or BandCellCount × 4, match the buffer size SetUp chose for
    // the same SmoothsEdges() answer; if Map gives null, nothing is copied.
    if (void* mapped = context.Map(mVertexBuffer, Library::MapMode::WriteDiscard)) {
        std::memcpy(mapped, vertices.data(), vertices.size_bytes());
        context.Unmap(mVertexBuffer);
    }
    return edges;
}

CEdgeBufferPerObject BlurPhoto::Bind(float e)
{
    auto& context = mGame->Context();
    const Library::Float4x4 wvp = WorldViewProjection(e);
    // The shader gets the transposed matrix; WriteQuad measures pixels with the untransposed one.
    const CBufferPerObject transformation{Library::Transpose(wvp)};
    const CEdgeBufferPerObject edges = WriteQuad(wvp);
    BindIndexedMesh(context, mInputLayout, mVertexBuffer, sizeof(TexturedVertex), mIndexBuffer, mVertexShader, mPixelShader);
    context.UpdateSubresource(mConstantBuffer, &transformation);
    context.VSSetConstantBuffers(0, &mConstantBuffer);
    // With no texture or no view, slot 0 is bound to nothing.
    context.PSSetShaderResources(0, mTexture && mTexture->View ? &mTexture->View : nullptr);
    context.PSSetSamplers(0, &mSampler);
    context.OMSetBlendState(&mAlphaBlend);
    context.RSSetState(&Library::RasterizerStates::SolidCullBackCcw);
    return edges;
}

bool BlurPhoto::SmoothsEdges() const
{
    return mGame->SampleCount() == 1;
}

bool BlurPhoto::DrawsAt(float t) const
{
    // The vertex buffer must also test true, which ties drawing to SetUp having made it.
    return mVertexBuffer && CollagePhotoShownAt(mStartTime, mEntry->disappear, t);
}

Library::Float4x4 BlurPhoto::WorldViewProjection(float e) const
{
    // e is seconds since the card appeared; the fit moves and shrinks the scripted world before
    // the camera's view-projection.
    return Library::Multiply(FitCollageWorld(CollageWorld(*mEntry, e), mFit), mCamera->ViewProjectionMatrix());
}

std::optional<Library::DrawSignature> BlurPhoto::Signature(const Library::FrameTime& frameTime) const
{
    const auto t = static_cast<float>(frameTime.sinceStart);
    Library::DrawSignature signature;
    if (!DrawsAt(t)) {
        // A card not drawn returns an empty signature rather than none, so all hidden cards sign
        // alike.
        return signature;
    }
    for (const std::uint64_t serial : {mVertexBuffer.Serial(), mPixelShader.Serial(),
             Library::TextureSerial(mTexture ? mTexture->View : Library::ShaderResourceView())}) {
        Library::AppendToSignature(signature, serial);
    }
    // Once every keyframe list is used up the matrix stops changing, and so does the signature.
    Library::AppendToSignature(signature, WorldViewProjection(t - mStartTime));
    return signature;
}

} // namespace Rendering
