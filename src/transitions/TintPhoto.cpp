// SPDX-License-Identifier: GPL-3.0-or-later
#include "transitions/TintPhoto.h"

namespace Rendering {

// The wipe stays 0 through enter and hold, then rises over the first 30 % of the rest. With enter
// 1, hold 3 and rest 2, restStart is 4 and the ramp is 0.6. Elapsed 4.3 gives 0.5, and 4.6 or
// later gives 1.
float HoldTintSwipe(float elapsed, const PhaseTimes& times)
{
    const float restStart = times.enter + times.hold;
    if (elapsed <= restStart) {
        return 0.0f;
    }
    const float ramp = 0.3f * times.rest;
    // With a rest of 0 the ramp is 0, and any time past restStart takes the 1.0 branch without
    // dividing.
    return elapsed >= restStart + ramp ? 1.0f : (elapsed - restStart) / ramp;
}

TintPhoto::TintPhoto(Library::Game& game, std::shared_ptr<Library::Camera> camera, float screenWidth,
    float screenHeight)
    : PhotoAnimation(game, std::move(camera), screenWidth, screenHeight)
{
}

void TintPhoto::SetUp()
{
    // The pointer into the shared map is fetched once. Buffer 0 holds the tints and buffer 1 the
    // info, matching the order DrawTint passes them.
    if (mEffect == nullptr) {
        mEffect = &Shared().Effect(mGame->Device(), "transitions/Tint.frag",
            {sizeof(CTintBufferPerObject), sizeof(CInfoBufferPerObject)});
    }
}

int TintPhoto::GetPhotoCount() const
{
    return 1;
}

int TintPhoto::GetEffectId() const
{
    return 24;
}

void TintPhoto::Render(const Library::FrameTime& frameTime)
{
    // The photo enters fully tinted; it leaves as the hold's wipe-off left it.
    if (SelectPhase(Elapsed(frameTime), Times()) == Phase::Enter) {
        mInfo.s_swipe = 0.0f;
    }
    RenderPhases(frameTime);
}

void TintPhoto::RenderHold(const Library::FrameTime& frameTime, float elapsed)
{
    mInfo.s_swipe = HoldTintSwipe(elapsed, Times());
    // The hold draws the photo as entry ends (t = 1), with the current wipe, then the frame ring
    // over it.
    RenderEnter(frameTime, 1.0f, mFrameSpan);
    DrawFrameRing(1.0f, mFrameSpan);
}

void TintPhoto::RenderEnter(const Library::FrameTime&, float t, float)
{
    // RenderHold goes through here, so opacity is refreshed every enter and hold frame. Leaving
    // keeps the last value set.
    mColors.SetOpacity(mTintOpacity);
    if (!mPhotos.empty()) {
        const Library::TextureRes& photo = *mPhotos.front();
        // Landscape and square photos give 1. Portrait gives width over height, so 600×800 gives
        // 0.75.
        mInfo.s_img_width = photo.FloatWidth >= photo.FloatHeight ? 1.0f : photo.FloatWidth / photo.FloatHeight;
    }
    DrawTint(t, false);
}

void TintPhoto::RenderLeave(const Library::FrameTime&, float t, float)
{
    DrawTint(t, true);
}

void TintPhoto::DrawTint(float t, bool leaving)
{
    const CTintBufferPerObject tints = ShaderTints(mColors);
    if (!SmoothsEdges()) {
        DrawEffectQuad(mEffect, {&tints, &mInfo}, t, leaving);
        return;
    }
    // The software rasterizer's way, where every instruction runs for every pixel: the bands still
    // tinted are cut as geometry and tinted with their one colour, the rest is the photo as it is.
    if (mBandEffect == nullptr) {
        mBandEffect = &Shared().Effect(mGame->Device(), "transitions/TintBand.frag", {sizeof(CTintBandPerObject)});
    }
    BuildPhotoQuad(t, leaving);
    const std::array<std::array<float, 4>, 4> colours{tints.s_tint1, tints.s_tint2, tints.s_tint3, tints.s_tint4};
    DrawMarkedThenFirst(
        [&] {
            const bool fromLeft = mInfo.s_left2right == 1;
            for (const TintBandQuad& band : TintBandsOnQuad(mQuad, mInfo.s_img_width, mInfo.s_swipe, fromLeft)) {
                // Each band gets the colour of its own index and the shared brightness offset.
                const CTintBandPerObject constants{colours[band.band], mInfo.s_tint_add};
                BindPixelConstants(*mBandEffect, {&constants});
                DrawQuadsOfPhoto(0, band.quad, mBandEffect->shaders);
            }
        },
        t, leaving);
}

}  // namespace Rendering
