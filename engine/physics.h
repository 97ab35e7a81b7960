#pragma once
// Physics on Bullet: colliders, rigid bodies, joints, the capsule character controller, trigger and
// contact callbacks, and world queries. Metres, seconds, kilograms; axes as in engine/core/math.h.
//
// The simulation advances one Bullet step of Time::fixedDeltaTime in each fixed step of the core
// (Phase::FixedSimulation), so at time scale 0 nothing moves and no callback fires. Each step first
// mirrors every collider from its scene object (position, rotation, scale, active and enabled state,
// layer, fields), then simulates, writes the poses of dynamic bodies back to their objects, and
// raises trigger and collision callbacks on the behaviours of both objects.

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace lk {

namespace physics {
struct ShapeDesc;
struct TriangleMesh;
struct JointDesc;
struct ColliderLink;  // a collider's body in the simulation, owned by the Physics service
struct JointLink;
struct BodyRef;
}  // namespace physics

class Collider;
class Rigidbody;
class Physics;

/// A world-space ray; the direction need not be unit length (queries normalise it).
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
};

/// Query distances of kUnlimited reach across any house (clamped to 100 km inside).
inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { Include, Ignore };

/// One query result. The pointers stay valid until the end of the frame.
struct RaycastHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    Vec3 point{0};
    Vec3 normal{0};      // unit, facing back along the query
    float distance = 0;  // from the ray origin (for a sphere cast: how far the sphere travelled)
};

/// An axis-aligned box in world space; `Contains` includes its faces.
struct Bounds {
    Vec3 min{0};
    Vec3 max{0};
    bool Contains(Vec3 p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
};

/// What a collision callback receives about the other side. `contacts` points into the physics'
/// own buffer and is valid only during the callback; on exit it holds the last contacts seen.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    SceneObject* object = nullptr;   // its object
    Rigidbody* rigidbody = nullptr;  // its rigid body, if any
    std::span<const Vec3> contacts;  // world points, at most 4
    float relativeSpeed = 0;         // speed of one side against the other just before the step
};

/// A collision shape on a scene object, owned by its object. While its object is active and it is
/// enabled it lives in the simulation, following the object's transform (scale included).
/// Switching it off or deactivating its object takes it out at once, destroying it at the next
/// fixed step or the end of the frame, and either raises the exits of every overlap it had. Field
/// changes (isTrigger, shape sizes) apply at the next fixed step or Physics::SyncTransforms().
/// Costs a transform and field check per step.
/// Behaviours on its object receive the trigger and collision callbacks, whether or not they are
/// enabled; so do those on its rigid body's object.
class Collider : public Behaviour {
public:
    bool isTrigger = false;  // a volume that reports overlaps and blocks nothing

