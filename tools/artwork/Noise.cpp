// SPDX-License-Identifier: GPL-3.0-or-later
#include "Noise.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace Artwork {

Random::Random(std::uint32_t seed) : mEngine(seed)
{
}

double Random::Uniform(double lo, double hi)
{
    // mEngine() yields a 32-bit value, so dividing by 2^32 gives a unit in [0, 1) and the result
    // never reaches hi. For example, the largest output 4294967295 gives 0.99999999977.
    const double unit = static_cast<double>(mEngine()) / 4294967296.0;
    return lo + (hi - lo) * unit;
}

int Random::Below(int count)
{
    // Only the engine's raw output is used, so the same seed gives the same numbers on every
    // platform. count must be positive, because zero would divide by zero.
    return static_cast<int>(mEngine() % static_cast<std::uint32_t>(count));
}

Noise::Noise(std::uint32_t seed)
{
    Random random(seed);
    std::array<std::uint8_t, 256> order{};
    for (int i = 0; i < 256; ++i) {
        order[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    }
    // This is a Fisher–Yates shuffle: position i swaps with a random index in [0, i], from the end
    // down to 1.
    for (int i = 255; i > 0; --i) {
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(random.Below(i + 1))]);
    }
    // The 512 entries repeat the shuffled 256 twice. Corner's index perm[ix & 255] + (iy & 255)
    // reaches at most 510, so it needs no second wrap.
    for (std::size_t i = 0; i < mPermutation.size(); ++i) {
        mPermutation[i] = order[i % 256];
    }
    // The angles are drawn after the shuffle from the same Random. Reordering these loops changes
    // every value produced for a given seed.
    for (auto& gradient : mGradients) {
        const double angle = random.Uniform(0.0, 2.0 * std::numbers::pi);
        gradient = {std::cos(angle), std::sin(angle)};
    }
}

double Noise::Corner(int ix, int iy, double fx, double fy) const
{
    const auto hash
        = mPermutation[static_cast<std::size_t>(mPermutation[static_cast<std::size_t>(ix & 255)] + (iy & 255))];
    const auto& gradient = mGradients[hash];
    // The corner's contribution is the dot product of its gradient with the offset from that
    // corner to the point.
    return gradient[0] * fx + gradient[1] * fy;
}

double Noise::At(double x, double y) const
{
    // floor, not truncation, puts negative coordinates in the cell below. For example, x = -0.3
    // gives ix = -1 and fx = 0.7, and -1 & 255 is 255.
    const double x0 = std::floor(x);
    const double y0 = std::floor(y);
    const int ix = static_cast<int>(x0);
    const int iy = static_cast<int>(y0);
    const double fx = x - x0;
    const double fy = y - y0;
    // The quintic 6t^5 - 15t^4 + 10t^3 has zero slope and curvature at 0 and 1, so neighbouring
    // cells join smoothly. fade(0.5) = 0.5.
    const auto fade = [](double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); };
    const double u = fade(fx);
    const double v = fade(fy);
    const double top = std::lerp(Corner(ix, iy, fx, fy), Corner(ix + 1, iy, fx - 1.0, fy), u);
    const double bottom = std::lerp(Corner(ix, iy + 1, fx, fy - 1.0), Corner(ix + 1, iy + 1, fx - 1.0, fy - 1.0), u);
    // Gradient noise of unit vectors peaks at about 0.7; scale it to about [-1, 1].
    return std::lerp(top, bottom, v) * 1.41;
}

double Noise::Fractal(double x, double y, int octaves, double gain) const
{
    // octaves must be positive, since with zero both sum and total stay 0. With 3 octaves and gain
    // 0.5, total is 1 + 0.5 + 0.25 = 1.75.
    double sum = 0.0;
    double amplitude = 1.0;
    double total = 0.0;
    for (int octave = 0; octave < octaves; ++octave) {
        // Each octave is shifted so that the lattice points of the octaves do not line up.
        sum += amplitude * At(x + 17.3 * octave, y - 31.7 * octave);
        total += amplitude;
        amplitude *= gain;
        x *= 2.0;
        y *= 2.0;
    }
    return sum / total;
}

double SmoothStep(double edge0, double edge1, double t)
{
    // edge0 and edge1 must differ. For example, SmoothStep(0.72, 0.94, 0.83) gives s = 0.5 and
    // returns 0.5.
    const double s = std::clamp((t - edge0) / (edge1 - edge0), 0.0, 1.0);
    return s * s * (3.0 - 2.0 * s);
}

} // namespace Artwork
