// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/PixelArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Library
{

PixelArea United(const PixelArea& a, const PixelArea& b)
{
    // An empty area adds nothing, so the other one is returned as it is, even when it is empty
    // too.
    if (a.Empty()) {
        return b;
    }
    if (b.Empty()) {
        return a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

std::optional<PixelArea> ProjectedArea(
    const Float3& low, const Float3& high, const Float4x4& worldViewProjection, const Viewport& viewport, int margin)
{
    constexpr float NearestW = 1e-6f;
    float minX = std::numeric_limits<float>::max();
    float minY = minX;
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = maxX;
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of corner choose high or low for x, y and z, so the eight values cover
        // every corner of the box.
        const Float4 point{(corner & 1) != 0 ? high.x : low.x, (corner & 2) != 0 ? high.y : low.y,
            (corner & 4) != 0 ? high.z : low.z, 1.0f};
        const Float4 clip = Transform(point, worldViewProjection);
        // The negated test also gives none for a NaN w.
        if (!(clip.w > NearestW)) {
            return std::nullopt;
        }
        // Clip -1..1 spans the viewport; y is flipped so row 0 is the top: with clip y/w of 1, y
        // is TopLeftY.
        const float x = viewport.TopLeftX + (clip.x / clip.w + 1.0f) * 0.5f * viewport.Width;
        const float y = viewport.TopLeftY + (1.0f - clip.y / clip.w) * 0.5f * viewport.Height;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    const auto limit = [](float value, float from, float to) {
        return static_cast<int>(std::clamp(value, from, to));
    };
    const float x0 = viewport.TopLeftX;
    const float y0 = viewport.TopLeftY;
    const float x1 = x0 + viewport.Width;
    const float y1 = y0 + viewport.Height;
    const auto m = static_cast<float>(margin);
    // Rounded outward before the margin is added, then clamped to the viewport.
    PixelArea area{limit(std::floor(minX) - m, x0, x1), limit(std::floor(minY) - m, y0, y1),
        limit(std::ceil(maxX) + m, x0, x1), limit(std::ceil(maxY) + m, y0, y1)};
    // A box wholly outside the viewport collapses to an empty area, returned zeroed rather than as
    // none.
    if (area.Empty()) {
        return PixelArea{};
    }
    return area;
}

}
