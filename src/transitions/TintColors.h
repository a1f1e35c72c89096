// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tint colours shared by the colour swipe and the tint transitions, and the pixel-stage
// constant buffer that carries them.

#include <array>
#include <cstddef>
#include <cstdint>

namespace Rendering {

// Each colour is (hue in degrees, saturation, value, opacity); the opacity is filled in before upload.
struct CColorBufferPerObject
{
    std::array<float, 4> s_color1;
    std::array<float, 4> s_color2;
    std::array<float, 4> s_color3;
    std::array<float, 4> s_color4;

    // The four tint colours (crimson, yellow, teal, blue) with opacity 0.
    static CColorBufferPerObject TintColors();
    void SetOpacity(float opacity);
};
static_assert(offsetof(CColorBufferPerObject, s_color1) == 0);
static_assert(offsetof(CColorBufferPerObject, s_color2) == 16);
static_assert(offsetof(CColorBufferPerObject, s_color3) == 32);
static_assert(offsetof(CColorBufferPerObject, s_color4) == 48);
static_assert(sizeof(CColorBufferPerObject) == 64);

// The pixel-stage constant buffer the tint shaders read: each colour's red, green and blue at value 1
// and its opacity. A colour's RGB is linear in its value, so a pixel tints with that times its own
// lightness and converts no colour itself.
struct CTintBufferPerObject
{
    std::array<float, 4> s_tint1;
    std::array<float, 4> s_tint2;
    std::array<float, 4> s_tint3;
    std::array<float, 4> s_tint4;
};
static_assert(sizeof(CTintBufferPerObject) == 64);

// The pixel-stage constant buffer of one tinted piece cut as geometry (one sample per pixel): the
// piece is tinted with one colour throughout.
struct CTintBandPerObject
{
    std::array<float, 4> s_tint;  // as in CTintBufferPerObject
    float s_tint_add = 0.0f;      // brightness added before tinting
    std::array<float, 3> padding{};
};
static_assert(offsetof(CTintBandPerObject, s_tint_add) == 16);
static_assert(sizeof(CTintBandPerObject) == 32);

// (hue in degrees, saturation, value, 0) of an 8-bit RGB colour.
std::array<float, 4> RgbToHsv(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
// The red, green and blue of a hue (degrees, 360 taken as 0), saturation and value, each 0..1.
std::array<float, 3> HsvToRgb(float hue, float saturation, float value);
// The colours as the tint shaders take them.
CTintBufferPerObject ShaderTints(const CColorBufferPerObject& colours);

}  // namespace Rendering
