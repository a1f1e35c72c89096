// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/DrawableGameComponent.h"

#include <utility>

namespace Library
{
// The camera is moved in and may be empty; no other setup happens here, and mShown starts true, so
// a new component is drawn until SetShown(false).
DrawableGameComponent::DrawableGameComponent(Game& game, std::shared_ptr<Camera> camera)
    : GameComponent(game), mCamera(std::move(camera))
{
}

void DrawableGameComponent::SetShown(bool shown)
{
    mShown = shown;
}

// The base draws nothing, so a component that does not override Render adds nothing to the
// picture.
void DrawableGameComponent::Render(const FrameTime&)
{
}

std::optional<DrawSignature> DrawableGameComponent::Signature(const FrameTime&) const
{
    // With no signature the component is never treated as unchanged and is redrawn in every frame.
    return std::nullopt;
}

std::optional<PixelArea> DrawableGameComponent::DrawnArea(const FrameTime&) const
{
    // With no area the component's drawing is not limited to any pixels.
    return std::nullopt;
}

bool DrawableGameComponent::IsShown() const
{
    return mShown;
}

const std::shared_ptr<Camera>& DrawableGameComponent::GetCamera() const
{
    return mCamera;
}
}