    void Reflect(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;
    /// The rigid body that moves this collider: on its own object or the nearest ancestor's.
    Rigidbody* AttachedRigidbody() const;

protected:
    friend class Physics;
    friend void CollectStaticTriangles(World&, LayerMask, std::vector<Vec3>&, std::vector<uint32_t>&);
    /// The shape in the object's local frame, before the object's scale.
    virtual void DescribeShape(physics::ShapeDesc& shape) const = 0;
    physics::ColliderLink* link_ = nullptr;
};

/// An oriented box, `size` its full extents in the object's local frame.
class BoxCollider final : public Collider {
    LK_BEHAVIOUR(BoxCollider)
public:
    Vec3 center{0};
    Vec3 size{1};
    void Reflect(FieldVisitor& visitor) override;
    /// The world-axis box around this box as its object stands now (moved, turned, scaled),
    /// whether or not it is in the simulation. Eight corner transforms per call.
    Bounds WorldBounds() const;

private:
    void DescribeShape(physics::ShapeDesc& shape) const override;
};

/// A sphere; a non-uniform scale uses its largest component.
class SphereCollider final : public Collider {
    LK_BEHAVIOUR(SphereCollider)
public:
    Vec3 center{0};
    float radius = 0.5f;
    void Reflect(FieldVisitor& visitor) override;

private:
    void DescribeShape(physics::ShapeDesc& shape) const override;
};

/// A capsule along a local axis (`direction` 0 X, 1 Y, 2 Z); `height` includes both caps and is at
/// least twice the radius. The axis scale stretches the height, the larger other one the radius.
class CapsuleCollider final : public Collider {
    LK_BEHAVIOUR(CapsuleCollider)
public:
    Vec3 center{0};
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
    void Reflect(FieldVisitor& visitor) override;

private:
    void DescribeShape(physics::ShapeDesc& shape) const override;
};

/// A static mesh, taken from code (SetTriangles) or, for content, from `primitive`: "box" (unit
/// cube), "cylinder" (radius 0.5, height 2 along Y) or "plane" (10 by 10 in XZ, facing +Y).
/// Primitives collide as the solids they are (the plane as a slab 0.1 deep under its face), so
/// what is dropped on them cannot tumble through; triangles from code collide as triangles, facing
/// where cross(v1 − v0, v2 − v0) points, and rays ignore their back faces. The navigation bake gets
/// the triangles of both. A mesh under a dynamic rigid body moves with it as a kinematic part (a
/// warning says so).
class MeshCollider final : public Collider {
    LK_BEHAVIOUR(MeshCollider)
public:
    std::string primitive;
    void Reflect(FieldVisitor& visitor) override;
    void Awake() override;
    /// Copies the triangles (object-local vertices, three indices each); replaces `primitive`.
    void SetTriangles(std::span<const Vec3> vertices, std::span<const uint32_t> indices);

private:
    void DescribeShape(physics::ShapeDesc& shape) const override;
    std::shared_ptr<const physics::TriangleMesh> mesh_;
};

/// Axes a rigid body may not move along or turn about; combine them in Rigidbody::constraints.
enum RigidbodyConstraint : int {
    kFreezePositionX = 1 << 0,
    kFreezePositionY = 1 << 1,
    kFreezePositionZ = 1 << 2,
    kFreezeRotationX = 1 << 3,
    kFreezeRotationY = 1 << 4,
    kFreezeRotationZ = 1 << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

enum class CollisionDetection { Discrete, Continuous };  // continuous: fast bodies stop at walls
inline constexpr std::string_view kCollisionDetectionNames[] = {"Discrete", "Continuous"};
enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

/// Makes the first collider of its object a simulated body: dynamic (moved by the simulation,
/// which writes its pose back to the object each fixed step) or kinematic (moved by its object's
/// transform, pushing dynamic bodies). Colliders on descendants without a rigid body of their own
/// ride along as kinematic parts of it. Fields apply at the next fixed step, or when one of its
/// methods is called, keeping the body where it is: an item switches freely between dynamic,
/// kinematic and trigger. Drags are decay rates: with drag d the speed falls by e^(−d) per second.
/// Velocities, forces and sleep act on the simulated body at once (forces accumulate until the
/// next step); without a collider on its object there is nothing to simulate and they do nothing.
class Rigidbody final : public Behaviour {
    LK_BEHAVIOUR(Rigidbody)
public:
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = 0;  // RigidbodyConstraint bits
    CollisionDetection collisionDetection = CollisionDetection::Discrete;

    void Reflect(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    Vec3 AngularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(Vec3 velocity);
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddImpulse(Vec3 impulse) { AddForce(impulse, ForceMode::Impulse); }
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// A push away from `position` (lowered by upwardsModifier, which lifts the body) falling
    /// linearly from `force` at the centre to 0 at `radius`; nothing beyond.
    void AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();
    /// Kinematic bodies glide there during the next step (pushing what is in the way); dynamic
    /// ones are placed there at its start.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

private:
    friend class Physics;
    /// The collider this body simulates: the first enabled one on its object.
    Collider* SimulatedCollider() const;
    /// Its body in the simulation, brought up to date with the fields; empty when there is none.
    physics::BodyRef Simulated() const;
    bool movePending_ = false, turnPending_ = false;
    Vec3 movePosition_{0};
    Quat moveRotation_{1, 0, 0, 0};
};

/// Collision flags of a character controller move: where the capsule touched something.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(uint8_t(a) | uint8_t(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (uint8_t(flags) & uint8_t(flag)) != 0;
}

/// An upright capsule moved only by Move(): collide and slide on Bullet's convex sweeps against
/// static and kinematic colliders (and other controllers), climbing steps up to stepOffset and
/// slopes up to slopeLimit degrees, keeping skinWidth away from surfaces. It pushes nothing and
/// dynamic bodies pass through it; triggers see it and rays hit it. Height, radius and centre may
/// change every frame (the object's scale applies: height by Y, radius by the larger of X and Z).
/// Switched off it neither moves nor blocks; setting its object's position teleports it. A move
/// costs a handful of sweeps; it does not allocate.
class CharacterController final : public Collider {
    LK_BEHAVIOUR(CharacterController)
public:
    float height = 2;
    float radius = 0.5f;
    Vec3 center{0};
    float stepOffset = 0.3f;
    float slopeLimit = 45;  // degrees
    float skinWidth = 0.02f;

