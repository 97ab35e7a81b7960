#pragma once
#include <array>

#include "engine/core/math.h"

namespace lk::render {

/// The view matrix of an eye at `eye` whose right, up and forward axes are given (unit length,
/// left-handed: cross(right, up) == forward). View space keeps the engine's axes: +Z ahead.
Mat4 ViewFromBasis(Vec3 right, Vec3 up, Vec3 forward, Vec3 eye);
/// A left-handed perspective with depth −1..1, vertical field of view in degrees.
Mat4 Perspective(float fieldOfViewDegrees, float aspect, float nearClip, float farClip);

/// Six axis-aligned faces around a point, matching the point-light lookup in the mesh shader.
struct CubeFace {
    Vec3 right, up, forward;
};
const std::array<CubeFace, 6>& CubeFaces();

/// The six planes (xyz normal pointing inside, w offset) of a view-projection's frustum.
using Frustum = std::array<Vec4, 6>;
Frustum FrustumFrom(const Mat4& viewProjection);
bool SphereInFrustum(const Frustum& frustum, Vec3 centre, float radius);

}  // namespace lk::render
