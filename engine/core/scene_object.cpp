/*
 * Keeps the scene tree's links, activation and transforms. An object stores its pose relative to
 * its parent, and world values are worked out on demand by walking up parent_; world setters
 * convert to local values and end in the local setters, which stamp a new revision. Changes to
 * activeSelf_ or parent_ compare the effective activation before and after, and tell the World
 * only when it flips. Objects without a parent are listed in the World's roots_ instead of a
 * children_ list.
 */
#include "engine/core/scene_object.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"

namespace lk {

namespace {
// One counter serves all objects, so a later change gets a larger number than any earlier one;
// TransformRevision() relies on this when it takes a maximum.
uint64_t NextRevision() {
    static uint64_t revision = 0;
    return ++revision;
}
}  // namespace

SceneObject::SceneObject(World& world, std::string name) : world_(world), name_(std::move(name)) {
    handle_ = HandleTable::Claim(this);
    transformRevision_ = NextRevision();
}

SceneObject::~SceneObject() {
    HandleTable::Release(handle_);
}

void SceneObject::SetLayer(int layer) {
    // Layers run from 0 to 31; -1 and 32 both become 0.
    layer_ = (layer >= 0 && layer < 32) ? layer : 0;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_)
            return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    // Must be read before the flag changes, since PropagateActivation() sees only the new state.
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    PropagateActivation(wasActive);
}

void SceneObject::PropagateActivation(bool wasActive) {
    const bool nowActive = ActiveInHierarchy();
    // Under an inactive parent the state is false before and after, whatever the object's own
    // flag, so no notice goes out.
    if (wasActive == nowActive || destroyRequested_)
        return;
    if (nowActive)
        world_.OnObjectActivated(*this);
    else
        world_.OnObjectDeactivated(*this);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    // Moving under itself or a descendant would close a loop, and walks up parent_ would never
    // end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this)))
        return;
    // Pose and activation are taken while the old parent is still linked.
    const Mat4 world = LocalToWorld();
    const bool wasActive = ActiveInHierarchy();
    auto& oldSiblings = parent_ ? parent_->children_ : world_.roots_;
    std::erase(oldSiblings, this);
    parent_ = parent;
    (parent_ ? parent_->children_ : world_.roots_).push_back(this);
    if (keepWorldPose) {
        // Without rotation or scale, a parent at x = 10 and an object at world x = 12 give local x
        // = 2. Skew and perspective are dropped, as the object has no fields for them.
        const Mat4 local = parent_ ? parent_->WorldToLocal() * world : world;
        Vec3 skew;
        Vec4 perspective;
        glm::decompose(local, localScale_, localRotation_, localPosition_, skew, perspective);
    }
    MarkTransformChanged();
    PropagateActivation(wasActive);
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts and "." stay on the current object, so "Pivot//Camera" equals "Pivot/Camera"
        // and an empty path returns this object.
        if (name.empty() || name == ".")
            continue;
        const SceneObject* next = nullptr;
        // The first match in child order wins; a later sibling of the same name is not tried if
        // the rest of the path fails.
        for (const SceneObject* c : current->children_)
            if (!c->destroyRequested_ && c->name_ == name) {
                next = c;
                break;
            }
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == &ancestor)
            return true;
    return false;
}

std::string SceneObject::Path() const {
    std::string path = name_;
    for (const SceneObject* o = parent_; o; o = o->parent_)
        path = o->name_ + "/" + path;
    return path;
}

void SceneObject::MarkTransformChanged() {
    transformRevision_ = NextRevision();
}

// A parent stamped 7 over a child stamped 5 gives 7. SetParent() stamps the object anew, so the
// result also grows when it leaves a parent with a high stamp.
uint64_t SceneObject::TransformRevision() const {
    uint64_t r = 0;
    for (const SceneObject* o = this; o; o = o->parent_)
        r = std::max(r, o->transformRevision_);
    return r;
}

void SceneObject::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkTransformChanged();
}

void SceneObject::SetLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    MarkTransformChanged();
}

void SceneObject::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkTransformChanged();
}

Mat4 SceneObject::LocalToWorld() const {
    // Read right to left: a point is scaled, rotated, moved, then taken through the parent's
    // matrix.
    Mat4 m = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
             glm::scale(Mat4(1), localScale_);
    return parent_ ? parent_->LocalToWorld() * m : m;
}

Mat4 SceneObject::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

Vec3 SceneObject::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat SceneObject::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

Vec3 SceneObject::LossyScale() const {
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

void SceneObject::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void SceneObject::SetRotation(Quat q) {
    // Solves parent rotation * local = q for local.
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

void SceneObject::SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
    return Vec3(LocalToWorld() * Vec4(local, 1));
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    return Vec3(WorldToLocal() * Vec4(world, 1));
}

Behaviour& SceneObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& b = *behaviour;
    b.object_ = this;
    b.handle_ = HandleTable::Claim(&b);
    behaviours_.push_back(std::move(behaviour));
    world_.Register(b);
    return b;
}

}  // namespace lk
