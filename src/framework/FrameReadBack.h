// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/GpuResources.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace Library
{
class Game;

// How a picture comes back from the GPU.
enum class PictureLayout
{
    Bgra,   // B, G, R, 255 bytes a pixel, top row first, width × 4 bytes a row
    Bgrx,   // as Bgra, but the fourth byte may hold anything: for readers of colour alone
    Rgbx,   // as Bgrx, but R, G, B: the targets' own order, which the software rasterizer copies fastest
    Nv12, // the encoder's YUV 4:2:0 frame (see DeviceContext::ConvertToNv12), 1.5 bytes a pixel
};

// Reads the game's presented pictures back through a small ring of pixel-buffer objects, so that
// the copy of one frame can still run on the GPU while the next is drawn. Every picture leaves the
// GPU this way: the export's frames, the preview's pictures and still frames. The game's thread
// only; the game must outlive the reader, whose buffers fit the game's size at construction.
class FrameReadBack
{
public:
    // depth: how many copies may be queued at once; the buffers are made here, once.
    FrameReadBack(Game& game, std::size_t depth, PictureLayout layout = PictureLayout::Bgra);
    ~FrameReadBack();
    FrameReadBack(const FrameReadBack&) = delete;
    FrameReadBack& operator=(const FrameReadBack&) = delete;

    // Full: every buffer holds a copy, queued or mapped.
    bool Full() const { return mQueued == mSlots.size(); }
    bool Mapped() const { return mMapped; }
    std::size_t Queued() const { return mQueued; }
    // Whether a queued copy is still to be mapped.
    bool CopyWaiting() const { return mQueued > (mMapped ? 1u : 0u); }
    // Bytes of one picture in the reader's layout.
    std::uint32_t PictureBytes() const;
    PictureLayout Layout() const { return mLayout; }

    // Queues a copy of the picture presented last; the queue must not be full.
    void Queue();
    // How many of the oldest queued copies the GPU has finished, asked without waiting for it.
    std::size_t FinishedCount();
    // Waits for the oldest queued copy, in the reader's layout.
    // Valid until ReleaseOldest, which must follow before the next MapOldest. Throws GameException
    // when the copy cannot be read, rather than letting a frame go missing.
    std::span<const std::uint8_t> MapOldest();
    // Frees the oldest copy's buffer for the next Queue, mapped or not.
    void ReleaseOldest();
    // A still frame: queues a copy of the picture presented last, waits for it and lets `use` see
    // its bytes (as MapOldest gives them) before the buffer is freed again. Nothing may be queued.
    void ReadNow(const std::function<void(std::span<const std::uint8_t>)>& use);

private:
    struct Slot
    {
        Buffer buffer;
        EventQuery copied;
    };

    Game& mGame;
    PictureLayout mLayout;
    std::vector<Slot> mSlots;
    std::size_t mOldest = 0;
    std::size_t mQueued = 0;
    bool mMapped = false;
};
}
