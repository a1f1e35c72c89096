// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {
#include <libavutil/frame.h>
}

namespace Export {

// Whether ToPlanarYuv converts pictures of width × height: both sides even, at least 8 rows (below
// that the general converter filters chroma rows its own way).
bool PlanarYuvConverts(int32_t width, int32_t height);

// Converts a picture of Bgr0 pixels (its top row at `top`, rows `strideBytes` apart, negative for a
// bottom-up picture) into a writable planar YUV 4:2:0 picture of the same size: BT.709, full-range
// RGB to video-range YUV, chroma filtered and sited as the video track's general converter does
// (two columns averaged, four rows weighted 1, 3, 3, 1, edge rows repeated), within one step of it.
// Several times faster than that converter, which matters where the export draws in software and
// every CPU-millisecond a frame is the encoder's loss.
void ToPlanarYuv(const uint8_t* top, std::ptrdiff_t strideBytes, int32_t width, int32_t height, AVFrame& picture);

} // namespace Export
