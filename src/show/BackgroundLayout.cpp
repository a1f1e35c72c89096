// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/BackgroundLayout.h"

#include "transitions/FrameShape.h"

#include <cmath>

namespace Rendering {

namespace {
// A half size of 4 world units overfills the screen vertically at the background's depth; wider
// screens than the picture need 3 more units per unit of aspect difference.
constexpr float BaseHalfSize = 4.0f;
// Widening per unit by which the screen's aspect exceeds the picture's.
constexpr float WideningPerAspect = 3.0f;
// One lap of the diamond takes 16 seconds, 4 seconds per edge, at 0.02 world units per second
// times scale.
constexpr float LapSeconds = 16.0f;
constexpr float EdgeSeconds = 4.0f;
constexpr float DriftSpeed = 0.02f;
} // namespace

BackgroundQuad ComputeBackgroundQuad(float screenAspect, float pictureAspect, float scale,
    unsigned fittedWidth, unsigned fittedHeight, unsigned textureDim)
{
    float half = BaseHalfSize;
    // A picture that did not load (aspect 0) or gave an infinite or NaN aspect keeps the base
    // size.
    if (pictureAspect > 0.0f && std::isfinite(pictureAspect)) {
        const float q = screenAspect - pictureAspect;
        // Only a screen wider than the picture widens the quad; for example a screen of 16:9
        // (1.778) and a picture of 1.5 give q = 0.278 and half = 4.83.
        if (q >= 0.0f) {
            half = WideningPerAspect * q + BaseHalfSize;
        }
    }
    // A frame narrower than 4:3 sees the scene taller by its stretch.
    half *= scale * NarrowFrameStretch(screenAspect, 1.0f);

    BackgroundQuad quad;
    const auto a = static_cast<float>(fittedWidth);
    const auto b = static_cast<float>(fittedHeight);
    // Without a fitted size the quad is square, and uMax and vMax come out as 0.
    if (fittedWidth == 0 || fittedHeight == 0) {
        quad.halfWidth = half;
        quad.halfHeight = half;
    } else if (fittedWidth >= fittedHeight) {
        quad.halfHeight = half;
        quad.halfWidth = half * a / b;
    } else {
        quad.halfWidth = half;
        quad.halfHeight = half * b / a;
    }
    const auto dim = static_cast<float>(textureDim);
    // A picture of 2048 by 1365 in a texture of side 2048 gives uMax 1 and vMax 0.667.
    quad.uMax = a / dim;
    quad.vMax = b / dim;
    return quad;
}

std::array<float, 2> ComputeDriftOffset(float elapsed, bool moving, float scale)
{
    if (!moving) {
        return {0.0f, 0.0f};
    }
    const float b = std::fmod(elapsed, LapSeconds);
    const float k = DriftSpeed * scale;
    const float d = EdgeSeconds * k;
    // fmod keeps the sign of elapsed, so times before the first frame (and NaN) land here and give
    // no offset.
    if (b < 0.0f || !(b < LapSeconds)) {
        return {0.0f, 0.0f};
    }
    // Four edges joined end to end: at b = 0 the offset is (-d, 0), at 4 it is (0, -d), at 8 (d,
    // 0), at 12 (0, d), and at 16 it is back at (-d, 0); with scale 1, d is 0.08.
    if (b < EdgeSeconds) {
        return {k * b - d, -k * b};
    }
    if (b < 2 * EdgeSeconds) {
        return {k * (b - EdgeSeconds), k * (b - EdgeSeconds) - d};
    }
    if (b < 3 * EdgeSeconds) {
        return {d - k * (b - 2 * EdgeSeconds), k * (b - 2 * EdgeSeconds)};
    }
    return {-k * (b - 3 * EdgeSeconds), d - k * (b - 3 * EdgeSeconds)};
}

bool QuadCoversViewport(const std::array<Library::Float4, 4>& clipCorners, float marginX, float marginY)
{
    std::array<std::array<float, 2>, 4> corners{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Library::Float4& c = clipCorners[i];
        // A corner with w at or below 0 (or NaN) cannot be divided into device coordinates.
        if (!(c.w > 0.0f)) {
            return false;
        }
        corners[i] = {c.x / c.w, c.y / c.w};
    }
    // Positive when p lies left of the edge from a to b.
    const auto side = [](const std::array<float, 2>& a, const std::array<float, 2>& b, float px, float py) {
        return (b[0] - a[0]) * (py - a[1]) - (b[1] - a[1]) * (px - a[0]);
    };
    // The sign of this turn is the winding of the quad; a zero or non-finite turn means the
    // corners are degenerate.
    const float turn = side(corners[0], corners[1], corners[2][0], corners[2][1]);
    if (turn == 0.0f || !std::isfinite(turn)) {
        return false;
    }
    const float x = 1.0f + marginX;
    const float y = 1.0f + marginY;
    const std::array<std::array<float, 2>, 4> viewport = {{{-x, -y}, {x, -y}, {x, y}, {-x, y}}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto& a = corners[i];
        const auto& b = corners[(i + 1) % corners.size()];
        for (const auto& point : viewport) {
            // Every corner of the enlarged viewport must lie on the inner side of all four edges;
            // as the quad is convex, the whole rectangle then lies inside it.
            if (side(a, b, point[0], point[1]) * turn < 0.0f) {
                return false;
            }
        }
    }
    return true;
}

} // namespace Rendering
