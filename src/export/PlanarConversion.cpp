// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/PlanarConversion.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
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

// The colours of a row summed over each pair of columns, four 16-bit sums a pair in the pixels' own
// order (three colours and the unused byte): a chroma row's four taps then weigh and convert two
// pairs per 16-byte step.
constexpr std::size_t kSumsPerPair = 4;

constexpr bool FitsInt16(int32_t value)
{
    return value >= INT16_MIN && value <= INT16_MAX;
}
static_assert(FitsInt16(kYr) && FitsInt16(kYb) && FitsInt16(kYg - 65536) && kYg < 65536);
static_assert(FitsInt16(kUr) && FitsInt16(kUg) && FitsInt16(kUb) && FitsInt16(kVr) && FitsInt16(kVg) && FitsInt16(kVb));

// One conversion's coefficients for red, green and blue, placed where the pixels hold those colours.
struct Weights {
    std::array<int32_t, kSumsPerPair> y;
    std::array<int32_t, kSumsPerPair> u;
    std::array<int32_t, kSumsPerPair> v;
};

Weights WeightsFor(FrameLayout layout)
{
    if (layout != FrameLayout::Bgr0 && layout != FrameLayout::Rgb0) {
        throw std::invalid_argument("The planar conversion takes Bgr0 and Rgb0 pictures only");
    }
    const bool redFirst = layout == FrameLayout::Rgb0;
    const auto place = [redFirst](int32_t red, int32_t green, int32_t blue) {
        return redFirst ? std::array<int32_t, kSumsPerPair>{red, green, blue, 0}
                        : std::array<int32_t, kSumsPerPair>{blue, green, red, 0};
    };
    return {place(kYr, kYg, kYb), place(kUr, kUg, kUb), place(kVr, kVg, kVb)};
}

#if defined(__SSE2__)

// A frame arrives fresh from the renderer's threads, out of this core's caches, and the processor's
// own prefetching was measured to leave the row loop waiting for memory about two thirds of its time:
// asking for the line this many bytes ahead halves the conversion of a 1080p frame.
constexpr std::ptrdiff_t kPrefetchAhead = 2048;

// Coefficients for _mm_madd_epi16 on two pixels' or pairs' 16-bit colours. Green's luma coefficient
// does not fit a signed 16-bit factor: it is taken less 2^16 (the same 16 bits), and Luma4 adds
// green shifted up by 16 bits back.
__m128i Factors(const std::array<int32_t, kSumsPerPair>& weights)
{
    const auto f = [&](std::size_t channel) { return static_cast<int16_t>(weights[channel]); };
    return _mm_setr_epi16(f(0), f(1), f(2), f(3), f(0), f(1), f(2), f(3));
}

// The sums of each pixel's (or pair's) two products, in four 32-bit lanes.
inline __m128i SumProducts(__m128i first, __m128i second, __m128i factors)
{
    const __m128 products = _mm_castsi128_ps(_mm_madd_epi16(first, factors));
    const __m128 products2 = _mm_castsi128_ps(_mm_madd_epi16(second, factors));
    const __m128i even = _mm_castps_si128(_mm_shuffle_ps(products, products2, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i odd = _mm_castps_si128(_mm_shuffle_ps(products, products2, _MM_SHUFFLE(3, 1, 3, 1)));
    return _mm_add_epi32(even, odd);
}

// Luma of four pixels and the sums of their two pairs.
inline __m128i LumaAndSums4(const uint8_t* pixels, uint16_t* sums, __m128i factors)
{
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    const __m128i low = _mm_unpacklo_epi8(four, _mm_setzero_si128());
    const __m128i high = _mm_unpackhi_epi8(four, _mm_setzero_si128());
    const __m128i pairs
        = _mm_unpacklo_epi64(_mm_add_epi16(low, _mm_srli_si128(low, 8)), _mm_add_epi16(high, _mm_srli_si128(high, 8)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(sums), pairs);
    const __m128i green = _mm_slli_epi32(_mm_and_si128(four, _mm_set1_epi32(0xff00)), 8);
    const __m128i offset = _mm_add_epi32(green, _mm_set1_epi32(kLumaOffset));
    const __m128i sum = _mm_add_epi32(SumProducts(low, high, factors), offset);
    return _mm_srai_epi32(sum, kShift);
}

#endif

// A row's luma and its pair sums, in one pass over its pixels.
void LumaAndSumsRow(const uint8_t* __restrict pixels, uint8_t* __restrict luma, uint16_t* __restrict sums,
    int32_t width, const Weights& weights)
{
    int32_t x = 0;
#if defined(__SSE2__)
    const __m128i factors = Factors(weights.y);
    for (; x + 16 <= width; x += 16) {
        _mm_prefetch(reinterpret_cast<const char*>(pixels + 4 * x + kPrefetchAhead), _MM_HINT_T0);
        const __m128i a = LumaAndSums4(pixels + 4 * x, sums + 2 * x, factors);
        const __m128i b = LumaAndSums4(pixels + 4 * x + 16, sums + 2 * x + 8, factors);
        const __m128i c = LumaAndSums4(pixels + 4 * x + 32, sums + 2 * x + 16, factors);
        const __m128i d = LumaAndSums4(pixels + 4 * x + 48, sums + 2 * x + 24, factors);
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(luma + x), bytes);
    }
#endif
    for (auto pair = static_cast<std::size_t>(x / 2); pair < static_cast<std::size_t>(width / 2); ++pair) {
        for (std::size_t channel = 0; channel < kSumsPerPair; ++channel) {
            sums[kSumsPerPair * pair + channel]
                = static_cast<uint16_t>(pixels[8 * pair + channel] + pixels[8 * pair + kSumsPerPair + channel]);
        }
    }
    for (; x < width; ++x) {
        const uint8_t* pixel = pixels + 4 * x;
        const int32_t sum = weights.y[0] * pixel[0] + weights.y[1] * pixel[1] + weights.y[2] * pixel[2];
        luma[x] = static_cast<uint8_t>((sum + kLumaOffset) >> kShift);
    }
}

#if defined(__SSE2__)

// Two pairs' sums weighted over the four taps.
inline __m128i Weighted2(const std::array<const uint16_t*, 4>& rows, int32_t pair)
{
    const std::size_t at = kSumsPerPair * static_cast<std::size_t>(pair);
    const auto load
        = [&](std::size_t tap) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[tap] + at)); };
    const __m128i middle = _mm_add_epi16(load(1), load(2));
    return _mm_add_epi16(_mm_add_epi16(load(0), load(3)), _mm_add_epi16(middle, _mm_add_epi16(middle, middle)));
}

