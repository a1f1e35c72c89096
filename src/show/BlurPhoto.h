// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/DrawableGameComponent.h"
#include "framework/GpuResources.h"
#include "framework/TextureRes.h"
#include "framework/VectorMath.h"
#include "project/AnimationScript.h"
#include "show/CollageLayout.h"
#include "transitions/PhotoShaders.h"

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

namespace Rendering {

// One photo of a scripted collage: the quad of a prepared canvas that flies through the 3D scene
// along its script entry, seen by the perspective camera. It is drawn from startTime to
// startTime + disappear inclusive, without a fade.
class BlurPhoto : public Library::DrawableGameComponent {
    RTTI_DECLARATIONS(BlurPhoto, Library::DrawableGameComponent)

public:
    // entry's times are already stretched to the show (ScaleCollageEntry); the texture holds the
    // canvas whose framed photo covers [0, texRight] x [0, texBottom].
    BlurPhoto(Library::Game& game, std::shared_ptr<Library::Camera> camera,
        std::shared_ptr<const Library::TextureRes> texture, float texRight, float texBottom,
        std::shared_ptr<const BlurPhotoAniInfo> entry, float startTime, int script);

    void SetUp() override;
    void Render(const Library::FrameTime& frameTime) override;
    // The quad, the canvas and where the script puts it: a photo that has landed signs alike.
    std::optional<Library::DrawSignature> Signature(const Library::FrameTime& frameTime) const override;

    float StartTime() const { return mStartTime; }
    float EndTime() const { return mStartTime + mEntry->disappear; }
    const BlurPhotoAniInfo& Entry() const { return *mEntry; }
    const std::filesystem::path& PhotoPath() const { return mTexture->Path; }
    const Library::TextureRes& Texture() const { return *mTexture; }
    // The built-in script the photo's entry comes from.
    int Script() const { return mScript; }

    struct CBufferPerObject {
        Library::Float4x4 WorldViewProjection;
    };

private:
    // Writes the quad and binds everything the card draws with, but the pixel shader's constants
    // and the depth-stencil state; returns the border cells' constants.
    CEdgeBufferPerObject Bind(float e);
    // With one sample per pixel: draws the opaque middles of the cards that draw one after another
    // from this one on, from the top card down. Each middle claims its pixels in the stencil with
    // the card's place in the run (1 for the lowest), so that the cards under it skip them: a CPU
    // rasterizer would otherwise shade every card of a stack in full. Each card then draws its
    // border in its turn, over the cards under it but not over the middles of the cards above.
    void ClaimMiddles(const Library::FrameTime& frameTime);
    bool DrawsAt(float t) const;
    // Whether the game's target has one sample per pixel, so that the card covers its border pixels.
    bool SmoothsEdges() const;
    Library::Float4x4 WorldViewProjection(float e) const;
    // Writes the card's quad; without multisampling widened by a pixel of wvp and cut into a middle
    // cell and a band of cells along its border, and returns the border cells' pixel shader constants.
    CEdgeBufferPerObject WriteQuad(const Library::Float4x4& wvp);
    // A pixel's size in world units at (x, y) of the card's plane.
    float PixelSizeAt(const Library::Float4x4& wvp, float x, float y) const;

    std::shared_ptr<const Library::TextureRes> mTexture;
    float mTexRight;
    float mTexBottom;
    float mQuadZ = 0.0f;
    float mLandscapeHalfHeight = 0.6f;
    float mPortraitHalfHeight = 0.6f;
    std::shared_ptr<const BlurPhotoAniInfo> mEntry;
    float mStartTime;
    int mScript;
    CollageFit mFit; // for the frame's shape
    std::array<TexturedVertex, 4> mQuad{};
    Library::Buffer mVertexBuffer;
    Library::Buffer mIndexBuffer;
    Library::VertexShader mVertexShader;
    Library::PixelShader mPixelShader;
    Library::PixelShader mEdgePixelShader;  // the border cells' without multisampling
    Library::InputLayout mInputLayout;
    Library::Buffer mConstantBuffer;
    Library::Buffer mEdgeBuffer;
    Library::SamplerState mSampler;
    Library::BlendState mAlphaBlend;
    Library::BlendState mNoBlend;
    Library::DepthStencilState mDepthAlways;
    Library::DepthStencilState mDepthLessEqual;
    Library::DepthStencilState mClaimMiddle;   // without multisampling: middles, from the top down
    Library::DepthStencilState mUnderClaims;   // without multisampling: borders, from the bottom up
    std::uint32_t mClaim = 0;    // the card's place in this frame's run, 0 before its middle is drawn
    double mClaimTime = 0.0;     // the show time of that frame
    // With the last card of the run: the cards whose claims it takes away after its border.
    std::vector<BlurPhoto*> mClaimants;
    Library::DepthStencilState mLowestMiddle;  // the run's lowest card: tested, claims nothing
    Library::DepthStencilState mUnclaim;
    Library::BlendState mNoColour;
    Library::PixelShader mStencilPixelShader;  // draws nothing but the stencil
};

static_assert(sizeof(BlurPhoto::CBufferPerObject) == 64);

} // namespace Rendering
