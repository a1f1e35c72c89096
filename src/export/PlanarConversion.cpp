// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/PlanarConversion.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Export {

namespace {

// Fixed-point BT.709 coefficients, scaled by 2^kShift, with the range scaling (219 / 255 for luma,
// 224 / 255 for chroma) folded in.
constexpr int kShift = 16;
constexpr double kRed = 0.2126;
constexpr double kBlue = 0.0722;
constexpr double kGreen = 1.0 - kRed - kBlue;
constexpr double kLumaRange = 219.0 / 255.0;
constexpr double kChromaRange = 224.0 / 255.0;

constexpr int32_t Fixed(double value)
{
    const double scaled = value * (1 << kShift);
    return static_cast<int32_t>(scaled < 0.0 ? scaled - 0.5 : scaled + 0.5);
}

constexpr int32_t kYr = Fixed(kRed * kLumaRange);
constexpr int32_t kYg = Fixed(kGreen * kLumaRange);
constexpr int32_t kYb = Fixed(kBlue * kLumaRange);
constexpr int32_t kUr = Fixed(-kRed / (2.0 * (1.0 - kBlue)) * kChromaRange);
constexpr int32_t kUg = Fixed(-kGreen / (2.0 * (1.0 - kBlue)) * kChromaRange);
constexpr int32_t kUb = Fixed(0.5 * kChromaRange);
constexpr int32_t kVr = Fixed(0.5 * kChromaRange);
constexpr int32_t kVg = Fixed(-kGreen / (2.0 * (1.0 - kRed)) * kChromaRange);
constexpr int32_t kVb = Fixed(-kBlue / (2.0 * (1.0 - kRed)) * kChromaRange);
constexpr int32_t kLumaOffset = (16 << kShift) + (1 << (kShift - 1));
// A chroma sum weighs 16 pixels (two columns, rows weighted 1 + 3 + 3 + 1).
constexpr int kChromaShift = kShift + 4;
constexpr int32_t kChromaOffset = (128 << kChromaShift) + (1 << (kChromaShift - 1));

// Both loops are written to be vectorised; on x86-64 a second copy for AVX2 machines is picked at
// load time.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define PELLORA_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define PELLORA_VECTOR_CLONES
#endif

PELLORA_VECTOR_CLONES
void LumaRow(const uint8_t* __restrict pixels, uint8_t* __restrict luma, int32_t width)
{
    for (int32_t x = 0; x < width; ++x) {
        const int32_t b = pixels[4 * x];
        const int32_t g = pixels[4 * x + 1];
        const int32_t r = pixels[4 * x + 2];
        luma[x] = static_cast<uint8_t>((kYr * r + kYg * g + kYb * b + kLumaOffset) >> kShift);
    }
}

PELLORA_VECTOR_CLONES
void SumPairs(const uint8_t* __restrict pixels, int32_t* __restrict b, int32_t* __restrict g, int32_t* __restrict r,
    int32_t pairs)
{
    for (int32_t x = 0; x < pairs; ++x) {
        b[x] = pixels[8 * x] + pixels[8 * x + 4];
        g[x] = pixels[8 * x + 1] + pixels[8 * x + 5];
        r[x] = pixels[8 * x + 2] + pixels[8 * x + 6];
    }
}

// One row's pair sums, as one of the four taps of a chroma row.
struct TapRow {
    const int32_t* b;
    const int32_t* g;
    const int32_t* r;
};

// The four rows' sums, weighted 1, 3, 3, 1, to one row of U and one of V.
PELLORA_VECTOR_CLONES
void ChromaRow(const std::array<TapRow, 4>& rows, uint8_t* __restrict u, uint8_t* __restrict v, int32_t pairs)
{
    const int32_t* __restrict b0 = rows[0].b;
    const int32_t* __restrict b1 = rows[1].b;
    const int32_t* __restrict b2 = rows[2].b;
    const int32_t* __restrict b3 = rows[3].b;
    const int32_t* __restrict g0 = rows[0].g;
    const int32_t* __restrict g1 = rows[1].g;
    const int32_t* __restrict g2 = rows[2].g;
    const int32_t* __restrict g3 = rows[3].g;
    const int32_t* __restrict r0 = rows[0].r;
    const int32_t* __restrict r1 = rows[1].r;
    const int32_t* __restrict r2 = rows[2].r;
    const int32_t* __restrict r3 = rows[3].r;
    for (int32_t x = 0; x < pairs; ++x) {
        const int32_t b = b0[x] + 3 * (b1[x] + b2[x]) + b3[x];
        const int32_t g = g0[x] + 3 * (g1[x] + g2[x]) + g3[x];
        const int32_t r = r0[x] + 3 * (r1[x] + r2[x]) + r3[x];
        u[x] = static_cast<uint8_t>((kUr * r + kUg * g + kUb * b + kChromaOffset) >> kChromaShift);
        v[x] = static_cast<uint8_t>((kVr * r + kVg * g + kVb * b + kChromaOffset) >> kChromaShift);
    }
}

} // namespace

bool PlanarYuvConverts(int32_t width, int32_t height)
{
    constexpr int32_t kSmallestHeight = 8;
    return width >= 2 && height >= kSmallestHeight && width % 2 == 0 && height % 2 == 0;
}

PlanarYuvConverter::PlanarYuvConverter(int32_t width, int32_t height)
    : mWidth(width)
    , mHeight(height)
{
    if (!PlanarYuvConverts(width, height)) {
        throw std::invalid_argument(
            "No planar conversion for " + std::to_string(width) + "x" + std::to_string(height) + " pictures");
    }
    const auto pairs = static_cast<std::size_t>(width / 2);
    for (PairSums& slot : mSums) {
        slot = {std::vector<int32_t>(pairs), std::vector<int32_t>(pairs), std::vector<int32_t>(pairs)};
    }
}

void PlanarYuvConverter::Convert(const uint8_t* top, std::ptrdiff_t strideBytes, AVFrame& picture)
{
    const auto row = [&](int32_t y) { return top + y * strideBytes; };
    for (int32_t y = 0; y < mHeight; ++y) {
        LumaRow(row(y), picture.data[0] + std::ptrdiff_t{y} * picture.linesize[0], mWidth);
    }
    const int32_t pairs = mWidth / 2;
    std::array<int32_t, 4> summedRow{-1, -1, -1, -1};
    for (int32_t chromaRow = 0; chromaRow < mHeight / 2; ++chromaRow) {
        std::array<TapRow, 4> rows{};
        for (int32_t tap = 0; tap < 4; ++tap) {
            const int32_t y = std::clamp(2 * chromaRow - 1 + tap, 0, mHeight - 1);
            const auto slotIndex = static_cast<std::size_t>(y % 4);
            PairSums& slot = mSums[slotIndex];
            if (summedRow[slotIndex] != y) {
                SumPairs(row(y), slot.b.data(), slot.g.data(), slot.r.data(), pairs);
                summedRow[slotIndex] = y;
            }
            rows[static_cast<std::size_t>(tap)] = {slot.b.data(), slot.g.data(), slot.r.data()};
        }
        ChromaRow(rows, picture.data[1] + std::ptrdiff_t{chromaRow} * picture.linesize[1],
            picture.data[2] + std::ptrdiff_t{chromaRow} * picture.linesize[2], pairs);
    }
}

} // namespace Export
