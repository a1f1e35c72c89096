// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/OverlayLayout.h"

#include <algorithm>
#include <cmath>

namespace Rendering {

namespace {

constexpr float RibbonThickness = 0.0036f;
constexpr float BandHeight = 0.07f;    // half the band's height in world units
constexpr float BandRampEnd = 0.56f;   // the ramp rows the band's height samples

} // namespace

WaveStrip BuildWaveStrip(std::uint32_t columns, float depth)
{
    WaveStrip strip;
    // The column number also goes into colour.x for the shader. With 4 columns, dx is 0.5 and the
    // top vertices lie at x -1, -0.5, 0 and 0.5.
    const float dx = 2.0f / static_cast<float>(columns);
    const auto top = [&](std::uint32_t i) {
        const auto column = static_cast<float>(i);
        return WaveVertex{{column * dx - 1.0f, 0.0f, depth, 1.0f}, {column, 0.0f, 0.0f, 0.0f}};
    };
    const auto bottom = [&](std::uint32_t i) {
        WaveVertex vertex = top(i);
        vertex.position[1] = -RibbonThickness;
        return vertex;
    };
    // The first column pair takes four vertices. Each later column adds a top and then a bottom
    // vertex, so column i ≥ 1 has its top at 2i and its bottom at 2i + 1.
    strip.vertices = {top(0), top(1), bottom(1), bottom(0)};
    for (std::uint32_t i = 2; i < columns; ++i) {
        strip.vertices.push_back(top(i));
        strip.vertices.push_back(bottom(i));
    }
    strip.indices = {0, 1, 2, 0, 2, 3, 1, 4, 5, 1, 5, 2, 4, 6, 7, 4, 7, 5};
    const std::size_t count = 6 * (std::size_t{columns} - 1);
    // The resize trims the seed to 6 indices for 2 columns and to 12 for 3. Each further group
    // adds 2 to the group before it, so 4,6,7,4,7,5 is followed by 6,8,9,6,9,7.
    strip.indices.resize(std::min(strip.indices.size(), count));
    while (strip.indices.size() < count) {
        strip.indices.push_back(static_cast<std::uint16_t>(strip.indices[strip.indices.size() - 6] + 2));
    }
    return strip;
}

float BreathingAmp(float tau)
{
    // At tau 0, a is 0 and the result is -1. At tau 2, fmod(2, 4) is 2, so a becomes 2 and the
    // result is +1. At tau 3, a is 1 either way, giving 0.
    float a = std::fmod(tau, 2.0f);
    if (std::fmod(tau, 4.0f) >= 2.0f) {
        a = 2.0f - a;
    }
    return a - 1.0f;
}

WaveFrame ComputeWaveFrame(const WaveMotion& motion, float tau)
{
    WaveFrame frame;
    // A frame is hidden only when endTime is positive and tau is past it.
    frame.drawn = !(motion.endTime > 0.0f && tau > motion.endTime);
    if (motion.fadeTime > 0.0f && tau >= 0.0f && tau < motion.fadeTime) {
        // Alpha rises linearly to 1: start 0.2, fadeTime 2 and tau 1 give 0.8 * 0.5 + 0.2 = 0.6.
        // Outside the fade it stays 1.
        frame.alpha = (1.0f - motion.fadeStartAlpha) * (tau / motion.fadeTime) + motion.fadeStartAlpha;
    }
    if (motion.travelling) {
        frame.shift = tau * motion.phaseSpeed + motion.phaseOffset;
    }
    if (motion.breathing) {
        frame.amp = BreathingAmp(tau);
    }
    // The time wraps every four colour spans, which is 8 s.
    frame.runningTime = std::fmod(tau, 4.0f * WaveColorDuration);
    return frame;
}

std::array<BandCorner, 4> BandQuad(float width, float height)
{
    // H / W is the frame's top y. The bottom then works out to exactly -H / W, so the band stands
    // 2 * BandHeight tall on the bottom edge. For 1080 / 1920 the band runs from -0.4225 to
    // -0.5625.
    const float g = height / width - BandHeight;
    const float top = BandHeight - g;
    const float bottom = -BandHeight - g;
    return {{
        {{-1.0f, top, 0.0f, 1.0f}, {0.0f, 0.0f}},
        {{-1.0f, bottom, 0.0f, 1.0f}, {0.0f, BandRampEnd}},
        {{1.0f, bottom, 0.0f, 1.0f}, {1.0f, BandRampEnd}},
        {{1.0f, top, 0.0f, 1.0f}, {1.0f, 0.0f}},
    }};
}

} // namespace Rendering
