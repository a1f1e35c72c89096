// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Camera.h"

namespace Library
{
Camera::Camera(Game& game, float nearPlane, float farPlane)
    : GameComponent(game), mNearPlane(nearPlane), mFarPlane(farPlane)
{
}

void Camera::SetUp()
{
    // The projection comes first, from the planes and the subclass's own parameters; Reset then
    // sets the default axes and builds the view, so both matrices hold real values before the
    // first Advance.
    RebuildProjection();
    Reset();
}

void Camera::Advance(const FrameTime&)
{
    RebuildView();
}

void Camera::SetPosition(const Float3& position)
{
    mPosition = position;
}

void Camera::SetPosition(const Float4& position)
{
    mPosition = {position.x, position.y, position.z};
}

void Camera::SetPosition(float x, float y, float z)
{
    // Goes through the virtual Float4 overload, so a subclass overriding that one also catches
    // this form; the w of 1 is dropped there.
    SetPosition(Float4{x, y, z, 1.0f});
}

void Camera::Reset()
{
    mPosition = {0.0f, 0.0f, 0.0f};
    mDirection = {0.0f, 0.0f, -1.0f};
    mUp = {0.0f, 1.0f, 0.0f};
    mRight = {1.0f, 0.0f, 0.0f};
    // Unlike SetPosition and ApplyRotation, which wait for the next Advance, Reset rebuilds the
    // view at once.
    RebuildView();
}

void Camera::RebuildView()
{
    mView = LookToRH(mPosition, mDirection, mUp);
}

void Camera::ApplyRotation(const Float4x4& rotation)
{
    const Float3 direction = Normalize(TransformNormal(mDirection, rotation));
    Float3 up = Normalize(TransformNormal(mUp, rotation));
    // Right is taken as direction × up and up rebuilt as right × direction, so the three axes stay
    // at right angles as rounding drifts over many rotations; for direction (0, 0, -1) and up (0,
    // 1, 0) right comes out (1, 0, 0).
    const Float3 right = Cross(direction, up);
    up = Cross(right, direction);
    mDirection = direction;
    mUp = up;
    mRight = right;
}

Float4x4 Camera::ViewProjectionMatrix() const
{
    // Computed on each call rather than stored, so it reflects the view of the latest Advance.
    return Multiply(mView, mProjection);
}

PerspectiveCamera::PerspectiveCamera(Game& game, float nearPlane, float farPlane, float fieldOfView, float aspectRatio)
    : Camera(game, nearPlane, farPlane), mFieldOfView(fieldOfView), mAspectRatio(aspectRatio)
{
}

void PerspectiveCamera::RebuildProjection()
{
    mProjection = PerspectiveFovRH(mFieldOfView, mAspectRatio, mNearPlane, mFarPlane);
}

OrthographicCamera::OrthographicCamera(Game& game, float nearPlane, float farPlane, float viewWidth, float viewHeight)
    : Camera(game, nearPlane, farPlane), mViewWidth(viewWidth), mViewHeight(viewHeight)
{
}

void OrthographicCamera::RebuildProjection()
{
    mProjection = OrthographicRH(mViewWidth, mViewHeight, mNearPlane, mFarPlane);
}
}
