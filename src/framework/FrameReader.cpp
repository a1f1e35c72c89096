// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/FrameReader.h"

#include "framework/Game.h"
#include "framework/GpuHelpers.h"

#include <cstring>

namespace Library
{
FrameReader::FrameReader(Game& game, std::size_t depth) : mGame(game), mDepth(depth == 0 ? 1 : depth)
{
}

void FrameReader::Request()
{
    // Makes room by collecting the oldest copy here; its bytes stay in mPixels only until the next
    // Collect.
    if (mQueue.size() >= mDepth) {
        Collect();
    }
    // Sized from the current screen, so after a resize the next buffers are made for the new size.
    Buffer staging = TakeFreeBuffer(mGame.ScreenWidth() * mGame.ScreenHeight() * 4);
    mGame.CopyPresentedPicture(staging);
    mQueue.push_back(std::move(staging));
}

Buffer FrameReader::TakeFreeBuffer(std::uint32_t bytes)
{
    // Free buffers of another size are dropped as they are taken: after going from 1920x1080 to
    // 1280x720, 8294400-byte buffers are destroyed until a 3686400-byte one turns up or a new one
    // is made.
    while (!mFree.empty()) {
        Buffer staging = std::move(mFree.back());
        mFree.pop_back();
        if (staging.Desc().ByteWidth == bytes) {
            return staging;
        }
    }
    Buffer staging;
    ThrowIfFailed(mGame.Device().CreateBuffer({bytes, Usage::Staging, 0}, nullptr, staging), "CaptureTexture failed.");
    return staging;
}

std::span<const std::uint8_t> FrameReader::Collect()
{
    mPixels.clear();
    if (mQueue.empty()) {
        return {};
    }
    Buffer staging = std::move(mQueue.front());
    mQueue.pop_front();
    DeviceContext& context = mGame.Context();
    // When mapping fails, mPixels stays empty and the buffer is still put back for reuse.
    if (const auto* pixels = static_cast<const std::uint8_t*>(context.Map(staging, MapMode::Read))) {
        mPixels.assign(pixels, pixels + staging.Desc().ByteWidth);
        context.Unmap(staging);
    }
    mFree.push_back(std::move(staging));
    return mPixels;
}
}
