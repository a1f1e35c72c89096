// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "transitions/PhotoGeometry.h"

#include "framework/GraphicsDevice.h"

#include <array>
#include <span>
#include <string_view>

namespace Rendering {

// Pixel-stage constant slot 0 of "framework/TexturedSmoothEdges.frag", with which a mesh covers the
// pixels on its borders itself (without multisampling): the rectangle the mesh lies in and the hole
// in it, (x0, y0, x1, y1) in the mesh's plane.
struct CEdgeBufferPerObject
{
    std::array<float, 4> s_outer{};
    std::array<float, 4> s_inner{};
};
static_assert(sizeof(CEdgeBufferPerObject) == 32);

// The constants of a mesh that covers its border pixels itself (a target with one sample per pixel):
// its border edges, outside and around hole, widened by pixelSize (world units; see
// WidenBorderEdges).
CEdgeBufferPerObject SmoothBorders(std::span<TexturedVertex> quads, const QuadRect& hole, float pixelSize);

// The shader pair and TexturedVertex input layout a photo quad or frame mesh is drawn with.
struct PhotoShaders
{
    Library::VertexShader vertexShader;
    Library::PixelShader pixelShader;
    Library::InputLayout inputLayout;

    explicit operator bool() const { return static_cast<bool>(vertexShader); }
    // The textured vertex shader with the embedded pixel shader pixelShaderKey; replaces what was
    // held. Throws GameException naming the failed step.
    void Create(Library::GraphicsDevice& device, std::string_view pixelShaderKey);
    // Another vertex shader with its own layout.
    void Create(Library::GraphicsDevice& device, std::string_view vertexShaderKey, std::string_view pixelShaderKey,
        std::span<const Library::InputElementDesc> layout);
};

}  // namespace Rendering
