// SPDX-License-Identifier: GPL-3.0-or-later
#version 450 core
// Averages the samples of a pixel and makes it opaque: blending leaves translucent alpha in the
// target, but the finished picture has none. Each sample is taken back to its byte and the mean
// rounded exactly (halves up); the 8-bit target stores the mean's fraction of 255 as that very byte.
layout(binding = 0) uniform sampler2DMS Samples;

layout(location = 0) out vec4 Resolved;

void main()
{
    const ivec2 pixel = ivec2(gl_FragCoord.xy);
    const int count = textureSamples(Samples);
    uvec3 sum = uvec3(0u);
    for (int index = 0; index < count; ++index) {
        sum += uvec3(round(texelFetch(Samples, pixel, index).rgb * 255.0));
    }
    Resolved = vec4(vec3((sum + uint(count / 2)) / uint(count)) / 255.0, 1.0);
}
