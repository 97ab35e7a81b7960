#pragma once
// The Bullet world on plain data: bodies made from shapes, one fixed step at a time, the pairs
// touching after it, queries and joints. Knows nothing of scene objects; the Physics service
// mirrors colliders into it. Bullet's own types stay in the .cpp files.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/physics/shapes.h"
#include "engine/physics/slot_pool.h"

namespace lk::physics {

using BodyId = SlotRef;
using JointId = SlotRef;

/// Static bodies never move by themselves; kinematic ones follow their pose and push dynamic ones;
/// dynamic ones are simulated; a character is kinematic, pushes nothing and only meets triggers.
enum class Motion : uint8_t { Static, Kinematic, Dynamic, Character };

struct Dynamics {
    float mass = 1;
    float drag = 0;  // speed decays by e^(−drag) per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    Vec3 linearFactor{1};  // 0 on an axis freezes it
    Vec3 angularFactor{1};
    bool continuous = false;  // sweep fast motion so the body stops at walls
    friend bool operator==(const Dynamics&, const Dynamics&) = default;
};

/// What a body is. position and rotation are its object's pose; the shape's centre is added inside.
struct BodyDesc {
    ShapeDesc shape;
    Vec3 scale{1};
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Motion motion = Motion::Static;
    bool isTrigger = false;
    int layer = 0;
    uint32_t group = 0;  // bodies sharing a non-zero group never touch (parts of one rigid body)
    // Someone hears this body's trigger overlaps; a trigger pair where neither side is heard is
    // never looked for.
    bool heard = true;
    Dynamics dynamics;
    void* user = nullptr;  // handed back by queries and pairs
};

/// Room for the touching pairs of a house full of props from the start, so a walk into a busier
/// room does not grow the pair buffers mid-game.
constexpr size_t kTypicalPairs = 256;

/// Two bodies touching after a step (for triggers: overlapping), `a` the one added first.
struct ContactPair {
    uint64_t key = 0;  // both bodies' serials, the lower one high
    bool trigger = false;
    BodyId a, b;
    void* userA = nullptr;
    void* userB = nullptr;
    uint8_t count = 0;
    std::array<Vec3, 4> points{};
    float relativeSpeed = 0;  // at the contacts, from the velocities before the step
};

/// A moving body a capsule overlaps, and how far (along which way) to move the capsule out of it.
struct MoverOverlap {
    BodyId body;
    Vec3 push{0};
};

struct QueryFilter {
    LayerMask mask = kAllLayers;
    bool includeTriggers = true;
};

struct QueryHit {
    BodyId body;
    void* user = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
};

/// A convex sweep's first blocker for a character: the fraction of the way, where and facing how.
struct SweepHit {
    float fraction = 1;
    Vec3 point{0};
    Vec3 normal{0};
};

/// An upright capsule: radius and half the distance between the centres of its caps.
struct Capsule {
    float radius = 0.5f;
    float halfLength = 0.5f;
};

enum class JointType : uint8_t { Hinge, Fixed, ConeTwist };

/// A joint in world terms at the moment it is made: `b` none anchors `a` to the world.
struct JointDesc {
    JointType type = JointType::Fixed;
    BodyId a, b;
    Vec3 anchor{0};      // world point
    Vec3 axis{1, 0, 0};  // hinge axis, twist axis
    Vec3 swingAxis{0, 1, 0};
    bool useLimits = false;
    float minAngle = 0, maxAngle = 0;         // hinge, radians
    float swing1 = 0, swing2 = 0, twist = 0;  // cone twist, radians
    friend bool operator==(const JointDesc&, const JointDesc&) = default;
};

/// Owns every Bullet object it makes. Not copyable; one per world. Step and queries do not
/// allocate once the pair and manifold buffers have grown to the scene's size.
class Simulation {
public:
    Simulation();
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    Vec3 Gravity() const;
    void SetGravity(Vec3 gravity);
    /// Which layers touch which (bit b of masks[a]); re-pairs every body when it changes.
    void SetCollisionMatrix(const std::array<LayerMask, 32>& masks);

