// SPDX-License-Identifier: GPL-3.0-or-later
#version 450 core
// Four bands of colour tint over the photo, wiped off band by band as s_swipe runs from 0 to 1.
layout(binding = 0) uniform sampler2D ColorTexture;

// Pixel-stage constant slots b0, b1. Tints are (red, green, blue at value 1, opacity): a tint's
// colour at lightness L is its RGB times L.
layout(std140, binding = 8) uniform CTintBufferPerObject
{
    vec4 s_tint1;
    vec4 s_tint2;
    vec4 s_tint3;
    vec4 s_tint4;
};

layout(std140, binding = 9) uniform CInfoBufferPerObject
{
    int s_left2right;
    float s_tint_add;
    float s_swipe;
    float s_img_width;
};

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 FragColor;

// Whether u lies in band k (bands q wide, the last one closed at W) and the band is still tinted
// there.
bool TintedInBand(int k, float u, float q, float s, float W)
{
    bool inBand = q * float(k) <= u && (u < q * float(k + 1) || (k == 3 && u <= W));
    bool tinted = s_left2right == 1 ? u > q * float(k) + s : u < q * float(k + 1) - s;
    return inBand && tinted;
}

void main()
{
    vec3 photo = texture(ColorTexture, vTexCoord).rgb;
    float L = min(0.3 * photo.r + 0.59 * photo.g + 0.11 * photo.b + s_tint_add, 1.0);
    float u = vTexCoord.x;
    float W = s_img_width;
    float q = 0.25 * W;
    float s = q * s_swipe;

    // One band's tint at most, chosen without indexing: the software rasterizer would gather an
    // indexed array pixel by pixel.
    bool tinted = false;
    vec4 tint = vec4(0.0);
    if (TintedInBand(0, u, q, s, W)) {
        tinted = true;
        tint = s_tint1;
    }
    if (TintedInBand(1, u, q, s, W)) {
        tinted = true;
        tint = s_tint2;
    }
    if (TintedInBand(2, u, q, s, W)) {
        tinted = true;
        tint = s_tint3;
    }
    if (TintedInBand(3, u, q, s, W)) {
        tinted = true;
        tint = s_tint4;
    }
    vec3 result = tinted ? photo * (1.0 - tint.w) + (L * tint.rgb) * tint.w : photo;
    FragColor = vec4(result, 1.0);
}
