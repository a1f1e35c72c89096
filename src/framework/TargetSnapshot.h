// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/GpuResources.h"
#include "framework/PixelArea.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Library
{
class DeviceContext;
class GraphicsDevice;

// A copy of every sample of a colour target and its depth-stencil target, to be put back in place
// of drawing the same picture again.
class TargetSnapshot
{
public:
    // Copies both targets, making the copies' textures first when there are none of their kind yet.
    void Take(GraphicsDevice& device, DeviceContext& context, const RenderTargetView& color,
        const DepthStencilView& depth);
    // Whether the snapshot holds targets of exactly the kind of these, so that it can be put back.
    bool Fits(const RenderTargetView& color, const DepthStencilView& depth) const;
    // Puts back the pixels of area, or all of them when there is none.
    void PutBack(DeviceContext& context, const RenderTargetView& color, const DepthStencilView& depth,
        const std::optional<PixelArea>& area) const;
    void Drop();

private:
    // A clear that writes every depth-stencil value of the copy exactly.
    struct DepthClear
    {
        float depth = 1.0f;
        std::uint8_t stencil = 0;
    };

    // When the copy's depth-stencil values are all alike, as a background drawn over the whole
    // target leaves them, and a clear writes them exactly: that clear. It tries the clear on the
    // target, which holds the copy, and leaves it so. Only single-sample targets are read.
    static std::optional<DepthClear> UniformDepth(
        DeviceContext& context, const DepthStencilView& depth, const Texture2D& copy);

    std::shared_ptr<Texture2D> mColor;
    std::shared_ptr<Texture2D> mDepth;
    // Putting it back clears instead of copying: the software rasterizer clears a tile as it starts
    // drawing there, and copies nothing.
    std::optional<DepthClear> mDepthClear;
};
}
