// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/FrameReadBack.h"

#include "framework/Game.h"
#include "framework/GameException.h"
#include "framework/GpuHelpers.h"

#include <stdexcept>

namespace Library
{

// A depth of 0 is treated as 1. Each slot gets one staging buffer of the game's picture size in
// the layout, made only here; a failure throws.
FrameReadBack::FrameReadBack(Game& game, std::size_t depth, PictureLayout layout)
    : mGame(game), mLayout(layout), mSlots(depth == 0 ? 1 : depth)
{
    const std::uint32_t bytes = game.PictureBytes(layout);
    for (Slot& slot : mSlots) {
        ThrowIfFailed(game.Device().CreateBuffer({bytes, Usage::Staging, 0}, nullptr, slot.buffer), "CaptureTexture failed.");
    }
}

FrameReadBack::~FrameReadBack()
{
    // After the game's ReleaseAll the buffers went with its context.
    if (mMapped && mGame.HasDevice()) {
        mGame.Context().Unmap(mSlots[mOldest].buffer);
    }
}

std::uint32_t FrameReadBack::PictureBytes() const
{
    // Every slot was made with the same size, so the first stands for all.
    return mSlots.front().buffer.Desc().ByteWidth;
}

void FrameReadBack::Queue()
{
    if (Full()) {
        throw std::logic_error("A picture was read back into a buffer that still holds an earlier one.");
    }
    // The next free slot follows the queued ones round the ring: with 3 slots, mOldest 2 and
    // mQueued 1, the copy goes to slot 0.
    Slot& slot = mSlots[(mOldest + mQueued) % mSlots.size()];
    mGame.CopyPresentedPicture(slot.buffer, mLayout);
    mGame.Context().End(slot.copied);
    ++mQueued;
}

std::size_t FrameReadBack::FinishedCount()
{
    std::size_t finished = 0;
    // Stops at the first unfinished copy, so finished copies behind it are not counted.
    while (finished < mQueued && mGame.Context().IsDone(mSlots[(mOldest + finished) % mSlots.size()].copied)) {
        ++finished;
    }
    return finished;
}

std::span<const std::uint8_t> FrameReadBack::MapOldest()
{
    const Buffer& buffer = mSlots[mOldest].buffer;
    // Map with Read waits until the GPU has finished the copy.
    const auto* pixels = static_cast<const std::uint8_t*>(mGame.Context().Map(buffer, MapMode::Read));
    if (pixels == nullptr) {
        throw GameException("CaptureTexture failed.");
    }
    mMapped = true;
    return {pixels, buffer.Desc().ByteWidth};
}

void FrameReadBack::ReleaseOldest()
{
    // Nothing is queued, so there is no slot to free.
    if (mQueued == 0) {
        return;
    }
    if (mMapped) {
        mGame.Context().Unmap(mSlots[mOldest].buffer);
        mMapped = false;
    }
    mOldest = (mOldest + 1) % mSlots.size();
    --mQueued;
}

void FrameReadBack::ReadNow(const std::function<void(std::span<const std::uint8_t>)>& use)
{
    if (mQueued != 0) {
        throw std::logic_error("A still frame was read while other copies were queued.");
    }
    Queue();
    // Frees the slot when the scope ends, also when MapOldest or use throws, so the reader is left
    // empty for the next still frame.
    struct Release
    {
        FrameReadBack& reader;
        ~Release() { reader.ReleaseOldest(); }
    } release{*this};
    use(MapOldest());
}

}
