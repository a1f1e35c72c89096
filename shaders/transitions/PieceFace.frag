// SPDX-License-Identifier: GPL-3.0-or-later
#version 450 core
// A face of a tile or prism piece that shows a photo: the one bound to slot 0. Each face is drawn
// with its own photo bound rather than choosing among the photos here, because a CPU rasterizer runs
// every branch of such a choice and would sample all the photos for every pixel.
layout(binding = 0) uniform sampler2D ColorTexture1;

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 FragColor;

void main()
{
    FragColor = texture(ColorTexture1, vTexCoord);
}
