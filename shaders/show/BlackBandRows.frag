// SPDX-License-Identifier: GPL-3.0-or-later
#version 450 core
// The dark band with the ramp's rows read from constants instead of sampling the ramp picture:
// the ramp is alike along each row, so blending the two rows around the height as a bilinear
// sampler does gives the same values at a fraction of the software rasterizer's cost.
// Pixel-stage constant slot 0: the 128 rows from the top, four to an entry.
layout(std140, binding = 8) uniform CRampRows
{
    vec4 Rows[32];
};

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 FragColor;

float Row(int k)
{
    k = clamp(k, 0, 127);
    return Rows[k >> 2][k & 3];
}

void main()
{
    // As a sampler clamped to the edge finds the rows around the height: centres at half rows.
    float t = max(vTexCoord.y * 128.0 - 0.5, 0.0);
    float row = floor(t);
    float grey = mix(Row(int(row)), Row(int(row) + 1), t - row);
    float a = vTexCoord.y <= 0.02 ? 0.0 : clamp(1.0 - grey, 0.0, 1.0);
    FragColor = vec4(0.0, 0.0, 0.0, a);
}
