// SPDX-License-Identifier: GPL-3.0-or-later
#version 450 core
// The faces of a tile piece that show no photo: its edges, plain white.
layout(location = 0) out vec4 FragColor;

void main()
{
    FragColor = vec4(1.0);
}
