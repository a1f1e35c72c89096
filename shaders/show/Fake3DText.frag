// SPDX-License-Identifier: GPL-3.0-or-later
#version 450 core
// A letter of the slanted title, wiped away along an edge from its cell's top-left to its
// bottom-right corner: q = fu + 0.4 fv runs from 0 to 1.4 across the cell. Behind the edge
// (q < s_swipe) the letter fades over a band s_penultimate wide; ahead of it it is untouched.
layout(binding = 0) uniform sampler2D ColorTexture;
// Pixel-stage constant slot b0.
layout(std140, binding = 8) uniform CInfoBufferPerObject
{
    float s_swipe;
    float s_penultimate;
    float s_alpha;
    float s_dummy;
};

layout(location = 0) in vec2 vTexCoord;
layout(location = 1) in vec2 vFullTexCoord;
layout(location = 0) out vec4 FragColor;

void main()
{
    vec4 k = texture(ColorTexture, vTexCoord);
    float q = vFullTexCoord.x + 0.4 * vFullTexCoord.y;
    float a = k.a;
    if (s_swipe >= q) {
        a = clamp((q - (s_swipe - s_penultimate)) * k.a / s_penultimate, 0.0, 1.0);
    }
    vec3 rgb = s_alpha != 1.0 ? k.rgb * s_alpha : k.rgb;
    FragColor = vec4(rgb, a);
}