// One colour difference (U or V, by its factors) of four pairs from their weighted sums.
inline __m128i Chroma4(__m128i first, __m128i second, __m128i factors)
{
    return _mm_srai_epi32(_mm_add_epi32(SumProducts(first, second, factors), _mm_set1_epi32(kChromaOffset)),
        kChromaShift);
}

#endif

// The four rows' sums, weighted 1, 3, 3, 1, to one row of U and one of V.
void ChromaRow(const std::array<const uint16_t*, 4>& rows, uint8_t* __restrict u, uint8_t* __restrict v,
    int32_t pairs, const Weights& weights)
{
    int32_t x = 0;
#if defined(__SSE2__)
    const __m128i uFactors = Factors(weights.u);
    const __m128i vFactors = Factors(weights.v);
    for (; x + 8 <= pairs; x += 8) {
        const __m128i a = Weighted2(rows, x);
        const __m128i b = Weighted2(rows, x + 2);
        const __m128i c = Weighted2(rows, x + 4);
        const __m128i d = Weighted2(rows, x + 6);
        const __m128i us = _mm_packs_epi32(Chroma4(a, b, uFactors), Chroma4(c, d, uFactors));
        const __m128i vs = _mm_packs_epi32(Chroma4(a, b, vFactors), Chroma4(c, d, vFactors));
        const __m128i bytes = _mm_packus_epi16(us, vs);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(u + x), bytes);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(v + x), _mm_srli_si128(bytes, 8));
    }
#endif
    for (; x < pairs; ++x) {
        const std::size_t at = kSumsPerPair * static_cast<std::size_t>(x);
        int32_t uSum = kChromaOffset;
        int32_t vSum = kChromaOffset;
        for (std::size_t channel = 0; channel < 3; ++channel) {
            const auto tap = [&](std::size_t row) { return int32_t{rows[row][at + channel]}; };
            const int32_t weighted = tap(0) + 3 * (tap(1) + tap(2)) + tap(3);
            uSum += weights.u[channel] * weighted;
            vSum += weights.v[channel] * weighted;
        }
        u[x] = static_cast<uint8_t>(uSum >> kChromaShift);
        v[x] = static_cast<uint8_t>(vSum >> kChromaShift);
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
    for (std::vector<uint16_t>& sums : mSums) {
        sums.resize(kSumsPerPair * static_cast<std::size_t>(width / 2));
    }
}

void PlanarYuvConverter::Convert(const uint8_t* top, std::ptrdiff_t strideBytes, FrameLayout layout, AVFrame& picture)
{
    const Weights weights = WeightsFor(layout);
    const auto row = [&](int32_t y) { return top + y * strideBytes; };
    const auto lumaRow = [&](int32_t y) { return picture.data[0] + std::ptrdiff_t{y} * picture.linesize[0]; };
    std::array<int32_t, 4> summedRow{-1, -1, -1, -1};
    for (int32_t chromaRow = 0; chromaRow < mHeight / 2; ++chromaRow) {
        std::array<const uint16_t*, 4> rows{};
        for (int32_t tap = 0; tap < 4; ++tap) {
            const int32_t y = std::clamp(2 * chromaRow - 1 + tap, 0, mHeight - 1);
            const auto slot = static_cast<std::size_t>(y % 4);
            if (summedRow[slot] != y) {
                LumaAndSumsRow(row(y), lumaRow(y), mSums[slot].data(), mWidth, weights);
                summedRow[slot] = y;
            }
            rows[static_cast<std::size_t>(tap)] = mSums[slot].data();
        }
        ChromaRow(rows, picture.data[1] + std::ptrdiff_t{chromaRow} * picture.linesize[1],
            picture.data[2] + std::ptrdiff_t{chromaRow} * picture.linesize[2], mWidth / 2, weights);
    }
}

} // namespace Export
