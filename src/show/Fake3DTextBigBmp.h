// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/DrawableGameComponent.h"
#include "framework/GpuResources.h"
#include "framework/TextureRes.h"
#include "framework/VectorMath.h"
#include "show/TitleLayout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Rendering {

// The slanted 3D title, drawn with the orthographic camera: one quad per letter from the built-in
// letter pictures, each over its translucent shadow. From its first frame the letters move apart for
// three seconds; then each is wiped away along an edge running from its top-left to its bottom-right
// corner, and the title draws nothing from then on, also after a seek backwards.
class Fake3DTextBigBmp : public Library::DrawableGameComponent {
    RTTI_DECLARATIONS(Fake3DTextBigBmp, Library::DrawableGameComponent)

public:
    // title is UTF-8; it is trimmed and upper-cased (PrepareTitle). fadeTime 0 means no fade-in.
    Fake3DTextBigBmp(Library::Game& game, std::shared_ptr<Library::Camera> camera, std::string_view title,
        std::uint32_t width, std::uint32_t height, float fadeStartAlpha, float fadeTime);

    // Loads the letter pictures (built-in pictures 324 and 325; one that does not decode throws
    // GameException) and, for a title that is not empty, the letters and the pipeline.
    void SetUp() override;
    void Render(const Library::FrameTime& frameTime) override;
    std::optional<Library::PixelArea> DrawnArea(const Library::FrameTime& frameTime) const override;

    // The prepared title, UTF-8.
    std::string Text() const;
    // Extra spacing of the last frame drawn, world units.
    float Spacing() const { return mSpacing; }
    bool WipeDone() const { return mWipeDone; }

    // Mirrors of the shaders' constant blocks (std140).
    struct CBufferPerObject {
        Library::Float4x4 WorldViewProjection;
    };
    struct CInfoBufferPerObject {
        float s_swipe = 0.0f;
        float s_penultimate = TitleWipePenultimate;
        float s_alpha = 1.0f;
        float s_dummy = 0.0f;
    };
    const CInfoBufferPerObject& Info() const { return mInfo; }

private:
    struct LetterRecord {
        char32_t character;
        int index;
        Library::Buffer buffer; // empty for a blank character
    };

    // The r of the letters' layout: the frame's height / width, in frames narrower than 4:3 that of
    // a 4:3 frame or less, so that the whole title fits the frame's width.
    float Aspect() const { return mLayoutAspect; }
    void CreateLetters();
    void UpdateFrame(float tau);
    void DrawPass(const Library::TextureRes& texture, float offsetX, float offsetY, float z);
    void DrawLetter(const LetterRecord& letter, float x, float y, float z);

    CBufferPerObject mWvp{}; // transposed world-view-projection of the letter being drawn
    Library::TextureRes mLetterTexture;
    Library::TextureRes mShadowTexture;
    std::vector<LetterRecord> mLetters; // one per character of mText, in order
    std::u32string mText;
    float mLetterZ = TitleLetterZ;
    AdvanceWidths mAdvanceWidths;
    CInfoBufferPerObject mInfo;
    bool mWipeDone = false;
    float mStartTime = 0.0f; // show seconds of the first frame drawn; 0: not drawn yet
    float mWipeBoost = TitleWipeBoost;
    float mSpreadTime = TitleSpreadTime;
    float mFadeStartAlpha;
    float mFadeTime;
    std::uint32_t mWidth;
    std::uint32_t mHeight;
    float mLayoutAspect = 1.0f; // the r the letters are laid out for, set by SetUp
    float mSpacing = 0.0f; // world units added to the advance of every letter that is not blank
    Library::Buffer mIndexBuffer;
    Library::VertexShader mVertexShader;
    Library::PixelShader mPixelShader;
    Library::InputLayout mInputLayout;
    Library::Buffer mConstantBuffer;
    Library::Buffer mInfoBuffer;
    Library::SamplerState mSampler;
    Library::BlendState mAlphaBlend;
    Library::BlendState mNoBlend;
    Library::DepthStencilState mDepthAlways;
    Library::DepthStencilState mDepthLessEqual;
};

static_assert(sizeof(Fake3DTextBigBmp::CBufferPerObject) == 64);
static_assert(offsetof(Fake3DTextBigBmp::CInfoBufferPerObject, s_swipe) == 0);
static_assert(offsetof(Fake3DTextBigBmp::CInfoBufferPerObject, s_penultimate) == 4);
static_assert(offsetof(Fake3DTextBigBmp::CInfoBufferPerObject, s_alpha) == 8);
static_assert(offsetof(Fake3DTextBigBmp::CInfoBufferPerObject, s_dummy) == 12);
static_assert(sizeof(Fake3DTextBigBmp::CInfoBufferPerObject) == 16);

} // namespace Rendering
