#pragma once
// Engine maths: glm types under the engine's names and the axis convention.
//
// World axes: +X right, +Y up, +Z forward (a left-handed frame, as a first-person game expects).
// A positive yaw about +Y turns +Z towards +X; a positive pitch about +X looks down.
// Euler angles are degrees, applied Z, then X, then Y.

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lk {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Linear RGBA, components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

Quat QuatFromEuler(Vec3 degrees);
Vec3 EulerFromQuat(Quat q);
/// The rotation that looks along `forward` with `up` as near to up as it can.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

}  // namespace lk
