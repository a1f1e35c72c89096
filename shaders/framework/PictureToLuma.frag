// SPDX-License-Identifier: GPL-3.0-or-later
#version 450 core
// The Y plane of the encoder's NV12 frame (BT.709, video range): four pixels of a picture row
// packed into each texel, so that the target's rows read back are the plane's rows.
layout(binding = 0) uniform sampler2D Picture;

layout(location = 0) out vec4 Packed;

const vec3 kLuma = vec3(0.2126, 0.7152, 0.0722);

float LumaByte(ivec2 pixel)
{
    return 16.0 + 219.0 * dot(kLuma, texelFetch(Picture, pixel, 0).rgb);
}

void main()
{
    const ivec2 texel = ivec2(gl_FragCoord.xy);
    const ivec2 first = ivec2(4 * texel.x, texel.y);
    const vec4 bytes = round(vec4(LumaByte(first), LumaByte(first + ivec2(1, 0)), LumaByte(first + ivec2(2, 0)),
        LumaByte(first + ivec2(3, 0))));
    // The read-back hands texels over as B, G, R, A bytes.
    Packed = bytes.zyxw / 255.0;
}
