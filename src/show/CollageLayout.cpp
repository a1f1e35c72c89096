// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/CollageLayout.h"

#include "transitions/FrameShape.h"

#include <algorithm>

namespace Rendering {

namespace {

constexpr float CollageScale = 0.76f;
constexpr float LaidOutAspect = 16.0f / 9.0f;
// Share of a narrow frame's width and height that the 16:9 layout is spread over: its photos reach
// the edges of a 16:9 frame.
constexpr float FittedWidthShare = 0.85f;
constexpr float FittedHeightShare = 0.75f;
constexpr float SceneDepth = 0.66f; // nearer the camera than the scene origin, like the transitions

} // namespace

Library::Float3 AccumulateKeyFrames(const std::vector<KeyFrame>& list, float e)
{
    Library::Float3 total;
    float sum = 0.0f;
    for (const KeyFrame& key : list) {
        // sum is when the current keyframe ends. Keyframes (t 1, x 2) and (t 2, x 4) at e = 2: the
        // first has ended and adds 2, the second is half run, (2 − 1) / 2, and adds 2, so x = 4.
        sum += key.t;
        const Library::Float3 change{key.x, key.y, key.z};
        if (e >= sum) {
            total = total + change;
            continue;
        }
        // A zero-length keyframe not yet reached adds nothing and ends the sum without dividing by
        // zero.
        if (key.t > 0.0f) {
            total = total + change * ((e - (sum - key.t)) / key.t);
        }
        break;
    }
    return total;
}

void ScaleCollageEntry(BlurPhotoAniInfo& entry, float timeScale)
{
    entry.delay *= timeScale;
    entry.disappear *= timeScale;
    for (auto* list : {&entry.rotate, &entry.translate, &entry.translate_after, &entry.rotate_after,
             &entry.translate_back}) {
        for (KeyFrame& key : *list) {
            key.t *= timeScale;
        }
    }
    // The scale is multiplied by a constant, so a second call shrinks it again.
    entry.scale *= CollageScale;
}

Library::Float4x4 CollageWorld(const BlurPhotoAniInfo& entry, float e)
{
    using namespace Library;
    const Float3 r1 = AccumulateKeyFrames(entry.rotate, e);
    const Float3 t1 = AccumulateKeyFrames(entry.translate, e) + AccumulateKeyFrames(entry.translate_after, e);
    const Float3 r2 = AccumulateKeyFrames(entry.rotate_after, e);
    const Float3 tb = AccumulateKeyFrames(entry.translate_back, e);
    const float s = entry.scale;
    Float4x4 world = Scaling(s, s, s);
    // Multiplied left to right onto row vectors: scale, own turns, the move to its place pushed by
    // SceneDepth, then the after-turns about the scene origin, then the back move.
    for (const Float4x4& next : {RotationX(r1.x), RotationY(r1.y), RotationZ(r1.z),
             Translation(t1.x, t1.y, t1.z + SceneDepth), RotationX(r2.x), RotationY(r2.y), RotationZ(r2.z),
             Translation(tb.x, tb.y, tb.z)}) {
        world = Multiply(world, next);
    }
    return world;
}

bool CollagePhotoShownAt(float startTime, float disappear, float t)
{
    return startTime <= t && t <= startTime + disappear;
}

std::vector<std::size_t> CollagePhotoOrder(std::size_t entryCount, std::size_t photoCount, bool onePerPhoto)
{
    std::vector<std::size_t> order;
    // No photos gives no entries and avoids k % 0. Five entries and three photos give 0 1 2 0 1,
    // or 0 1 2 with onePerPhoto.
    if (photoCount == 0) {
        return order;
    }
    const std::size_t count = onePerPhoto ? std::min(entryCount, photoCount) : entryCount;
    for (std::size_t k = 0; k < count; ++k) {
        order.push_back(k % photoCount);
    }
    return order;
}

std::array<TexturedVertex, 4> CollageQuad(float texRight, float texBottom, float halfHeight, float z)
{
    const float w = texRight;
    // A non-positive texBottom is taken as 1, so the divisions below stay finite.
    const float h = texBottom > 0.0f ? texBottom : 1.0f;
    // Portrait texRight 0.75, texBottom 1 at halfHeight 0.6: halfWidth 0.45, u to 0.75, v to 1; a
    // landscape canvas runs u to 1 and v to h / w.
    const float halfWidth = halfHeight * w / h;
    const bool landscape = w >= h;
    const float uMax = landscape ? 1.0f : w / h;
    const float vMax = landscape ? (w > 0.0f ? h / w : 1.0f) : 1.0f;
    std::array<TexturedVertex, 4> quad{};
    WriteQuad({-halfWidth, halfWidth, -halfHeight, halfHeight, 0.0f, uMax, 0.0f, vMax}, z, quad);
    return quad;
}

CollageFit CollageFitFor(float width, float height)
{
    const float stretch = NarrowFrameStretch(width, height);
    if (stretch == 1.0f) {
        return {};
    }
    // The 16:9 layout shrinks to the frame's width, the width of a 4:3 frame; its height is spread
    // over the taller frame.
    const float shrink = FittedWidthShare * ComposedAspect / LaidOutAspect;
    // down never falls below shrink; a stretch of 1.2 makes it at least 0.9.
    return {shrink, std::max(shrink, FittedHeightShare * stretch), shrink};
}

Library::Float4x4 FitCollageWorld(const Library::Float4x4& world, const CollageFit& fit)
{
    Library::Float4x4 fitted = world;
    // The upper 3×3 holds turns and scale, so the photo shrinks about its centre; only the
    // centre's x and y move, z stays.
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            fitted.m[row][column] *= fit.size;
        }
    }
    fitted.m[3][0] *= fit.across;
    fitted.m[3][1] *= fit.down;
    return fitted;
}

} // namespace Rendering