    BodyId AddBody(const BodyDesc& desc);
    /// Takes the body out, with every joint on it.
    void RemoveBody(BodyId body);
    bool Contains(BodyId body) const;
    /// The description as last applied; a mesh on a dynamic body reads as kinematic.
    const BodyDesc& Desc(BodyId body) const;
    uint32_t Serial(BodyId body) const;
    void SetShape(BodyId body, const ShapeDesc& shape, Vec3 scale);
    /// Motion, trigger, layer or group: the body keeps its place and velocity.
    void SetKind(BodyId body, Motion motion, bool isTrigger, int layer, uint32_t group);
    void SetDynamics(BodyId body, const Dynamics& dynamics);
    /// Whether its trigger overlaps are heard; re-pairs the body when that changes.
    void SetHeard(BodyId body, bool heard);
    void SetUser(BodyId body, void* user);

    /// Puts the body at its object's pose at once, keeping its velocity.
    void Teleport(BodyId body, Vec3 position, Quat rotation);
    /// Kinematic bodies glide to the pose during the next step; others are placed there.
    void MoveTo(BodyId body, Vec3 position, Quat rotation);
    /// The object's pose as the body has it.
    void GetPose(BodyId body, Vec3& position, Quat& rotation) const;
    Vec3 Velocity(BodyId body) const;
    Vec3 AngularVelocity(BodyId body) const;
    Vec3 CenterOfMass(BodyId body) const;
    float Mass(BodyId body) const;
    void SetVelocity(BodyId body, Vec3 velocity);
    void SetAngularVelocity(BodyId body, Vec3 velocity);
    /// Forces and torques pile up until the next step; impulses act at once. Dynamic bodies only.
    void AddForce(BodyId body, Vec3 force);
    void AddTorque(BodyId body, Vec3 torque);
    void ApplyImpulse(BodyId body, Vec3 impulse);
    void ApplyTorqueImpulse(BodyId body, Vec3 impulse);
    bool IsSleeping(BodyId body) const;
    void SetSleeping(BodyId body, bool sleeping);

    /// One Bullet step of dt seconds, then collects the touching pairs.
    void Step(float dt);
    /// Pairs touching after the last step, sorted by key.
    std::span<const ContactPair> Contacts() const { return contacts_; }

    /// Queries skip hits at distance 0 and a convex body the query starts inside.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter,
                 QueryHit& hit) const;
    int RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter,
                   std::span<QueryHit> hits) const;
    bool SphereCast(Vec3 origin, Vec3 direction, float radius, float maxDistance, const QueryFilter& filter,
                    QueryHit& hit) const;
    int OverlapSphere(Vec3 center, float radius, const QueryFilter& filter, std::span<BodyId> bodies) const;

    /// The first blocker of `self` (a character) sweeping an upright capsule from `from` to `to`
    /// (centres): static, kinematic and character bodies whose layer touches its own, no triggers,
    /// none of `passThrough`.
    bool SweepCapsule(BodyId self, const Capsule& capsule, Vec3 from, Vec3 to, SweepHit& hit,
                      std::span<const BodyId> passThrough = {}) const;
    /// The nearest of the same blockers along a ray.
    bool CharacterRay(BodyId self, Vec3 origin, Vec3 direction, float maxDistance, QueryHit& hit,
                      std::span<const BodyId> passThrough = {}) const;
    /// The deepest overlap of the same blockers with the capsule at `center`: how far to move it
    /// (along the surface normal) to come free; false when it overlaps nothing.
    bool FindPenetration(BodyId self, const Capsule& capsule, Vec3 center, Vec3& push,
                         std::span<const BodyId> passThrough = {}) const;
    /// The moving blockers (kinematic and character bodies) that the capsule at `center`
    /// overlaps, each with the push that would free the capsule from it; writes at most
    /// movers.size() and returns how many.
    int FindMovingOverlaps(BodyId self, const Capsule& capsule, Vec3 center,
                           std::span<MoverOverlap> movers) const;

    /// False (none) when a body is missing.
    JointId AddJoint(const JointDesc& joint);
    void RemoveJoint(JointId joint);
    bool HasJoint(JointId joint) const;
    /// Radians, 0 at the pose the joint was made in, positive turning `a` about the axis.
    float HingeAngle(JointId joint) const;

    struct Body;
    struct Joint;
    struct Bullet;

private:
    Body& Get(BodyId id) const;
    void Insert(Body& body);
    void Reinsert(Body& body);
    void ApplyShape(Body& body);
    void ApplyDynamics(Body& body);
    void CollectContacts();
    void MergeDuplicates();

    std::unique_ptr<Bullet> bullet_;
    SlotPool<Body> bodies_;
    SlotPool<Joint> joints_;
    std::vector<ContactPair> contacts_;
    uint32_t nextSerial_ = 1;
};

}  // namespace lk::physics
