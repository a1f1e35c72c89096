// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TargetSnapshot.h"

#include "framework/DeviceContext.h"
#include "framework/GpuHelpers.h"
#include "framework/GraphicsDevice.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Library
{

namespace
{

// False when either texture is missing. Otherwise true only for identical descriptors.
bool SameKind(const std::shared_ptr<Texture2D>& copy, const std::shared_ptr<const Texture2D>& target)
{
    return copy && target && copy->Desc() == target->Desc();
}

// Keeps an existing copy texture of the same kind, so repeated Takes allocate nothing. Otherwise
// it replaces it, and a failed creation goes to ThrowIfFailed.
void MakeCopyOf(GraphicsDevice& device, const std::shared_ptr<const Texture2D>& target, std::shared_ptr<Texture2D>& copy)
{
    if (!SameKind(copy, target)) {
        copy.reset();
        ThrowIfFailed(device.CreateTexture2D(target->Desc(), nullptr, copy),
            "IDXGIDevice::CreateTexture2D() failed.");
    }
}

}

void TargetSnapshot::Take(GraphicsDevice& device, DeviceContext& context, const RenderTargetView& color,
    const DepthStencilView& depth)
{
    // With either view empty, nothing is taken and the previous copy, if any, stays as it was.
    if (!color || !depth) {
        return;
    }
    MakeCopyOf(device, color.Texture(), mColor);
    MakeCopyOf(device, depth.Texture(), mDepth);
    context.CopyResource(*mColor, *color.Texture());
    context.CopyResource(*mDepth, *depth.Texture());
    // Runs after both copies, because it reads the copy and may overwrite the live depth target.
    mDepthClear = UniformDepth(context, depth, *mDepth);
}

std::optional<TargetSnapshot::DepthClear> TargetSnapshot::UniformDepth(
    DeviceContext& context, const DepthStencilView& depth, const Texture2D& copy)
{
    const std::vector<std::uint32_t> values = context.ReadDepthStencil(copy, WholeArea(copy.Desc()));
    // A read that returns nothing, or any value that differs from the first, means no single clear
    // can reproduce the copy.
    if (values.empty() || std::any_of(values.begin(), values.end(), [&](std::uint32_t v) { return v != values[0]; })) {
        return std::nullopt;
    }
    // Each value packs 24 bits of depth above 8 bits of stencil. For example, 0xFFFFFF00 gives
    // depth 16777215 / 16777215 = 1.0 and stencil 0.
    constexpr double DepthSteps = 16777215.0;
    const auto nearest = static_cast<float>(static_cast<double>(values[0] >> 8) / DepthSteps);
    const auto stencil = static_cast<std::uint8_t>(values[0] & 0xFFu);
    // The float nearest the depth, or one of its neighbours, is the one the driver writes back as it.
    for (const float candidate : {nearest, std::nextafter(nearest, 0.0f), std::nextafter(nearest, 2.0f)}) {
        context.ClearDepthStencilView(depth, ClearDepth | ClearStencil, candidate, stencil);
        // A clear writes the same value everywhere, so reading back one pixel shows whether the
        // candidate reproduces the stored value exactly.
        if (context.ReadDepthStencil(*depth.Texture(), {0, 0, 1, 1}) == std::vector<std::uint32_t>{values[0]}) {
            return DepthClear{candidate, stencil};
        }
    }
    // No candidate matched, and the trial clears overwrote the target, so its depth is copied back
    // from the copy.
    context.CopyResource(*depth.Texture(), copy);
    return std::nullopt;
}

bool TargetSnapshot::Fits(const RenderTargetView& color, const DepthStencilView& depth) const
{
    return SameKind(mColor, color.Texture()) && SameKind(mDepth, depth.Texture());
}

void TargetSnapshot::PutBack(DeviceContext& context, const RenderTargetView& color, const DepthStencilView& depth,
    const std::optional<PixelArea>& area) const
{
    if (!Fits(color, depth)) {
        return;
    }
    // With no area, the whole texture is put back.
    const PixelArea changed = area.value_or(WholeArea(mColor->Desc()));
    context.CopyResource(*color.Texture(), *mColor, changed);
    // The clear always covers the whole depth target, even when only part of the colour is put
    // back; the depth values are alike everywhere anyway.
    if (mDepthClear) {
        context.ClearDepthStencilView(depth, ClearDepth | ClearStencil, mDepthClear->depth, mDepthClear->stencil);
    } else {
        context.CopyResource(*depth.Texture(), *mDepth, changed);
    }
}

void TargetSnapshot::Drop()
{
    // Drop leaves no textures, so Fits fails and PutBack does nothing until the next Take.
    mColor.reset();
    mDepth.reset();
    mDepthClear.reset();
}

}
