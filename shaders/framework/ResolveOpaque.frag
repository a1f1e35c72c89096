// SPDX-License-Identifier: GPL-3.0-or-later
#version 450 core
// Averages the four samples of a pixel (the game's targets always have four) and makes it opaque:
// blending leaves translucent alpha in the target, but the finished picture has none. Each sample is
// taken back to its byte and the mean rounded exactly (halves up); the 8-bit target stores the
// mean's fraction of 255 as that very byte.
layout(binding = 0) uniform sampler2DMS Samples;

layout(location = 0) out vec4 Resolved;

uvec3 SampleBytes(ivec2 pixel, int index)
{
    return uvec3(round(texelFetch(Samples, pixel, index).rgb * 255.0));
}

void main()
{
    const ivec2 pixel = ivec2(gl_FragCoord.xy);
    const uvec3 sum = SampleBytes(pixel, 0) + SampleBytes(pixel, 1) + SampleBytes(pixel, 2) + SampleBytes(pixel, 3);
    Resolved = vec4(vec3((sum + 2u) >> 2u) / 255.0, 1.0);
}
