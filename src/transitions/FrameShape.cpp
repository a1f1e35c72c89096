// SPDX-License-Identifier: GPL-3.0-or-later
#include "transitions/FrameShape.h"

#include <algorithm>
#include <cmath>

namespace Rendering {

float NarrowFrameStretch(float width, float height)
{
    // The negated tests also send NaN sizes to 1.
    if (!(width > 0.0f) || !(height > 0.0f)) {
        return 1.0f;
    }
    // A 1080 x 1920 frame gives 4/3 * 1920 / 1080 = 2.37; a 1920 x 1080 frame gives 0.75, raised
    // to 1.
    return std::max(1.0f, ComposedAspect * height / width);
}

float ShowFieldOfViewFor(float width, float height)
{
    const float stretch = NarrowFrameStretch(width, height);
    if (stretch == 1.0f) {
        return ShowFieldOfView;
    }
    // Scaling the half-angle's tangent by stretch scales the visible height by stretch, so height
    // times width/height equals a 4:3 frame's width.
    return 2.0f * std::atan(stretch * std::tan(0.5f * ShowFieldOfView));
}

std::array<float, 2> ShowViewHalfSize(float width, float height, float distance)
{
    const float halfHeight = distance * std::tan(0.5f * ShowFieldOfViewFor(width, height));
    const float aspect = width > 0.0f && height > 0.0f ? width / height : 1.0f;
    return {halfHeight * aspect, halfHeight};
}

} // namespace Rendering
