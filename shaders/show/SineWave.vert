// SPDX-License-Identifier: GPL-3.0-or-later
#version 450 core
// A ribbon column: displaced by a sine of its column number, coloured by a blend between two of
// four colours that scrolls left with the running time.
layout(std140, binding = 0) uniform CBufferPerObject
{
    mat4 WorldViewProjection;
};

layout(std140, binding = 1) uniform CColorBufferPerObject
{
    vec4 s_color1;
    vec4 s_color2;
    vec4 s_color3;
    vec4 s_color4;
};

layout(std140, binding = 2) uniform CInfoBufferPerObject
{
    float s_shift;
    float amp;
    float s_running_time;
    float s_duration;
};

layout(std140, binding = 3) uniform CAlphaBufferPerObject
{
    vec4 s_alpha;
};

layout(std140, binding = 4) uniform CEdgeBufferPerObject
{
    vec4 s_edge; // x: a pixel's height in clip space when the ribbon smooths its own edges, else 0; y: its thickness
};

layout(location = 0) in vec4 POSITION;
layout(location = 1) in vec4 COLOR;

out gl_PerVertex
{
    vec4 gl_Position;
};
layout(location = 0) out vec4 vColor;
layout(location = 1) noperspective out float vAcross;
layout(location = 2) noperspective out float vThickness;
layout(location = 3) flat out int vSmoothEdges;

// Without multisampling the ribbon covers its edge pixels itself: each vertex moves one pixel
// outwards and the fragments learn how far they lie from the top edge and how thick the ribbon is,
// in pixels, so that they know the share of the pixel the ribbon covers.
void WidenByAPixel(float displacement)
{
    const bool top = POSITION.y > -0.5 * s_edge.y;
    vec4 other = vec4(POSITION.x, (top ? -s_edge.y : 0.0) + displacement, POSITION.z, 1.0) * WorldViewProjection;
    float apart = gl_Position.y / gl_Position.w - other.y / other.w;
    vThickness = abs(apart) / s_edge.x;
    vAcross = top ? -1.0 : vThickness + 1.0;
    gl_Position.y += sign(apart) * s_edge.x * gl_Position.w;
}

void main()
{
    // 1000 columns make one period.
    float displacement = 0.05 * amp * sin(COLOR.x * 0.006283186 + s_shift);
    float y = POSITION.y + displacement;
    gl_Position = vec4(POSITION.x, y, POSITION.z, 1.0) * WorldViewProjection;
    vAcross = 0.0;
    vThickness = 0.0;
    vSmoothEdges = s_edge.x != 0.0 ? 1 : 0;
    if (s_edge.x != 0.0) {
        WidenByAPixel(displacement);
    }

    float p = POSITION.x + s_running_time + 1.0;
    float D = s_duration;
    vec4 first = s_color1;
    vec4 second = s_color2;
    float k = 0.0;
    if (p > 4.0 * D) {
        k = 4.0;
    } else if (p > 3.0 * D) {
        k = 3.0;
        first = s_color4;
        second = s_color1;
    } else if (p > 2.0 * D) {
        k = 2.0;
        first = s_color3;
        second = s_color4;
    } else if (p > D) {
        k = 1.0;
        first = s_color2;
        second = s_color3;
    }
    float v = (p - k * D) / D;
    float f = v - trunc(v);
    vec3 colour = first.rgb + f * (second.rgb - first.rgb);
    vColor = vec4(colour * s_alpha.x, 1.0);
}
