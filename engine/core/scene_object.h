#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace lk {

class Behaviour;
class World;

/// A node of the scene: name, tag, layer, active flag, a transform relative to its parent, its
/// children and its behaviours. Owned by its World; hold it through Ref<SceneObject>. Transform
/// reads walk the parent chain (a few multiplications per level); nothing here allocates after
/// creation except adding children or behaviours.
class SceneObject {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    World& GetWorld() const { return world_; }
    Handle GetHandle() const { return handle_; }
    bool IsDestroyed() const { return destroyRequested_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    /// Activation: SetActive(false) disables every behaviour below; objects first activated after
    /// load get their creation (awake) then.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Hierarchy.
    SceneObject* Parent() const { return parent_; }
    std::span<SceneObject* const> Children() const { return children_; }
    SceneObject* Child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    /// Re-parents; with keepWorldPose the world position, rotation and scale stay as they were.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    /// A descendant by a path of names separated by '/', e.g. "Pivot/Camera"; null when missing.
    SceneObject* FindChild(std::string_view path) const;
    bool IsChildOf(const SceneObject& ancestor) const;  // true for the object itself too
    std::string Path() const;                           // "Root/Child/Grandchild"

    // Local transform.
    Vec3 LocalPosition() const { return localPosition_; }
    Quat LocalRotation() const { return localRotation_; }
    Vec3 LocalScale() const { return localScale_; }
    Vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

    // World transform.
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetEulerAngles(Vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }
    void SetPositionAndRotation(Vec3 p, Quat q);
    Vec3 Forward() const { return Rotation() * kForward; }
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }
    /// Grows whenever this object's or an ancestor's transform is set, so systems that mirror
    /// transforms (physics, rendering) can tell a teleport from their own motion.
    uint64_t TransformRevision() const;

    // Behaviours.
    std::span<const std::unique_ptr<Behaviour>> Behaviours() const { return behaviours_; }
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    /// The first behaviour of type T (or derived), destroyed ones excluded; null when none.
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    /// Searches this object, then its descendants depth-first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    /// Searches this object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

private:
    friend class World;
    friend class SceneBuilder;
    Behaviour& Attach(std::unique_ptr<Behaviour> behaviour);
    void MarkTransformChanged();
    void PropagateActivation(bool wasActive);

    World& world_;
    Handle handle_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    bool awoken_ = false;  // creation has run for its behaviours (first activation)
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    uint64_t transformRevision_ = 0;
};

}  // namespace lk
