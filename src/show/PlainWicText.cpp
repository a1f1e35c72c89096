// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/PlainWicText.h"

#include "framework/Camera.h"
#include "framework/Game.h"
#include "show/TextLayout.h"

namespace Rendering {

// The texture size comes from the text bitmap's width, and the line quads are sized against it.
PlainWicText::PlainWicText(Library::Game& game, std::shared_ptr<Library::Camera> camera, QImage text, QImage shadow,
    std::vector<std::array<float, 2>> lineSizes, float startTime, float endTime)
    : DrawableGameComponent(game, std::move(camera)),
      mTextBitmap(std::move(text)),
      mShadowBitmap(std::move(shadow)),
      mLineSizes(std::move(lineSizes)),
      mTextureSize(mTextBitmap.width()),
      mStartTime(startTime),
      mEndTime(endTime)
{
}

void PlainWicText::SetUp()
{
    auto& device = mGame->Device();
    mTextTexture.CreateFromImage(device, mTextBitmap);
    // A null shadow image creates no shadow texture, so Render draws the text quads alone.
    if (!mShadowBitmap.isNull()) {
        mShadowTexture.CreateFromImage(device, mShadowBitmap);
    }
    mTextBitmap = {};
    mShadowBitmap = {};
    // Each line gets its own vertex buffer, matching the one quad per line that Render draws.
    mVertexBuffers.resize(mLineSizes.size());
    for (auto& buffer : mVertexBuffers) {
        CreateTextQuadBuffer(device, buffer);
    }
    mPipeline.Create(device);
}

void PlainWicText::Render(const Library::FrameTime& frameTime)
{
    const auto t = static_cast<float>(frameTime.sinceStart);
    // Outside CreditDrawn's window, or before SetUp has built the pipeline, nothing is drawn.
    if (!CreditDrawn(t, mStartTime, mEndTime) || !mPipeline) {
        return;
    }
    const float drift = CreditDrift(t, mStartTime, mEndTime, mDrifting);
    // Quads are rebuilt every frame from the line sizes and the scale, so SetSizeScale takes
    // effect on the next frame.
    const auto quads = CreditLineQuads(mLineSizes, mTextureSize, mSizeScale);
    auto& context = mGame->Context();
    const auto draw = [&](std::size_t line, bool shadow) {
        auto offset = CreditLineOffset(line, drift, shadow, mShadowOffset);
        // mPosition moves every line and its shadow by the same amount.
        offset = {offset[0] + mPosition[0], offset[1] + mPosition[1]};
        mPipeline.DrawQuad(context, mVertexBuffers[line], quads[line], shadow ? mShadowTexture.View : mTextTexture.View,
            *mCamera, offset, 1.0f);
    };
    mPipeline.Begin(context);
    // Line by line, the shadow goes before its text, so each line's text covers its own shadow,
    // while a later line's shadow lands over earlier lines.
    for (std::size_t line = 0; line < quads.size(); ++line) {
        if (mShadowTexture.View) {
            draw(line, true);
        }
        draw(line, false);
    }
    mPipeline.End(context);
}

} // namespace Rendering
