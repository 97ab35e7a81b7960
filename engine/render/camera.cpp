/*
 * Places a camera in the world's render registry while it is enabled and converts between world
 * space and Screen pixels. Matrices are rebuilt from the current fields, transform and screen size
 * on each call, so changes count at once. Both screen-to-world methods start from the same
 * view-space direction, and WorldToScreenPoint runs the opposite way through the matrices.
 */
#include "engine/render.h"
#include "engine/render/render_registry.h"
#include "engine/render/view_math.h"

namespace lk {

namespace {

// Same order as CameraClearFlags: SolidColor is "color", DepthOnly is "depth".
constexpr std::string_view kClearNames[] = {"color", "depth"};

// Screen pixels to a view-space direction with z = 1: the inverse of the projection's x and y.
Vec3 ViewDirection(const Camera& camera, Vec2 screenPoint) {
    const Screen& screen = camera.GetWorld().GetScreen();
    Mat4 p = camera.ProjectionMatrix();
    Vec2 ndc = screenPoint / Vec2(float(screen.width), float(screen.height)) * 2.0f - 1.0f;
    return {ndc.x / p[0][0], ndc.y / p[1][1], 1};
}

}  // namespace

LK_REGISTER_BEHAVIOUR(Camera)

void Camera::Reflect(FieldVisitor& v) {
    v.Editor("fieldOfView", fieldOfView);
    v.Editor("nearClipPlane", nearClipPlane);
    v.Editor("farClipPlane", farClipPlane);
    v.Editor("cullingMask", LayerMaskOf(cullingMask));
    v.Editor("depth", depth);
    v.Editor("clearFlags", Choice(clearFlags_, kClearNames));
    v.Editor("backgroundColor", backgroundColor);
}

void Camera::OnEnable() {
    render::RenderRegistry::Add(GetWorld().GetService<render::RenderRegistry>().cameras, this);
}

void Camera::OnDisable() {
    render::RenderRegistry::Remove(GetWorld().GetService<render::RenderRegistry>().cameras, this);
}

void Camera::SetClearFlags(CameraClearFlags flags) {
    clearFlags_ = flags;
}

Camera* Camera::Main(World& world) {
    // The registry drops cameras on disable, so no enabled check is needed here; with several
    // tagged cameras, the first in the list wins.
    for (Camera* c : world.GetService<render::RenderRegistry>().cameras)
        if (c->Object().CompareTag("MainCamera"))
            return c;
    return nullptr;
}

float Camera::Aspect() const {
    const Screen& screen = GetWorld().GetScreen();
    // A screen without height counts as square, which avoids dividing by zero.
    return screen.height > 0 ? float(screen.width) / float(screen.height) : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
    const SceneObject& o = Object();
    Quat q = o.Rotation();
    // Only rotation and position enter, so scaling the object does not distort the view.
    return render::ViewFromBasis(q * kRight, q * kUp, q * kForward, o.Position());
}

Mat4 Camera::ProjectionMatrix() const {
    return render::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Screen& screen = GetWorld().GetScreen();
    Vec4 view = ViewMatrix() * Vec4(world, 1);
    Vec4 clip = ProjectionMatrix() * view;
    // Points behind the camera still get an x and y, mirrored by the negative w, so check that z
    // is positive before using them.
    Vec2 ndc = Vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * float(screen.width), (ndc.y * 0.5f + 0.5f) * float(screen.height),
            view.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    // The direction has z = 1, so screen.z is depth along the forward axis, not distance along the
    // ray.
    Vec3 view = ViewDirection(*this, Vec2(screen)) * screen.z;
    return Object().Position() + Object().Rotation() * view;
}

CameraRay Camera::ScreenPointToRay(Vec2 screen) const {
    // Normalizing makes CameraRay::GetPoint measure true distance, since off-centre directions are
    // longer than 1.
    return {Object().Position(), glm::normalize(Object().Rotation() * ViewDirection(*this, screen))};
}

}  // namespace lk
