// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/FrameSource.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
}

namespace Export {

// Whether PlanarYuvConverter converts pictures of width × height: both sides even, at least 8 rows (below
// that the general converter filters chroma rows its own way).
bool PlanarYuvConverts(int32_t width, int32_t height);

// Converts pictures of Bgr0 or Rgb0 pixels into writable planar YUV 4:2:0 pictures of the same size: BT.709,
// full-range RGB to video-range YUV, chroma filtered and sited as the video track's general
// converter does (two columns averaged, four rows weighted 1, 3, 3, 1, edge rows repeated), within
// one step of it. Several times faster than that converter, which matters where the export draws in
// software and every CPU-millisecond a frame is the encoder's loss. Keeps its working rows between
// pictures, so one converter serves one size of picture.
class PlanarYuvConverter {
public:
    // Throws std::invalid_argument unless PlanarYuvConverts(width, height).
    PlanarYuvConverter(int32_t width, int32_t height);

    // Converts the picture whose top row is at `top`, rows `strideBytes` apart (negative for a
    // bottom-up picture), its pixels laid out as Bgr0 or Rgb0 (any other layout: std::invalid_argument).
    void Convert(const uint8_t* top, std::ptrdiff_t strideBytes, FrameLayout layout, AVFrame& picture);

private:
    int32_t mWidth;
    int32_t mHeight;
    // The four most recent picture rows' colours summed over each pair of columns that a chroma
    // sample covers, each row in the slot of its number modulo four: every chroma row needs two rows
    // that the previous one summed already.
    std::array<std::vector<uint16_t>, 4> mSums;
};

} // namespace Export
