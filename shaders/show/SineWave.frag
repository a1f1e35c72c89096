// SPDX-License-Identifier: GPL-3.0-or-later
#version 450 core
layout(location = 0) in vec4 vColor;
layout(location = 0) out vec4 FragColor;

void main()
{
    FragColor = vColor;
}
