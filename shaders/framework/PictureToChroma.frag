// SPDX-License-Identifier: GPL-3.0-or-later
#version 450 core
// The interleaved U, V plane of the encoder's NV12 frame (BT.709, video range), drawn below its Y
// plane: two chroma samples, U and V each, packed into each texel. Chroma is filtered and sited as
// the encoder's software converter does it: two columns averaged, four rows weighted 1, 3, 3, 1
// around the pair of rows a sample stands for, edge rows repeated.
layout(binding = 0) uniform sampler2D Picture;

layout(location = 0) out vec4 Packed;

const float kRed = 0.2126;
const float kBlue = 0.0722;
const vec3 kLuma = vec3(kRed, 1.0 - kRed - kBlue, kBlue);
const float kRowWeights[4] = float[](1.0, 3.0, 3.0, 1.0);

// U and V bytes of the chroma sample at column `column` of chroma row `row`.
vec2 ChromaBytes(int column, int row, int lastRow)
{
    vec3 sum = vec3(0.0);
    for (int tap = 0; tap < 4; ++tap) {
        const int pictureRow = clamp(2 * row - 1 + tap, 0, lastRow);
        sum += kRowWeights[tap]
            * (texelFetch(Picture, ivec2(2 * column, pictureRow), 0).rgb
                + texelFetch(Picture, ivec2(2 * column + 1, pictureRow), 0).rgb);
    }
    const vec3 rgb = sum / 16.0;
    const float luma = dot(kLuma, rgb);
    return 128.0 + 224.0 * vec2((rgb.b - luma) / (2.0 * (1.0 - kBlue)), (rgb.r - luma) / (2.0 * (1.0 - kRed)));
}

void main()
{
    const int pictureHeight = textureSize(Picture, 0).y;
    const ivec2 texel = ivec2(gl_FragCoord.xy);
    const int row = texel.y - pictureHeight;
    const vec4 bytes = round(vec4(ChromaBytes(2 * texel.x, row, pictureHeight - 1),
        ChromaBytes(2 * texel.x + 1, row, pictureHeight - 1)));
    // The read-back hands texels over as B, G, R, A bytes.
    Packed = bytes.zyxw / 255.0;
}
