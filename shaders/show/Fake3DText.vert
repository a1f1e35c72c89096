// SPDX-License-Identifier: GPL-3.0-or-later
#version 450 core
// A letter quad of the slanted title: the position in the letter picture and the position within
// the letter's own cell (for the wipe) pass through.
layout(std140, binding = 0) uniform CBufferPerObject
{
    mat4 WorldViewProjection;
};

layout(location = 0) in vec4 POSITION;
layout(location = 1) in vec2 TEXCOORD;
layout(location = 2) in vec2 FULLTEXCOORD;

out gl_PerVertex
{
    vec4 gl_Position;
};
layout(location = 0) out vec2 vTexCoord;
layout(location = 1) out vec2 vFullTexCoord;

void main()
{
    gl_Position = POSITION * WorldViewProjection;
    vTexCoord = TEXCOORD;
    vFullTexCoord = FULLTEXCOORD;
}
