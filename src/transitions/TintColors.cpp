// SPDX-License-Identifier: GPL-3.0-or-later
#include "transitions/TintColors.h"

#include <algorithm>

namespace Rendering {

// For (231, 215, 2): value 0.906, delta 0.898, saturation 0.991. Red is largest, so hue =
// 60·(213/229) ≈ 55.8 degrees.
std::array<float, 4> RgbToHsv(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    const float r = red / 255.0f;
    const float g = green / 255.0f;
    const float b = blue / 255.0f;
    const float value = std::max({r, g, b});
    const float delta = value - std::min({r, g, b});
    // For greys, hue and saturation are 0, which avoids dividing by a zero delta.
    if (delta < 0.00001f) {
        return {0.0f, 0.0f, value, 0.0f};
    }
    const float saturation = delta / value;
    float hue = 0.0f;
    if (value == r) {
        hue = 60.0f * ((g - b) / delta);
    } else if (value == g) {
        hue = 60.0f * (2.0f + (b - r) / delta);
    } else {
        hue = 60.0f * (4.0f + (r - g) / delta);
    }
    // The red-largest branch can go negative. (255, 0, 1) gives about -0.24, which becomes about
    // 359.8.
    if (hue < 0.0f) {
        hue += 360.0f;
    }
    return {hue, saturation, value, 0.0f};
}

std::array<float, 3> HsvToRgb(float hue, float saturation, float value)
{
    if (saturation <= 0.0f) {
        return {value, value, value};
    }
    const float h = (hue >= 360.0f ? 0.0f : hue) / 60.0f;
    // The integer part picks one of six 60-degree slices, and f is the position inside it.
    const int sector = static_cast<int>(h);
    const float f = h - static_cast<float>(sector);
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * f);
    const float t = value * (1.0f - saturation * (1.0f - f));
    switch (sector) {
    case 0: return {value, t, p};
    case 1: return {q, value, p};
    case 2: return {p, value, t};
    case 3: return {p, q, value};
    case 4: return {t, p, value};
    default: return {value, p, q};
    }
}

CTintBufferPerObject ShaderTints(const CColorBufferPerObject& colours)
{
    const auto tint = [](const std::array<float, 4>& hsvOpacity) {
        // Value is forced to 1, so the shader scales the result by each pixel's lightness. Hue 0
        // at saturation 1 gives (1, 0, 0).
        const auto [red, green, blue] = HsvToRgb(hsvOpacity[0], hsvOpacity[1], 1.0f);
        return std::array<float, 4>{red, green, blue, hsvOpacity[3]};
    };
    return {tint(colours.s_color1), tint(colours.s_color2), tint(colours.s_color3), tint(colours.s_color4)};
}

CColorBufferPerObject CColorBufferPerObject::TintColors()
{
    return {RgbToHsv(227, 9, 64), RgbToHsv(231, 215, 2), RgbToHsv(15, 168, 149), RgbToHsv(19, 115, 232)};
}

void CColorBufferPerObject::SetOpacity(float opacity)
{
    // Only the fourth element, the opacity, is written. Hue, saturation and value stay.
    for (auto* colour : {&s_color1, &s_color2, &s_color3, &s_color4}) {
        (*colour)[3] = opacity;
    }
}

}  // namespace Rendering
