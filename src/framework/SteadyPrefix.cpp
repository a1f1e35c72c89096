// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/SteadyPrefix.h"

#include "framework/Game.h"

#include <algorithm>

namespace Library
{
namespace
{
// Hidden and non-drawable components sign as drawing nothing, which SteadyCount passes over
// without ending the steady run. A drawable's own signature may be absent (unknown), and that does
// end it.
std::optional<DrawSignature> SignatureOf(GameComponent& component, const FrameTime& frameTime)
{
    const auto* drawable = component.As<DrawableGameComponent>();
    if (drawable == nullptr || !drawable->IsShown()) {
        return DrawSignature();
    }
    return drawable->Signature(frameTime);
}

// A missing texture gives serial 0 in its slot.
std::array<std::uint64_t, 2> TargetSerials(Game& game)
{
    const auto& color = game.ColorView().Texture();
    const auto& depth = game.DepthView().Texture();
    return {color ? color->Serial() : 0, depth ? depth->Serial() : 0};
}
}

// Example: now = [A, empty, B, empty, C] and before = [A, empty, B, empty, D]. The loop stops at
// index 4. count becomes 1 at A and 3 at B, and stays 3 at the trailing empty entry, so it returns
// 3. An absent entry in now also stops the loop.
std::size_t SteadyPrefix::SteadyCount(const Signatures& now, const Signatures& before)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < std::min(now.size(), before.size()) && now[i] && now[i] == before[i]; ++i) {
        if (!now[i]->empty()) {
            count = i + 1;
        }
    }
    return count;
}

std::size_t SteadyPrefix::PutBack(Game& game, const FrameTime& frameTime)
{
    mNow.clear();
    for (const auto& component : game.Components()) {
        mNow.push_back(SignatureOf(*component, frameTime));
    }
    // The size check keeps std::equal from reading past mNow when there are now fewer components
    // than the copy covered.
    const std::size_t covered = mCovered.size();
    if (covered == 0 || covered > mNow.size() || !std::equal(mCovered.begin(), mCovered.end(), mNow.begin())
        || !mCopy.Fits(game.ColorView(), game.DepthView())) {
        return 0;
    }
    // Only the pixels in mStain need restoring when the targets are the very ones drawn last
    // frame. New targets, or an unknown stain, get the whole copy.
    mPutBackArea = mHolder == TargetSerials(game) ? mStain : std::nullopt;
    mCopy.PutBack(game.Context(), game.ColorView(), game.DepthView(), mPutBackArea);
    // Later components start from the fixed states the covered ones left, as if those had drawn.
    game.Context().SetFixedStates(mStates);
    return covered;
}

void SteadyPrefix::Render(Game& game, const FrameTime& frameTime, std::size_t first)
{
    // Relies on the mNow that PutBack filled this frame. Without that PutBack, mNow is empty and
    // steady is 0.
    const std::size_t steady = SteadyCount(mNow, mBefore);
    // Example: first = 2 and steady = 4 gives CopyPoint 4. steady = 2 with first = 2 gives 0,
    // because a new copy would cover no more than the one put back.
    mCopyPoint = steady > first ? steady : 0;
    // What is drawn after the copy is put back or taken leaves the target unlike the copy.
    const bool overCopy = first > 0 || steady > first;
    // Example: first = 0 and steady = 3 means components 3 onwards draw limited to their areas
    // over the copy taken after component 2.
    const std::size_t overCopyFrom = std::max(first, steady);
    // Starts as an empty area and becomes absent as soon as any component cannot tell where it
    // draws.
    std::optional<PixelArea> stain = PixelArea{};
    const auto& components = game.Components();
    for (std::size_t i = first; i < components.size(); ++i) {
        auto* drawable = components[i]->As<DrawableGameComponent>();
        if (drawable != nullptr && drawable->IsShown()) {
            if (overCopy && i >= overCopyFrom) {
                // Covers components added after PutBack signed the list; their signature counts as
                // unknown.
                static const std::optional<DrawSignature> unknown;
                const auto& signature = i < mNow.size() ? mNow[i] : unknown;
                stain = RenderWithin(game, *drawable, frameTime, signature, stain);
            } else {
                drawable->Render(frameTime);
            }
        }
        // The copy is taken right after the last steady component draws, together with the
        // signatures and fixed states it stands for.
        if (i + 1 == steady && steady > first) {
            mCopy.Take(game.Device(), game.Context(), game.ColorView(), game.DepthView());
            mCovered.assign(mNow.begin(), mNow.begin() + static_cast<std::ptrdiff_t>(steady));
            mStates = game.Context().CurrentFixedStates();
        }
    }
    mCopyPoint = 0;
    // Zeros when no copy was put back or taken this frame.
    mHolder = overCopy ? TargetSerials(game) : std::array<std::uint64_t, 2>{};
    mStain = stain;
    // Leaves mNow empty, so the next frame's PutBack always signs afresh.
    mBefore = std::move(mNow);
    mNow.clear();
}

std::optional<PixelArea> SteadyPrefix::RenderWithin(Game& game, DrawableGameComponent& drawable,
    const FrameTime& frameTime, const std::optional<DrawSignature>& signature, const std::optional<PixelArea>& stain)
{
    const bool drawsNothing = signature && signature->empty();
    // A component that says it draws nothing gets an empty area. DrawnArea may return none, which
    // leaves drawing unlimited, just as the reset after Render does.
    const std::optional<PixelArea> area = drawsNothing ? PixelArea{} : drawable.DrawnArea(frameTime);
    game.Context().LimitDrawing(area);
    drawable.Render(frameTime);
    game.Context().LimitDrawing(std::nullopt);
    // Once either side is absent the result stays absent, so the whole copy is put back next
    // frame.
    return stain && area ? std::optional(United(*stain, *area)) : std::nullopt;
}

// Clearing mBefore makes the next Render's SteadyCount 0. No copy is taken until two frames sign
// alike again, and PutBack returns 0 meanwhile.
void SteadyPrefix::Drop()
{
    mHolder = {};
    mStain.reset();
    mCopy.Drop();
    mCovered.clear();
    mBefore.clear();
}
}
