// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/VectorMath.h"

#include <cmath>

namespace Library
{
Float3 operator+(const Float3& a, const Float3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Float3 operator-(const Float3& a, const Float3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Float3 operator-(const Float3& a)
{
    return {-a.x, -a.y, -a.z};
}

Float3 operator*(const Float3& a, float s)
{
    return {a.x * s, a.y * s, a.z * s};
}

float Dot(const Float3& a, const Float3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Float3 Cross(const Float3& a, const Float3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Float3 Normalize(const Float3& v)
{
    const float length = std::sqrt(Dot(v, v));
    // A zero length returns the zero vector instead of dividing by zero.
    return length > 0.0f ? v * (1.0f / length) : Float3{};
}

// Scaling already sets a 1 in the fourth diagonal slot, so a unit scale is the identity.
Float4x4 Identity()
{
    return Scaling(1.0f, 1.0f, 1.0f);
}

// Row-vector product: p × Multiply(a, b) is (p × a) × b, so a applies first. For example,
// Multiply(Scaling(2, 2, 2), Translation(1, 0, 0)) sends (1, 0, 0) to (3, 0, 0).
Float4x4 Multiply(const Float4x4& a, const Float4x4& b)
{
    Float4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a.m[row][k] * b.m[k][column];
            }
            result.m[row][column] = sum;
        }
    }
    return result;
}

Float4x4 Transpose(const Float4x4& a)
{
    Float4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            result.m[row][column] = a.m[column][row];
        }
    }
    return result;
}

Float4x4 Translation(float x, float y, float z)
{
    // The offsets go in the fourth row, where a point's w = 1 picks them up.
    Float4x4 result = Identity();
    result.m[3][0] = x;
    result.m[3][1] = y;
    result.m[3][2] = z;
    return result;
}

Float4x4 Scaling(float x, float y, float z)
{
    // Float4x4 starts all zeros, so only the diagonal needs filling.
    Float4x4 result;
    result.m[0][0] = x;
    result.m[1][1] = y;
    result.m[2][2] = z;
    result.m[3][3] = 1.0f;
    return result;
}

// At angle π/2, c = 0 and s = 1, so the row (0, 1, 0) becomes row 1 of the matrix, (0, 0, 1): y
// turns into z.
Float4x4 RotationX(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Float4x4 result = Identity();
    result.m[1][1] = c;
    result.m[1][2] = s;
    result.m[2][1] = -s;
    result.m[2][2] = c;
    return result;
}

// At π/2, (0, 0, 1) becomes row 2, (1, 0, 0): z turns into x.
Float4x4 RotationY(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Float4x4 result = Identity();
    result.m[0][0] = c;
    result.m[0][2] = -s;
    result.m[2][0] = s;
    result.m[2][2] = c;
    return result;
}

// At π/2, (1, 0, 0) becomes row 0, (0, 1, 0): x turns into y.
Float4x4 RotationZ(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Float4x4 result = Identity();
    result.m[0][0] = c;
    result.m[0][1] = s;
    result.m[1][0] = -s;
    result.m[1][1] = c;
    return result;
}

Float4 Transform(const Float4& v, const Float4x4& m)
{
    const float in[4] = {v.x, v.y, v.z, v.w};
    float out[4] = {};
    // Each output component is the input row times one matrix column, i.e. v × m.
    for (int column = 0; column < 4; ++column) {
        for (int k = 0; k < 4; ++k) {
            out[column] += in[k] * m.m[k][column];
        }
    }
    return {out[0], out[1], out[2], out[3]};
}

Float3 TransformNormal(const Float3& v, const Float4x4& m)
{
    // w = 0 leaves out the fourth row, so translation has no effect on directions.
    const Float4 result = Transform({v.x, v.y, v.z, 0.0f}, m);
    return {result.x, result.y, result.z};
}

Float3 TransformCoord(const Float3& v, const Float4x4& m)
{
    const Float4 result = Transform({v.x, v.y, v.z, 1.0f}, m);
    // A zero w is treated as 1 to avoid dividing by zero, so such a point comes back undivided.
    const float w = result.w != 0.0f ? result.w : 1.0f;
    return {result.x / w, result.y / w, result.z / w};
}

Float4x4 LookToRH(const Float3& eye, const Float3& direction, const Float3& up)
{
    // Right-handed: the camera looks down its own -z, so z points opposite to direction. x is up ×
    // z, and y is recomputed from z and x so that the three are perpendicular.
    const Float3 z = Normalize(-direction);
    const Float3 x = Normalize(Cross(up, z));
    const Float3 y = Cross(z, x);
    Float4x4 view;
    view.m[0][0] = x.x;
    view.m[0][1] = y.x;
    view.m[0][2] = z.x;
    view.m[1][0] = x.y;
    view.m[1][1] = y.y;
    view.m[1][2] = z.y;
    view.m[2][0] = x.z;
    view.m[2][1] = y.z;
    view.m[2][2] = z.z;
    // These place eye at the origin: eye × view gives Dot(x, eye) − Dot(x, eye) = 0 on each axis.
    view.m[3][0] = -Dot(x, eye);
    view.m[3][1] = -Dot(y, eye);
    view.m[3][2] = -Dot(z, eye);
    view.m[3][3] = 1.0f;
    return view;
}

Float4x4 PerspectiveFovRH(float fieldOfView, float aspectRatio, float nearPlane, float farPlane)
{
    // h is the cotangent of half the angle. For example, a field of view of π/2 gives h = 1, and
    // aspect 16/9 then gives w = 0.5625.
    const float h = std::cos(fieldOfView / 2.0f) / std::sin(fieldOfView / 2.0f);
    const float w = h / aspectRatio;
    // Clip z is z·r + r·near and clip w is −z. With near 1 and far 100, a point at z = −1 gets
    // depth 0, and one at z = −100 gets r(near − far) / far = 100 / 100 = 1.
    const float r = farPlane / (nearPlane - farPlane);
    Float4x4 projection;
    projection.m[0][0] = w;
    projection.m[1][1] = h;
    projection.m[2][2] = r;
    // This puts −z into w for the perspective divide.
    projection.m[2][3] = -1.0f;
    projection.m[3][2] = r * nearPlane;
    return projection;
}

Float4x4 OrthographicRH(float viewWidth, float viewHeight, float nearPlane, float farPlane)
{
    // With w fixed at 1, z = −near maps to 0 and z = −far maps to r(near − far) = 1.
    const float r = 1.0f / (nearPlane - farPlane);
    Float4x4 projection;
    // The view width and height map onto −1..1, centred on the view axis.
    projection.m[0][0] = 2.0f / viewWidth;
    projection.m[1][1] = 2.0f / viewHeight;
    projection.m[2][2] = r;
    projection.m[3][2] = r * nearPlane;
    projection.m[3][3] = 1.0f;
    return projection;
}
}
