// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/GpuTypes.h"
#include "framework/VectorMath.h"

#include <optional>

namespace Library
{
// A rectangle of a target's pixels by their columns and rows (row 0 is the picture's top, as the
// target is drawn upper-left first), right and bottom exclusive.
struct PixelArea
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Empty() const { return right <= left || bottom <= top; }
    bool operator==(const PixelArea&) const = default;
};

// All the pixels of a texture of desc.
inline PixelArea WholeArea(const Texture2DDesc& desc)
{
    return {0, 0, static_cast<int>(desc.Width), static_cast<int>(desc.Height)};
}

// The smallest area holding both; an empty one adds nothing.
PixelArea United(const PixelArea& a, const PixelArea& b);

// The pixels that anything inside the box from low to high can touch when drawn through
// worldViewProjection (row vectors) into viewport, widened by margin pixels on every side and kept
// within the viewport. None when a corner of the box lies at or behind the eye: the projection of
// such a box tells nothing about where its clipped drawing ends up.
std::optional<PixelArea> ProjectedArea(
    const Float3& low, const Float3& high, const Float4x4& worldViewProjection, const Viewport& viewport, int margin);
}
