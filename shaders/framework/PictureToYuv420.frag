// SPDX-License-Identifier: GPL-3.0-or-later
#version 450 core
// Turns the finished picture into the encoder's planar YUV 4:2:0 frame (BT.709, video range): the
// Y plane, then U, then V, each top row first, packed four bytes to a texel of a target half the
// picture's width, so that reading the target back gives the frame as the encoder takes it. Chroma
// is filtered and sited as the encoder's software converter does it: two columns averaged, four
// rows weighted 1, 3, 3, 1 around the pair of rows it stands for, edge rows repeated.
layout(binding = 0) uniform sampler2D Picture;

layout(location = 0) out vec4 Packed;

const float kRed = 0.2126;
const float kBlue = 0.0722;
const vec3 kLuma = vec3(kRed, 1.0 - kRed - kBlue, kBlue);
const float kRowWeights[4] = float[](1.0, 3.0, 3.0, 1.0);

vec3 Rgb(ivec2 pixel)
{
    return texelFetch(Picture, pixel, 0).rgb * 255.0;
}

float LumaByte(int pixel, ivec2 size)
{
    return 16.0 + 219.0 / 255.0 * dot(kLuma, Rgb(ivec2(pixel % size.x, pixel / size.x)));
}

// The mean colour a chroma sample stands for.
vec3 ChromaSource(ivec2 at, ivec2 size)
{
    const int left = 2 * at.x;
    vec3 sum = vec3(0.0);
    for (int tap = 0; tap < 4; ++tap) {
        const int row = clamp(2 * at.y - 1 + tap, 0, size.y - 1);
        sum += kRowWeights[tap] * (Rgb(ivec2(left, row)) + Rgb(ivec2(left + 1, row)));
    }
    return sum / 16.0;
}

// Byte `offset` of the frame; the target's last texels pad past the V plane.
float FrameByte(int offset, ivec2 size)
{
    const int lumaBytes = size.x * size.y;
    if (offset < lumaBytes) {
        return LumaByte(offset, size);
    }
    const int planeBytes = lumaBytes / 4;
    int chroma = offset - lumaBytes;
    const bool red = chroma >= planeBytes;
    if (red) {
        chroma -= planeBytes;
    }
    if (chroma >= planeBytes) {
        return 0.0;
    }
    const int chromaWidth = size.x / 2;
    const vec3 rgb = ChromaSource(ivec2(chroma % chromaWidth, chroma / chromaWidth), size);
    const float luma = dot(kLuma, rgb);
    const float difference = red ? (rgb.r - luma) / (2.0 * (1.0 - kRed)) : (rgb.b - luma) / (2.0 * (1.0 - kBlue));
    return 128.0 + 224.0 / 255.0 * difference;
}

void main()
{
    const ivec2 size = textureSize(Picture, 0);
    const ivec2 texel = ivec2(gl_FragCoord.xy);
    const int first = 4 * (texel.y * (size.x / 2) + texel.x);
    const vec4 bytes = round(vec4(FrameByte(first, size), FrameByte(first + 1, size), FrameByte(first + 2, size),
        FrameByte(first + 3, size)));
    // The read-back hands texels over as B, G, R, A bytes.
    Packed = bytes.zyxw / 255.0;
}
