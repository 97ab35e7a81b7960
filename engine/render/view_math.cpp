/*
 * Camera maths for a left-handed space: view and projection matrices, the axes of six cube faces,
 * and sphere culling. FrustumFrom turns a combined view-projection into planes, which
 * SphereInFrustum then tests.
 */
#include "engine/render/view_math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace lk::render {

Mat4 ViewFromBasis(Vec3 right, Vec3 up, Vec3 forward, Vec3 eye) {
    Mat4 v(1);
    // glm indexes by column first, so these writes lay the axes out as rows, which inverts the
    // rotation of an orthonormal basis.
    for (int i = 0; i < 3; ++i) {
        v[i][0] = right[i];
        v[i][1] = up[i];
        v[i][2] = forward[i];
    }
    // Moves the eye to the origin: with eye (0,0,5) and forward (0,0,1) this column's z is -5, so
    // a point at z = 8 gets view depth 3.
    v[3][0] = -glm::dot(right, eye);
    v[3][1] = -glm::dot(up, eye);
    v[3][2] = -glm::dot(forward, eye);
    return v;
}

Mat4 Perspective(float fieldOfViewDegrees, float aspect, float nearClip, float farClip) {
    return glm::perspectiveLH_NO(glm::radians(fieldOfViewDegrees), aspect, nearClip, farClip);
}

const std::array<CubeFace, 6>& CubeFaces() {
    // The same axes as PointShadow in shaders.cpp; each row satisfies cross(right, up) == forward.
    static const std::array<CubeFace, 6> faces = {{{{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
                                                   {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
                                                   {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                                   {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
                                                   {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                                   {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}}};
    return faces;
}

Frustum FrustumFrom(const Mat4& m) {
    // Rows of the matrix combined as in the usual clip-space plane extraction.
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    Frustum f = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                 row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    // Unit normals make the plane distances true lengths, which the comparison with a radius
    // needs.
    for (Vec4& p : f)
        p /= glm::length(Vec3(p));
    return f;
}

bool SphereInFrustum(const Frustum& frustum, Vec3 centre, float radius) {
    for (const Vec4& p : frustum)
        if (glm::dot(Vec3(p), centre) + p.w < -radius)
            return false;
    return true;
}

}  // namespace lk::render
