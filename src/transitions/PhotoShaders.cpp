// SPDX-License-Identifier: GPL-3.0-or-later
#include "transitions/PhotoShaders.h"

#include "transitions/PhotoGeometry.h"

#include "framework/GpuHelpers.h"

#include <array>

namespace Rendering {

CEdgeBufferPerObject SmoothBorders(std::span<TexturedVertex> quads, const QuadRect& hole, float pixelSize)
{
    // The outer rectangle is taken before widening, so the shader receives the mesh's unwidened
    // bounds.
    const QuadRect outer = Bounds(quads);
    WidenBorderEdges(quads, outer, hole, pixelSize);
    // Packed as (x0, y0, x1, y1) for the outer rectangle and then the hole, matching s_outer and
    // s_inner.
    return {{outer.x0, outer.y0, outer.x1, outer.y1}, {hole.x0, hole.y0, hole.x1, hole.y1}};
}

void PhotoShaders::Create(Library::GraphicsDevice& device, std::string_view pixelShaderKey)
{
    // Uses the default textured vertex shader with TexturedVertexLayout.
    Create(device, "framework/Textured.vert", pixelShaderKey, Library::TexturedVertexLayout);
}

void PhotoShaders::Create(Library::GraphicsDevice& device, std::string_view vertexShaderKey,
    std::string_view pixelShaderKey, std::span<const Library::InputElementDesc> layout)
{
    // The vertex shader is created first, because CreateInputLayout takes it as an argument.
    Library::CreateVertexShader(device, vertexShaderKey, vertexShader);
    Library::CreatePixelShader(device, pixelShaderKey, pixelShader);
    Library::CreateInputLayout(device, layout, vertexShader, inputLayout);
}

}  // namespace Rendering
