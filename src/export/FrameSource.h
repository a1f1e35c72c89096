// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Export {

// How a handed-over picture's bytes are laid out.
enum class FrameLayout {
    // width × height pixels of 4 bytes each, blue, green, red and a fourth byte that is ignored (it
    // may hold anything)
    Bgr0,
    // as Bgr0, but red, green, blue and the ignored byte: the order the software rasterizer keeps
    // its targets in, so that reading them back needs no reordering
    Rgb0,
    // The encoder's frame, converted already: NV12 (YUV 4:2:0, BT.709, video range), top row first,
    // with chroma filtered and placed as the encoder's own conversion would: the Y plane, width
    // bytes a row, then the half-height plane of U, V byte pairs, width bytes a row.
    Nv12,
};

// One picture handed to the encoder. The memory belongs to the source and must stay unchanged until
// the source's next NextFrame or Stop call.
struct FrameView {
    const uint8_t* mPixels = nullptr; // the first row in memory
    int32_t mStrideBytes = 0;         // Bgr0, Rgb0: bytes from one memory row to the next, at least width × 4
    bool mBottomUp = true;            // Bgr0, Rgb0: the first memory row is the picture's bottom row
    FrameLayout mLayout = FrameLayout::Bgr0;
};

// Where the encoder takes its frames from; both calls come on the encoder thread.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    // The layout the encoder takes without converting, told once before the first NextFrame. A
    // source may still hand over Bgr0 or Rgb0 pictures, which the encoder converts.
    virtual void PreferLayout(FrameLayout /*layout*/) {}
    // Fills frame with the next picture; false when no more frames will come.
    virtual bool NextFrame(FrameView& frame) = 0;
    // The encoder wants no more frames (all written, cancelled or failed). Called once, last.
    virtual void Stop() = 0;
};

} // namespace Export
