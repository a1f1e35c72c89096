// SPDX-License-Identifier: GPL-3.0-or-later
#version 450 core
layout(location = 0) in vec4 vColor;
layout(location = 1) noperspective in float vAcross;
layout(location = 2) noperspective in float vThickness;
layout(location = 3) flat in int vSmoothEdges;
layout(location = 0) out vec4 FragColor;

void main()
{
    if (vSmoothEdges == 0) {
        FragColor = vColor;
        return;
    }
    // The share of the pixel's height that lies inside the ribbon, both measured in pixels.
    float coverage = clamp(min(vAcross + 0.5, vThickness) - max(vAcross - 0.5, 0.0), 0.0, 1.0);
    FragColor = vec4(vColor.rgb, coverage);
}
