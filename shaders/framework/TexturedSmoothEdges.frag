// SPDX-License-Identifier: GPL-3.0-or-later
#version 450 core
// A textured mesh drawn without multisampling that covers its border pixels itself: it lies in the
// rectangle s_outer (x0, y0, x1, y1 in its plane) and around the hole s_inner, and its quads reach a
// pixel past those borders so that every pixel the border crosses is drawn. Meshes that need no such
// edges draw with "framework/Textured.frag": a CPU rasterizer runs every instruction for every
// pixel, branch or not, so the counting below must not sit in their shader.
layout(binding = 0) uniform sampler2D ColorTexture;
layout(std140, binding = 8) uniform CEdgeBufferPerObject
{
    vec4 s_outer;
    vec4 s_inner;
};

layout(location = 0) in vec2 vTexCoord;
layout(location = 1) in vec2 vPlane;
layout(location = 0) out vec4 FragColor;

bool Inside(vec2 p, vec4 rect)
{
    return p.x >= rect.x && p.x <= rect.z && p.y >= rect.y && p.y <= rect.w;
}

// The share of the pixel the mesh covers, counted at the four points where a pixel of a target with
// four samples is sampled, so that the border pixels match that target's.
float Coverage()
{
    const vec2 offsets[4] = vec2[4](vec2(-0.125, -0.375), vec2(0.375, -0.125), vec2(-0.375, 0.125), vec2(0.125, 0.375));
    vec2 alongX = dFdx(vPlane);
    vec2 alongY = dFdy(vPlane);
    float covered = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 p = vPlane + offsets[i].x * alongX + offsets[i].y * alongY;
        if (Inside(p, s_outer) && !Inside(p, s_inner)) {
            covered += 0.25;
        }
    }
    return covered;
}

void main()
{
    vec4 colour = texture(ColorTexture, vTexCoord);
    float coverage = Coverage();
    if (coverage == 0.0) {
        discard;
    }
    FragColor = vec4(colour.rgb, colour.a * coverage);
}
