/*
 * Converts between Euler angles and quaternions, and builds a rotation from a viewing direction.
 * QuatFromEuler and EulerFromQuat share the order Ry * Rx * Rz, so a change to one must be matched
 * in the other.
 */
#include "engine/core/math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace lk {

Quat QuatFromEuler(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, kRight);
    const Quat qy = glm::angleAxis(r.y, kUp);
    const Quat qz = glm::angleAxis(r.z, kForward);
    return qy * qx * qz;
}

Vec3 EulerFromQuat(Quat q) {
    // Inverse of Ry * Rx * Rz: read pitch from the forward axis' height, then yaw and roll.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the value just past 1, where asin gives NaN.
    const float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near ±90 degrees of pitch, yaw and roll turn about the same axis, so roll is set to 0
        // and yaw carries the whole turn.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0;
    }
    Vec3 d = glm::degrees(Vec3(pitch, yaw, roll));
    for (int i = 0; i < 3; ++i)
        if (d[i] < 0)
            d[i] += 360.0f;
    return d;
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    if (glm::length(forward) < 1e-6f)
        return Quat(1, 0, 0, 0);
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f)
        r = glm::cross(kForward, f);  // looking straight up or down
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

}  // namespace lk
