// SPDX-License-Identifier: GPL-3.0-or-later
#include "transitions/ColorVerticalSwipePhoto.h"

#include <algorithm>
#include <vector>

namespace Rendering {

// Splits the hold in two. The first half drives the sweeps, the second the wipe-off. Example:
// progress 0.25 gives {0.5, 0}; 0.75 gives {1, 0.5}.
SwipeProgress HoldSwipeProgress(float elapsed, const PhaseTimes& times)
{
    const float e = HoldProgress(elapsed, times);
    if (e > 0.5f) {
        return {1.0f, (e - 0.5f) * 2.0f};
    }
    return {2.0f * e, 0.0f};
}

ColorVerticalSwipePhoto::ColorVerticalSwipePhoto(Library::Game& game, std::shared_ptr<Library::Camera> camera,
    float screenWidth, float screenHeight)
    : PhotoAnimation(game, std::move(camera), screenWidth, screenHeight)
{
}

void ColorVerticalSwipePhoto::SetUp()
{
    // Fetched once from the game's shared set. The buffer sizes are in the same order as the
    // constants DrawSwipe passes: info, tints, info-2.
    if (mEffect == nullptr) {
        mEffect = &Shared().Effect(mGame->Device(), "transitions/ColorVerticalSwipe.frag",
            {sizeof(CInfoBufferPerObject), sizeof(CTintBufferPerObject), sizeof(CInfoBufferPerObject2)});
    }
}

int ColorVerticalSwipePhoto::GetPhotoCount() const
{
    return 2;
}

float ColorVerticalSwipePhoto::GetHoldTime() const
{
    return 2.0f;
}

int ColorVerticalSwipePhoto::GetEffectId() const
{
    return 1;
}

void ColorVerticalSwipePhoto::SetWipeLeftToRight(int value)
{
    // Read by the shader and, for landscape photos only, by the piece-cutting path in DrawSwipe.
    mInfo2.s_left2right = value;
}

void ColorVerticalSwipePhoto::Render(const Library::FrameTime& frameTime)
{
    if (!mPhotos.empty()) {
        // The sizes come from the first photo and decide the landscape test in DrawSwipe.
        mInfo.s_width = mPhotos.front()->FloatWidth;
        mInfo.s_height = mPhotos.front()->FloatHeight;
    }
    // Entering shows the first photo; leaving the second with the wipe-off where the hold left it.
    const bool leaving = SelectPhase(Elapsed(frameTime), Times()) == Phase::Leave;
    mInfo.s_ani = leaving ? 1.0f : 0.0f;
    RenderPhases(frameTime);
}

void ColorVerticalSwipePhoto::RenderHold(const Library::FrameTime& frameTime, float elapsed)
{
    // Shares the enter drawing at t = 1 (fully entered). Only the progress values differ, then the
    // frame ring is drawn over it.
    const SwipeProgress progress = HoldSwipeProgress(elapsed, Times());
    mInfo.s_ani = progress.ani;
    mInfo2.s_swipe = progress.swipe;
    RenderEnter(frameTime, 1.0f, mFrameSpan);
    DrawFrameRing(1.0f, mFrameSpan);
}

void ColorVerticalSwipePhoto::RenderEnter(const Library::FrameTime&, float t, float)
{
    DrawSwipe(t, false);
}

void ColorVerticalSwipePhoto::RenderLeave(const Library::FrameTime&, float t, float)
{
    DrawSwipe(t, true);
}

void ColorVerticalSwipePhoto::DrawSwipe(float t, bool leaving)
{
    // The opacity must be set before ShaderTints converts the colours, or the tints would carry a
    // stale opacity.
    mColors.SetOpacity(mTintOpacity);
    const CTintBufferPerObject tints = ShaderTints(mColors);
    if (!SmoothsEdges() || !HasVisiblePhoto()) {
        DrawEffectQuad(mEffect, {&mInfo, &tints, &mInfo2}, t, leaving);
        return;
    }
    // The software rasterizer's way, where every instruction runs for every pixel: the quad is cut into
    // pieces that each show one photo, tinted with one colour or not, instead of sampling both photos
    // and three tints in every pixel.
    if (mBandEffect == nullptr) {
        mBandEffect = &Shared().Effect(mGame->Device(), "transitions/TintBand.frag", {sizeof(CTintBandPerObject)});
    }
    BuildPhotoQuad(t, leaving);
    const bool landscape = mInfo.s_width >= mInfo.s_height;
    // Holds short side over long side, so it is at most 1 either way. Left-to-right applies only
    // to landscape photos.
    const SwipeState state{mInfo.s_ani, mInfo2.s_swipe,
        landscape ? mInfo.s_height / mInfo.s_width : mInfo.s_width / mInfo.s_height, landscape,
        landscape && mInfo2.s_left2right == 1};
    // One bucket per SwipeShows value. Each bucket gathers all pieces showing the same thing, so
    // each is drawn in one call.
    std::array<std::vector<TexturedVertex>, 5> shown;
    for (const SwipePiece& piece : ColorSwipeOnQuad(mQuad, state)) {
        shown[static_cast<std::size_t>(piece.shows)].insert(
            shown[static_cast<std::size_t>(piece.shows)].end(), piece.quad.begin(), piece.quad.end());
    }
    // Photo 1, or photo 0 when there is a single photo.
    const std::size_t second = std::min<std::size_t>(1, mPhotos.size() - 1);
    DrawQuadsOfPhoto(0, shown[static_cast<std::size_t>(SwipeShows::First)], Shared().textured);
    DrawQuadsOfPhoto(second, shown[static_cast<std::size_t>(SwipeShows::Second)], Shared().textured);
    const std::array<std::array<float, 4>, 3> colours{tints.s_tint1, tints.s_tint2, tints.s_tint3};
    // The tinted pieces sample the second photo. Each non-empty tint binds its own colour and
    // brightness boost before drawing; empty buckets bind and draw nothing.
    for (std::size_t k = 0; k < colours.size(); ++k) {
        const auto& pieces = shown[static_cast<std::size_t>(SwipeShows::Tint1) + k];
        if (!pieces.empty()) {
            const CTintBandPerObject constants{colours[k], mInfo2.s_tint_add};
            BindPixelConstants(*mBandEffect, {&constants});
            DrawQuadsOfPhoto(second, pieces, mBandEffect->shaders);
        }
    }
}

}  // namespace Rendering
