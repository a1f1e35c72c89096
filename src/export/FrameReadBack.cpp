// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameReadBack.h"

#include "framework/Game.h"
#include "framework/GameException.h"
#include "framework/GpuHelpers.h"

#include <stdexcept>

namespace Export {

FrameReadBack::FrameReadBack(Library::Game& game, std::size_t depth)
    : mGame(game)
    , mBuffers(depth == 0 ? 1 : depth)
{
    // Each buffer holds one whole picture at 4 bytes a pixel: 1920 × 1080 gives 8,294,400 bytes.
    const std::uint32_t bytes = game.ScreenWidth() * game.ScreenHeight() * 4;
    for (Library::Buffer& buffer : mBuffers) {
        Library::ThrowIfFailed(
            game.Device().CreateBuffer({bytes, Library::Usage::Staging, 0}, nullptr, buffer), "CaptureTexture failed.");
    }
}

FrameReadBack::~FrameReadBack()
{
    // A buffer still mapped when the reader goes is unmapped here, before the buffers themselves
    // are destroyed.
    if (mMapped) {
        mGame.Context().Unmap(mBuffers[mOldest]);
    }
}

void FrameReadBack::Queue()
{
    if (Full()) {
        throw std::logic_error("A picture was read back into a buffer that still holds an earlier one.");
    }
    // The copy goes to the slot after the queued ones: with 3 buffers, mOldest 2 and 2 queued, it
    // lands in slot (2 + 2) % 3 = 1.
    mGame.CopyPresentedPicture(mBuffers[(mOldest + mQueued) % mBuffers.size()]);
    ++mQueued;
}

std::span<const uint8_t> FrameReadBack::MapOldest()
{
    const Library::Buffer& buffer = mBuffers[mOldest];
    const auto* pixels = static_cast<const uint8_t*>(mGame.Context().Map(buffer, Library::MapMode::Read));
    if (pixels == nullptr) {
        throw Library::GameException("CaptureTexture failed.");
    }
    mMapped = true;
    return {pixels, buffer.Desc().ByteWidth};
}

void FrameReadBack::ReleaseOldest()
{
    if (mMapped) {
        mGame.Context().Unmap(mBuffers[mOldest]);
        mMapped = false;
    }
    // The ring wraps, so with 3 buffers the oldest after slot 2 is slot 0.
    mOldest = (mOldest + 1) % mBuffers.size();
    --mQueued;
}

} // namespace Export
