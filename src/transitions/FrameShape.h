// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The show's camera and how it meets the frame's shape. Every position and size of the show is laid
// out for frames of 4:3 and wider. A narrower frame (portrait, square, 4:5) sees the scene exactly as
// wide as a 4:3 frame of its width, and taller: what fits a 4:3 frame from side to side fits it too,
// and the extra height is room that the photos and the collages grow into.

#include <array>

namespace Rendering {

constexpr float ComposedAspect = 4.0f / 3.0f; // the narrowest frame composed as laid out
constexpr float ShowFieldOfView = 45.0f;      // radians, as every size of the show is laid out for it
constexpr float ShowCameraDistance = 2.0f;    // the perspective camera's distance from z = 0

// How many times taller the frame sees the scene than a 4:3 frame of the same width: 1 for 4:3 and
// wider frames (and for an empty one).
float NarrowFrameStretch(float width, float height);

// The perspective camera's field of view (the value the camera takes) for a frame: ShowFieldOfView
// for 4:3 and wider frames, a larger one that keeps the 4:3 view's width for narrower frames.
float ShowFieldOfViewFor(float width, float height);

// Half the width and half the height the show's perspective camera sees at `distance` in front of
// it, world units.
std::array<float, 2> ShowViewHalfSize(float width, float height, float distance);

} // namespace Rendering