    void Reflect(FieldVisitor& visitor) override;
    /// Moves by `displacement` (world units), sliding along what it meets; returns where it touched.
    CollisionFlags Move(Vec3 displacement);
    /// Whether the last move ended touching walkable ground below.
    bool IsGrounded() const { return grounded_; }
    CollisionFlags Flags() const { return flags_; }

private:
    friend class Physics;
    void DescribeShape(physics::ShapeDesc& shape) const override;
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
};

/// A constraint between the rigid body of its own object and `connectedBody` (or the world when
/// that is empty). `anchor` and `axis` are in its object's local frame; the connected side is
/// placed where it is when the joint is made. Made once both bodies are in the simulation, taken
/// out with either; bodies it links never collide with each other.
class Joint : public Behaviour {
public:
    Ref<Rigidbody> connectedBody;
    Vec3 anchor{0};
    Vec3 axis{1, 0, 0};

    void Reflect(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    friend class Physics;
    /// The kind and limits; the Physics service adds the bodies and the world anchor and axes.
    virtual void DescribeJoint(physics::JointDesc& joint) const = 0;
    physics::JointLink* link_ = nullptr;
};

/// A hinge about `axis` through `anchor`; with useLimits the angle stays in [minLimit, maxLimit]
/// degrees, 0 being the pose at creation. For doors and rope segments.
class HingeJoint final : public Joint {
    LK_BEHAVIOUR(HingeJoint)
public:
    bool useLimits = false;
    float minLimit = 0;
    float maxLimit = 0;
    void Reflect(FieldVisitor& visitor) override;
    /// The current angle in degrees (0 before the joint is made).
    float Angle() const;

private:
    void DescribeJoint(physics::JointDesc& joint) const override;
};

/// Holds the two bodies in their relative pose at creation.
class FixedJoint final : public Joint {
    LK_BEHAVIOUR(FixedJoint)
private:
    void DescribeJoint(physics::JointDesc& joint) const override;
};

/// A ball joint whose twist about `axis` stays within ±twistLimit and whose swing away from it
/// stays within swingLimit1 (about `swingAxis`) and swingLimit2 (about the third axis), degrees.
/// For the enemy's body parts: kinematic while animated, dynamic while it lies as a ragdoll.
class ConeTwistJoint final : public Joint {
    LK_BEHAVIOUR(ConeTwistJoint)
public:
    Vec3 swingAxis{0, 1, 0};
    float swingLimit1 = 45;
    float swingLimit2 = 45;
    float twistLimit = 20;
    void Reflect(FieldVisitor& visitor) override;

private:
    void DescribeJoint(physics::JointDesc& joint) const override;
};

/// The physics of one world (world.GetService<Physics>()), made on first use. Steps in
/// Phase::FixedSimulation. Queries read the simulation as of the last fixed step (or
/// SyncTransforms), never allocate and write into buffers the caller owns; they take a layer mask,
/// report triggers unless told otherwise, and ignore a collider the query starts inside as well as
/// hits at distance 0. A ray cast costs a few microseconds in a house.
class Physics : public Service {
public:
    explicit Physics(World& world);
    ~Physics() override;

    Vec3 Gravity() const;
    void SetGravity(Vec3 gravity);
    /// Mirrors every collider from its object now, instead of at the next fixed step.
    void SyncTransforms();

    /// The nearest hit along the ray within maxDistance.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, LayerMask mask = kAllLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::Include);
    /// Every collider along the ray (its nearest hit each), nearest first; keeps the nearest
    /// hits.size() and returns how many it wrote.
    int RaycastAll(const Ray& ray, float maxDistance, std::span<RaycastHit> hits, LayerMask mask = kAllLayers,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::Include);
    /// The nearest hit on the segment from start to end.
    bool Linecast(Vec3 start, Vec3 end, RaycastHit& hit, LayerMask mask = kAllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::Include);
    /// The first collider a sphere of `radius` meets moving along the ray.
    bool SphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit,
                    LayerMask mask = kAllLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::Include);
    /// Colliders touching or inside the sphere; writes at most results.size(), returns how many.
    int OverlapSphere(Vec3 center, float radius, std::span<Collider*> results, LayerMask mask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Include);

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    friend class Joint;
    friend class HingeJoint;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// World-space triangles of every enabled collider on an active object whose layer is in `mask`,
/// that is not a trigger, not a character controller and not moved by a dynamic rigid body, as
/// the navigation bake needs them: meshes as they are, boxes exactly, spheres and capsules
/// coarsely. Triangles face outwards (cross(v1 − v0, v2 − v0)). Appends to both vectors; reads the
/// objects' transforms directly, so it works before the first fixed step.
void CollectStaticTriangles(World& world, LayerMask mask, std::vector<Vec3>& vertices,
                            std::vector<uint32_t>& indices);

}  // namespace lk
