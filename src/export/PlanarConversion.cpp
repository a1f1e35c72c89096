// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/PlanarConversion.h"

#include <algorithm>
#include <array>
#include <vector>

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

// One picture row's colours summed over each pair of columns that a chroma sample covers.
struct PairSums {
    std::vector<int32_t> b;
    std::vector<int32_t> g;
    std::vector<int32_t> r;
};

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

// The four rows' sums, weighted 1, 3, 3, 1, to one row of U and one of V.
PELLORA_VECTOR_CLONES
void ChromaRow(const std::array<const PairSums*, 4>& rows, uint8_t* __restrict u, uint8_t* __restrict v, int32_t pairs)
{
    const int32_t* __restrict b0 = rows[0]->b.data();
    const int32_t* __restrict b1 = rows[1]->b.data();
    const int32_t* __restrict b2 = rows[2]->b.data();
    const int32_t* __restrict b3 = rows[3]->b.data();
    const int32_t* __restrict g0 = rows[0]->g.data();
    const int32_t* __restrict g1 = rows[1]->g.data();
    const int32_t* __restrict g2 = rows[2]->g.data();
    const int32_t* __restrict g3 = rows[3]->g.data();
    const int32_t* __restrict r0 = rows[0]->r.data();
    const int32_t* __restrict r1 = rows[1]->r.data();
    const int32_t* __restrict r2 = rows[2]->r.data();
    const int32_t* __restrict r3 = rows[3]->r.data();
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

void ToPlanarYuv(const uint8_t* top, std::ptrdiff_t strideBytes, int32_t width, int32_t height, AVFrame& picture)
{
    const auto row = [&](int32_t y) { return top + y * strideBytes; };
    for (int32_t y = 0; y < height; ++y) {
        LumaRow(row(y), picture.data[0] + std::ptrdiff_t{y} * picture.linesize[0], width);
    }
    // The sums of the four most recent picture rows, each kept in the slot of its row number modulo
    // four: every chroma row needs two rows that the previous one summed already.
    const int32_t pairs = width / 2;
    std::array<PairSums, 4> sums;
    std::array<int32_t, 4> summedRow{-1, -1, -1, -1};
    for (PairSums& slot : sums) {
        slot = {std::vector<int32_t>(pairs), std::vector<int32_t>(pairs), std::vector<int32_t>(pairs)};
    }
    for (int32_t chromaRow = 0; chromaRow < height / 2; ++chromaRow) {
        std::array<const PairSums*, 4> rows{};
        for (int32_t tap = 0; tap < 4; ++tap) {
            const int32_t y = std::clamp(2 * chromaRow - 1 + tap, 0, height - 1);
            PairSums& slot = sums[static_cast<std::size_t>(y % 4)];
            if (summedRow[static_cast<std::size_t>(y % 4)] != y) {
                SumPairs(row(y), slot.b.data(), slot.g.data(), slot.r.data(), pairs);
                summedRow[static_cast<std::size_t>(y % 4)] = y;
            }
            rows[static_cast<std::size_t>(tap)] = &slot;
        }
        ChromaRow(rows, picture.data[1] + std::ptrdiff_t{chromaRow} * picture.linesize[1],
            picture.data[2] + std::ptrdiff_t{chromaRow} * picture.linesize[2], pairs);
    }
}

} // namespace Export
