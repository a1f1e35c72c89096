// SPDX-License-Identifier: GPL-3.0-or-later
#version 450 core
// One tinted band of the tint or colour swipe transition, cut as geometry where the software
// rasterizer draws it: the whole quad is tinted with the band's colour, as "transitions/Tint.frag" and
// "transitions/ColorVerticalSwipe.frag" tint the pixels of that band.
layout(binding = 0) uniform sampler2D ColorTexture;

// Pixel-stage constant slot b0.
layout(std140, binding = 8) uniform CTintBandPerObject
{
    vec4 s_tint;       // red, green and blue at value 1, and the opacity
    float s_tint_add;  // brightness added before tinting
};

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 FragColor;

void main()
{
    vec3 photo = texture(ColorTexture, vTexCoord).rgb;
    float L = min(0.3 * photo.r + 0.59 * photo.g + 0.11 * photo.b + s_tint_add, 1.0);
    FragColor = vec4(photo * (1.0 - s_tint.w) + (L * s_tint.rgb) * s_tint.w, 1.0);
}
