// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/Fake3DTextBigBmp.h"

#include "framework/Camera.h"
#include "framework/Game.h"
#include "framework/GpuHelpers.h"
#include "show/MeshBinding.h"
#include "transitions/PhotoGeometry.h"

#include <pellora_resources.h>

#include <QString>

#include <algorithm>

namespace Rendering {

namespace {

// Every letter has its own vertex buffer holding one quad. All of them are drawn with these
// indices, through the single index buffer that the constructor makes.
constexpr auto LetterIndices = QuadIndices<1>();
constexpr float ShadowOffsetX = 0.02f;   // the shadow lies down to the right of its letter
constexpr float ShadowOffsetY = -0.02f;
constexpr float ShadowDepthStep = 0.003f; // and just behind it

// The layout must match the letter vertex: a float4 position, then two float2 coordinate pairs
// packed straight after it, all read from slot 0.
const std::array<Library::InputElementDesc, 3> LetterLayout = {{
    {"POSITION", 0, Library::Format::R32G32B32A32Float, 0, 0},
    {"TEXCOORD", 0, Library::Format::R32G32Float, 0, Library::AppendAlignedElement},
    {"FULLTEXCOORD", 0, Library::Format::R32G32Float, 0, Library::AppendAlignedElement},
}};

} // namespace

// The index buffer is made here and not in SetUp, so it exists even for a title that turns out to
// be empty.
Fake3DTextBigBmp::Fake3DTextBigBmp(Library::Game& game, std::shared_ptr<Library::Camera> camera,
    std::string_view title, std::uint32_t width, std::uint32_t height, float fadeStartAlpha, float fadeTime)
    : DrawableGameComponent(game, std::move(camera)),
      mText(PrepareTitle(title)),
      mFadeStartAlpha(fadeStartAlpha),
      mFadeTime(fadeTime),
      mWidth(width),
      mHeight(height)
{
    Library::CreateIndexBuffer16(mGame->Device(), LetterIndices, mIndexBuffer);
}

void Fake3DTextBigBmp::SetUp()
{
    auto& device = mGame->Device();
    mLetterTexture.LoadFromMemory(device, Pellora::Resources::Find(Pellora::Resources::Letters));
    mShadowTexture.LoadFromMemory(device, Pellora::Resources::Find(Pellora::Resources::LetterShadows));
    // The layout ratio is height / width, and std::max keeps a width of 0 from dividing by zero.
    // For example, 1920 x 1080 passes 0.5625 to TitleLayoutAspect.
    mAdvanceWidths = TitleAdvanceWidths();
    mLayoutAspect =
        TitleLayoutAspect(mAdvanceWidths, mText, static_cast<float>(mHeight) / static_cast<float>(std::max(mWidth, 1u)));
    // The textures are loaded even for an empty title. Returning here leaves mLetters empty, and
    // Render and DrawnArea take that to mean nothing is drawn.
    if (mText.empty()) {
        return;
    }
    // This must follow the mLayoutAspect assignment, because CreateLetters builds each quad for
    // Aspect().
    CreateLetters();
    Library::CreateVertexShader(device, "show/Fake3DText.vert", mVertexShader);
    Library::CreatePixelShader(device, "show/Fake3DText.frag", mPixelShader);
    // The input layout is checked against the vertex shader, so that shader has to exist first.
    Library::CreateInputLayout(device, LetterLayout, mVertexShader, mInputLayout);
    Library::CreateConstantBuffer(device, sizeof(CBufferPerObject), mConstantBuffer);
    Library::CreateConstantBuffer(device, sizeof(CInfoBufferPerObject), mInfoBuffer);
    Library::CreateSamplerState(device, mSampler);
    Library::CreateAlphaBlendState(device, mAlphaBlend);
    Library::CreateNoBlendState(device, mNoBlend);
    Library::CreateDepthAlwaysState(device, mDepthAlways);
    Library::CreateDepthLessEqualState(device, mDepthLessEqual);
}

std::string Fake3DTextBigBmp::Text() const
{
    return QString::fromStdU32String(mText).toStdString();
}

void Fake3DTextBigBmp::CreateLetters()
{
    const float r = Aspect();
    mLetters.clear();
    // There is one record per character, blanks included. A blank gets no buffer, but its index
    // still takes part in the advance that DrawPass sums.
    for (std::size_t i = 0; i < mText.size(); ++i) {
        LetterRecord letter{mText[i], static_cast<int>(i), {}};
        if (!IsBlankCharacter(letter.character)) {
            const auto quad = LetterQuad(letter.character, r);
            Library::CreateStaticVertexBuffer(mGame->Device(), quad.data(), sizeof(quad), letter.buffer);
        }
        mLetters.push_back(std::move(letter));
    }
}

// Nothing once the title has been wiped off; anywhere before.
std::optional<Library::PixelArea> Fake3DTextBigBmp::DrawnArea(const Library::FrameTime&) const
{
    // The frame time is ignored. Once mWipeDone is set, a frame from before the wipe also reports
    // an empty area, which matches Render drawing nothing.
    return mLetters.empty() || mWipeDone ? std::optional(Library::PixelArea{}) : std::nullopt;
}

void Fake3DTextBigBmp::Render(const Library::FrameTime& frameTime)
{
    if (mLetters.empty()) {
        return; // an empty title made no pipeline
    }
    auto& context = mGame->Context();
    // Depth-always applies only while the title draws. The less-equal state is restored
    // afterwards, even when the wipe is done.
    context.OMSetDepthStencilState(&mDepthAlways, 0);
    if (!mWipeDone) {
        const auto t = static_cast<float>(frameTime.sinceStart);
        // The clock starts at the first frame drawn. A first frame at 12.5 s and a later one at 14
        // s give tau 1.5.
        if (mStartTime == 0.0f) {
            mStartTime = t;
        }
        UpdateFrame(t - mStartTime);
        // The shadow is drawn first and slightly farther back, so the letter's alpha blend lands
        // on top of its own shadow.
        DrawPass(mShadowTexture, ShadowOffsetX, ShadowOffsetY, mLetterZ - ShadowDepthStep);
        DrawPass(mLetterTexture, 0.0f, 0.0f, mLetterZ);
    }
    context.OMSetDepthStencilState(&mDepthLessEqual, 0);
}

void Fake3DTextBigBmp::UpdateFrame(float tau)
{
    // SpreadSpacing is given the previous spacing and returns the new one. Both DrawPass calls of
    // this frame read that result.
    mSpacing = SpreadSpacing(tau, Aspect(), mSpreadTime, mSpacing);
    mInfo.s_alpha = TitleFadeAlpha(tau, mFadeStartAlpha, mFadeTime);
    // The wipe only runs after the spread. Once NextWipe reports done, Render stops calling
    // UpdateFrame, so the state stays done.
    if (tau >= mSpreadTime) {
        const WipeState wipe = NextWipe({mInfo.s_swipe, mWipeBoost, mWipeDone}, tau, mSpreadTime, mInfo.s_penultimate);
        mInfo.s_swipe = wipe.swipe;
        mWipeBoost = wipe.boost;
        mWipeDone = wipe.done;
    }
}

void Fake3DTextBigBmp::DrawPass(const Library::TextureRes& texture, float offsetX, float offsetY, float z)
{
    const float r = Aspect();
    // Both passes compute the same positions from the same spacing. The shadow differs only by its
    // fixed offset.
    const float startX = TitleStartX(mAdvanceWidths, mText, mSpacing, r);
    // A texture without a view binds null rather than a stale picture.
    mGame->Context().PSSetShaderResources(0, texture.View ? &texture.View : nullptr);
    float position = 0.0f;
    for (const auto& letter : mLetters) {
        position += LetterStep(mAdvanceWidths, mText, static_cast<std::size_t>(letter.index), startX, mSpacing, r);
        // Blanks move the pen forward but draw nothing.
        if (letter.buffer) {
            DrawLetter(letter, position + offsetX, offsetY, z);
        }
    }
}

void Fake3DTextBigBmp::DrawLetter(const LetterRecord& letter, float x, float y, float z)
{
    auto& context = mGame->Context();
    // The mesh is bound per letter because each letter's quad lives in its own vertex buffer.
    BindIndexedMesh(context, mInputLayout, letter.buffer, sizeof(LetterVertex), mIndexBuffer, mVertexShader, mPixelShader);
    const auto world = Library::Translation(x, y, z);
    // Only the translation differs from letter to letter. The product is transposed to match the
    // shader's matrix layout.
    mWvp.WorldViewProjection = Library::Transpose(Library::Multiply(world, mCamera->ViewProjectionMatrix()));
    context.UpdateSubresource(mConstantBuffer, &mWvp);
    context.VSSetConstantBuffers(0, &mConstantBuffer);
    // All letters share the same mInfo (swipe, penultimate, alpha), which is uploaded again for
    // each draw.
    context.UpdateSubresource(mInfoBuffer, &mInfo);
    context.PSSetConstantBuffers(0, &mInfoBuffer);
    context.PSSetSamplers(0, &mSampler);
    context.OMSetBlendState(&mAlphaBlend);
    context.RSSetState(&Library::RasterizerStates::SolidCullBackCcw);
    context.DrawIndexed(static_cast<std::uint32_t>(LetterIndices.size()), 0, 0);
    // Alpha blending is switched back off, so later draws do not inherit it.
    context.OMSetBlendState(&mNoBlend);
}

} // namespace Rendering
