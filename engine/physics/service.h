#pragma once
// The Physics service's state: which body each collider has, what it was last given, the pairs
// between steps and the callbacks waiting to be raised. Shared by the behaviour layer's files.

#include <array>
#include <memory>
#include <vector>

#include "engine/physics.h"
#include "engine/physics/pair_tracker.h"
#include "engine/physics/simulation.h"

namespace lk::physics {

/// What a collider's body is, as mirrored from its object and fields.
struct BodyState {
    ShapeDesc shape;
    Vec3 scale{1};
    Motion motion = Motion::Static;
    bool trigger = false;
    int layer = 0;
    uint32_t group = 0;
    Dynamics dynamics;
    friend bool operator==(const BodyState&, const BodyState&) = default;
};

struct ColliderLink {
    Collider* collider = nullptr;  // null once taken out (the link waits to be compacted)
    BodyId body;
    bool character = false;
    bool warned = false;       // said once that a mesh cannot be dynamic
    bool glides = false;       // moved by MovePosition in this step: its pose goes back after it
    bool heard = true;         // a behaviour of its object or its rigid body's object hears triggers
    uint64_t revision = 0;     // of the object's transform when last mirrored
    Ref<Rigidbody> rigidbody;  // the attached one, as of that transform
    BodyState applied;
};

struct BodyRef {
    Simulation* sim = nullptr;
    BodyId body;
    explicit operator bool() const { return sim != nullptr; }
};

/// A joint's fields as its joint was made from them; a change makes it again.
struct JointFields {
    Handle connected;
    Vec3 anchor{0}, axis{0};
    JointDesc kind;  // type and limits, swingAxis in the object's frame
    friend bool operator==(const JointFields&, const JointFields&) = default;
};

struct JointLink {
    Joint* joint = nullptr;
    JointId id;
    JointFields made;
};

}  // namespace lk::physics

namespace lk {

struct Physics::Impl {
    explicit Impl(World& w) : world(w) { events.reserve(2 * physics::kTypicalPairs); }

    // Membership (colliders.cpp, joints.cpp).
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void RigidbodyChanged(Rigidbody& body);
    physics::ColliderLink* SimulatedLink(const Rigidbody& body);

    // Mirroring objects into the simulation and back (mirror.cpp).
    physics::BodyState Desired(physics::ColliderLink& link, bool moved) const;
    void PoseOf(const physics::ColliderLink& link, Vec3& position, Quat& rotation) const;
    void Apply(physics::ColliderLink& link, const physics::BodyState& want);
    void Sync(physics::ColliderLink& link);
    bool Unchanged(const physics::ColliderLink& link) const;
    void SyncAll();
    bool Heard(const physics::ColliderLink& link) const;
    void UpdateHearing(physics::ColliderLink& link);
    void RefreshHearing();
    Rigidbody* RigidbodyOf(const Collider& collider) const;
    void BuildJoint(physics::JointLink& link);
    void WriteBack();
    void FixedStep(float dt);
    CollisionFlags Move(CharacterController& controller, Vec3 displacement);

    // Callbacks (events.cpp).
    void DispatchStep();
    void DeliverBoth(const physics::PairEvent& e);
    void FlushExits();
    void Settle();

    World& world;
    physics::Simulation sim;
    physics::PairTracker tracker;
    std::vector<std::unique_ptr<physics::ColliderLink>> colliders;
    std::vector<std::unique_ptr<physics::JointLink>> joints;
    std::vector<physics::PairEvent> events;       // of the current step
    std::vector<physics::PairEvent> exits;        // of bodies taken out, raised at the next safe point
    std::vector<physics::ColliderLink*> written;  // scratch of WriteBack
    std::vector<physics::QueryHit> hits;          // scratch of the queries
    std::vector<physics::BodyId> bodies;
    std::array<LayerMask, 32> matrix{};
    uint64_t behaviourRevision = 0;  // of the world when hearing was last worked out
    int busy = 0;                    // > 0 while walking links or events: take-outs wait for Settle()
};

}  // namespace lk
