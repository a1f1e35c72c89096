// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/DeviceContext.h"
#include "framework/DrawableGameComponent.h"
#include "framework/TargetSnapshot.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Library
{
class Game;
struct FrameTime;

// The target as the leading components of a game left it, kept while they go on drawing the same:
// a still background, the photos of a collage that have landed. A frame in which they sign as they
// did when the copy was taken gets the copy back instead of their drawing. The copy is taken once
// they have drawn the same twice running. Components drawn over the copy that tell where they draw
// are kept there, and only the pixels they changed are put back in the next frame.
class SteadyPrefix
{
public:
    // Signs the game's components for frameTime and puts the copy back when it stands for the
    // leading ones. Returns how many components the copy stood for: 0 when it stood for none and
    // the frame starts on the target as it is.
    std::size_t PutBack(Game& game, const FrameTime& frameTime);
    // Draws the shown components from first on, taking a new copy where the steady ones end when
    // it stands for more than the one put back. The target must then stay as drawn until the next
    // PutBack, apart from its alpha: no blending reads the alpha of what lies beneath.
    void Render(Game& game, const FrameTime& frameTime, std::size_t first);
    void Drop();
    // While Render draws: after how many leading components it takes the copy this frame, 0 when it
    // takes none. A component that draws ahead for the ones after it must not reach past that.
    std::size_t CopyPoint() const { return mCopyPoint; }
    // What the last PutBack that put the copy back restored; none when it restored all of it.
    const std::optional<PixelArea>& PutBackArea() const { return mPutBackArea; }

    // How many leading entries of now are known and equal to those of before, up to the last that
    // draws something (0 when none does).
    static std::size_t SteadyCount(
        const std::vector<std::optional<DrawSignature>>& now, const std::vector<std::optional<DrawSignature>>& before);

private:
    // Renders the component kept within the area it tells (none when its signature says it draws
    // nothing), and returns stain grown by that area.
    static std::optional<PixelArea> RenderWithin(Game& game, DrawableGameComponent& drawable,
        const FrameTime& frameTime, const std::optional<DrawSignature>& signature,
        const std::optional<PixelArea>& stain);

    using Signatures = std::vector<std::optional<DrawSignature>>;

    Signatures mNow;
    Signatures mBefore; // of the previous frame
    Signatures mCovered; // of the components the copy stands for
    TargetSnapshot mCopy;
    DeviceContext::FixedStates mStates; // as the last of those components left them
    // The serials of the colour and depth targets that hold the copy outside mStain since the last
    // frame drawn (0: none); targets made anew get the whole copy back.
    std::array<std::uint64_t, 2> mHolder{};
    std::optional<PixelArea> mStain; // what the components drawn over the copy changed; none: anything
    std::optional<PixelArea> mPutBackArea;
    std::size_t mCopyPoint = 0;
};
}
