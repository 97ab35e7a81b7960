// Bodies of the Simulation, the fixed step and the pairs touching after it.

#include "engine/physics/simulation.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/simulation_internal.h"

namespace lk::physics {

btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
btTransform ToBt(Vec3 position, Quat rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}
Vec3 ToVec3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
Quat ToQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
Simulation::Body* BodyOf(const void* collisionObject) {
    return static_cast<Simulation::Body*>(
        static_cast<const btCollisionObject*>(collisionObject)->getUserPointer());
}

namespace {

// Bullet's memory goes through the C++ allocator, where the steady-frame tests count it. Set
// before any Bullet object exists: a block must be freed by the allocator that made it.
void* AllocateForBullet(size_t size) {
    return ::operator new(size);
}
void FreeForBullet(void* block) {
    ::operator delete(block);
}
[[maybe_unused]] const bool kBulletUsesOperatorNew =
    (btAlignedAllocSetCustom(AllocateForBullet, FreeForBullet), true);

// Bullet's deterministic pass over the pairs sorts them through an array it makes each step; this
// cache keeps that array, so a steady step allocates nothing. Order and removal are Bullet's own.
class DeterministicPairCache final : public btHashedOverlappingPairCache {
public:
    // Boxes overlapping in the broadphase outnumber the pairs that touch.
    DeterministicPairCache() { order_.reserve(4 * kTypicalPairs); }
    using btHashedOverlappingPairCache::processAllOverlappingPairs;
    void processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                    const btDispatcherInfo& info) override {
        if (!info.m_deterministicOverlappingPairs) {
            processAllOverlappingPairs(callback, dispatcher);
            return;
        }
        btBroadphasePairArray& pairs = getOverlappingPairArray();
        order_.resize(size_t(pairs.size()));
        for (int i = 0; i < pairs.size(); ++i) {
            const btBroadphasePair& p = pairs[i];
            order_[size_t(i)] = {i, p.m_pProxy0 ? p.m_pProxy0->m_uniqueId : -1,
                                 p.m_pProxy1 ? p.m_pProxy1->m_uniqueId : -1};
        }
        // Pairs are unique, so no two keys tie and any sort gives Bullet's order.
        std::sort(order_.begin(), order_.end(), [](const PairOrder& a, const PairOrder& b) {
            return a.proxy0 > b.proxy0 || (a.proxy0 == b.proxy0 && a.proxy1 > b.proxy1);
        });
        for (size_t i = 0; i < order_.size();) {
            btBroadphasePair* pair = &pairs[order_[i].index];
            if (callback->processOverlap(*pair))
                removeOverlappingPair(pair->m_pProxy0, pair->m_pProxy1, dispatcher);
            else
                ++i;
        }
    }

private:
    struct PairOrder {
        int index, proxy0, proxy1;
    };
    std::vector<PairOrder> order_;
};

// Bullet refreshes the bounds of every body each step, the house's walls included. This world
// refreshes only the bodies that are awake or may have moved (Body::refreshBounds), at the same
// point of the step: a wall that never moved keeps the bounds it was given.
class BoundsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            const Simulation::Body* body = BodyOf(object);
            if (object->isActive() || !body || body->refreshBounds)
                updateSingleAabb(object);
        }
    }
};

// Resting contacts hover about a millimetre either side of zero; closer than this counts as touching.
constexpr float kTouchSlop = 0.01f;
constexpr float kMinMass = 1e-4f;

bool LayersTouch(int a, int b, const std::array<LayerMask, 32>& matrix) {
    return (matrix[size_t(a)] >> b) & 1u;
}

bool SameGroup(const BodyDesc& a, const BodyDesc& b) {
    return a.group != 0 && a.group == b.group;
}

// The radius of a sphere inside the shape, which continuous detection sweeps.
float InnerRadius(const ScaledShape& s) {
    if (s.type == ShapeType::Box)
        return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
    return s.radius;
}

float RelativeSpeed(const Simulation::Body& a, const Simulation::Body& b, Vec3 point) {
    auto velocityAt = [point](const Simulation::Body& body) {
        const Vec3 arm = point - ToVec3(body.rigid->getCenterOfMassPosition());
        return body.velocityBefore + glm::cross(body.angularVelocityBefore, arm);
    };
    return glm::length(velocityAt(a) - velocityAt(b));
}

}  // namespace

bool Touches(const Simulation::Body& a, const Simulation::Body& b, const std::array<LayerMask, 32>& matrix) {
    if (SameGroup(a.desc, b.desc) || !LayersTouch(a.desc.layer, b.desc.layer, matrix))
        return false;
    if (a.motion == Motion::Static && b.motion == Motion::Static)
        return false;
    if (a.desc.isTrigger || b.desc.isTrigger)
        return a.desc.heard || b.desc.heard;
    if (a.motion == Motion::Character || b.motion == Motion::Character)
        return false;
    return a.motion == Motion::Dynamic || b.motion == Motion::Dynamic;
}

bool BlocksCharacter(const Simulation::Body& self, const Simulation::Body& other,
                     const std::array<LayerMask, 32>& matrix) {
    return &self != &other && !other.desc.isTrigger && other.motion != Motion::Dynamic &&
           !SameGroup(self.desc, other.desc) && LayersTouch(self.desc.layer, other.desc.layer, matrix);
}

bool PassesQuery(const BodyDesc& body, const QueryFilter& filter) {
    return ((filter.mask >> body.layer) & 1u) && (filter.includeTriggers || !body.isTrigger);
}

Motion EffectiveMotion(const ShapeDesc& shape, Motion motion) {
    return shape.type == ShapeType::Mesh && motion == Motion::Dynamic ? Motion::Kinematic : motion;
}

struct PairFilter final : btOverlapFilterCallback {
    explicit PairFilter(const std::array<LayerMask, 32>& m) : matrix(m) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Simulation::Body* a = BodyOf(p0->m_clientObject);
        const Simulation::Body* b = BodyOf(p1->m_clientObject);
        return a && b && Touches(*a, *b, matrix);
    }
    const std::array<LayerMask, 32>& matrix;
};

Simulation::Body::Body() = default;
Simulation::Body::~Body() = default;
Simulation::Joint::Joint() = default;
Simulation::Joint::~Joint() = default;

Simulation::Bullet::Bullet()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      pairs(std::make_unique<DeterministicPairCache>()),
      broadphase(std::make_unique<btDbvtBroadphase>(pairs.get())),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<BoundsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                          configuration.get())),
      filter(std::make_unique<PairFilter>(matrix)) {
    matrix.fill(kAllLayers);
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    // Same inputs, same outcome: replays and tests rely on it.
    world->getDispatchInfo().m_deterministicOverlappingPairs = true;
    world->setGravity(btVector3(0, -9.81f, 0));
    gContactAddedCallback = AdjustMeshContact;  // Bullet's hook is process-wide; this is its one user
}

Simulation::Bullet::~Bullet() = default;

Simulation::Simulation() : bullet_(std::make_unique<Bullet>()) {
    contacts_.reserve(kTypicalPairs);
}

Simulation::~Simulation() {
    joints_.ForEach([&](JointId, Joint& j) { bullet_->world->removeConstraint(j.constraint.get()); });
    bodies_.ForEach([&](BodyId, Body& b) { bullet_->world->removeRigidBody(b.rigid.get()); });
}

Vec3 Simulation::Gravity() const {
    return ToVec3(bullet_->world->getGravity());
}

void Simulation::SetGravity(Vec3 gravity) {
    bullet_->world->setGravity(ToBt(gravity));
}

void Simulation::SetCollisionMatrix(const std::array<LayerMask, 32>& masks) {
    if (masks == bullet_->matrix)
        return;
    bullet_->matrix = masks;
    bodies_.ForEach([&](BodyId, Body& b) { Reinsert(b); });
}

Simulation::Body& Simulation::Get(BodyId id) const {
    Body* body = bodies_.Find(id);
    if (!body)
        std::abort();  // a stale id here is a bug of the Physics service, not of content
    return *body;
}

bool Simulation::Contains(BodyId body) const {
    return bodies_.Find(body) != nullptr;
}
const BodyDesc& Simulation::Desc(BodyId body) const {
    return Get(body).desc;
}
uint32_t Simulation::Serial(BodyId body) const {
    return Get(body).serial;
}
void Simulation::SetUser(BodyId body, void* user) {
    Get(body).desc.user = user;
}

BodyId Simulation::AddBody(const BodyDesc& desc) {
    auto owned = std::make_unique<Body>();
    Body& b = *owned;
    b.desc = desc;
    b.desc.layer = std::clamp(desc.layer, 0, 31);
    b.motion = EffectiveMotion(desc.shape, desc.motion);
    b.serial = nextSerial_++;
    b.id = bodies_.Add(std::move(owned));
    ApplyShape(b);
    b.rigid =
        std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, b.shape.get()));
    b.rigid->setUserPointer(&b);
    const btTransform pose = ToBt(desc.position + desc.rotation * b.scaled.center, desc.rotation);
    b.rigid->setWorldTransform(pose);
    b.rigid->setInterpolationWorldTransform(pose);
    ApplyDynamics(b);
    Insert(b);
    return b.id;
}

void Simulation::RemoveBody(BodyId id) {
    Body* b = bodies_.Find(id);
    if (!b)
        return;
    joints_.ForEach([&](JointId joint, Joint& j) {
        if (j.desc.a == id || j.desc.b == id)
            RemoveJoint(joint);
    });
    bullet_->world->removeRigidBody(b->rigid.get());
    const uint32_t serial = b->serial;
    std::erase_if(contacts_, [serial](const ContactPair& p) {
        return (p.key >> 32) == serial || uint32_t(p.key) == serial;
    });
    bodies_.Take(id);
}

void Simulation::Insert(Body& b) {
    b.refreshBounds = b.refreshBounds || b.motion == Motion::Dynamic;
    // Clear any earlier "never sleep" so a static body can rest again.
    b.rigid->forceActivationState(ACTIVE_TAG);
    bullet_->world->addRigidBody(b.rigid.get());
    // Bullet enters a body with a tight box and pads it only at the next step; until then a ray
    // along the face two boxes share would pass between them.
    bullet_->world->updateSingleAabb(b.rigid.get());
    // Triggers and moved bodies must keep meeting sleeping bodies, so they never sleep themselves.
    if (b.motion == Motion::Kinematic || b.motion == Motion::Character || b.desc.isTrigger) {
        b.rigid->forceActivationState(DISABLE_DEACTIVATION);
    } else if (b.motion == Motion::Dynamic) {
        b.rigid->activate(true);
    }
}

// Bullet decides pairs, body lists and cached algorithms when a body enters the world, so any change
// of kind re-enters it; the pairs come back within the same step, so no exit is seen.
void Simulation::Reinsert(Body& b) {
    bullet_->world->removeRigidBody(b.rigid.get());
    Insert(b);
}

void Simulation::ApplyShape(Body& b) {
    const auto keepMesh = b.mesh;  // the old shape may point into it until it is replaced
    auto keepShape = std::move(b.shape);
    b.scaled = ApplyScale(b.desc.shape, b.desc.scale);
    Vec3 offset;
    b.shape = MakeShape(b.desc.shape, b.scaled, bullet_->meshes, b.mesh, offset);
    b.scaled.center += offset;
    if (b.rigid)
        b.rigid->setCollisionShape(b.shape.get());
}

void Simulation::ApplyDynamics(Body& b) {
    btRigidBody& r = *b.rigid;
    const Dynamics& d = b.desc.dynamics;
    const bool dynamic = b.motion == Motion::Dynamic;
    const float mass = dynamic ? std::max(d.mass, kMinMass) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (dynamic)
        b.shape->calculateLocalInertia(mass, inertia);
    r.setMassProps(mass, inertia);  // also sets or clears the static flag
    r.updateInertiaTensor();
    using Flags = btCollisionObject::CollisionFlags;
    int flags = r.getCollisionFlags() & ~(Flags::CF_KINEMATIC_OBJECT | Flags::CF_NO_CONTACT_RESPONSE |
                                          Flags::CF_CUSTOM_MATERIAL_CALLBACK);
    if (b.motion == Motion::Kinematic || b.motion == Motion::Character)
        flags |= Flags::CF_KINEMATIC_OBJECT;
    if (b.desc.isTrigger || b.motion == Motion::Character)
        flags |= Flags::CF_NO_CONTACT_RESPONSE;
    if (b.mesh)
        flags |= Flags::CF_CUSTOM_MATERIAL_CALLBACK;  // triangles: see AdjustMeshContact
    r.setCollisionFlags(flags);
    // Bullet scales velocity by (1 − damping)^dt each step: 1 − e^(−drag) makes drag a decay rate.
    r.setDamping(1 - std::exp(-std::max(d.drag, 0.0f)), 1 - std::exp(-std::max(d.angularDrag, 0.0f)));
    r.setLinearFactor(ToBt(d.linearFactor));
    r.setAngularFactor(ToBt(d.angularFactor));
    r.setLinearVelocity(r.getLinearVelocity() * ToBt(d.linearFactor));
    r.setAngularVelocity(r.getAngularVelocity() * ToBt(d.angularFactor));
    const bool falls = dynamic && d.useGravity;
    r.setFlags(falls ? r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    r.setGravity(falls ? bullet_->world->getGravity() : btVector3(0, 0, 0));
    // Any body a step carries farther than its own half-thickness could pass through a thin wall
    // or a triangle: Bullet then sweeps a sphere inside it along the step. Continuous detection
    // sweeps from a quarter of that, for what is thrown.
    const float inner = dynamic ? InnerRadius(b.scaled) : 0.0f;
    r.setCcdMotionThreshold(d.continuous ? inner * 0.25f : inner);
    r.setCcdSweptSphereRadius(inner * 0.9f);
}

void Simulation::SetShape(BodyId id, const ShapeDesc& shape, Vec3 scale) {
    Body& b = Get(id);
    Vec3 position;
    Quat rotation;
    GetPose(id, position, rotation);
    b.desc.shape = shape;
    b.desc.scale = scale;
    b.motion = EffectiveMotion(shape, b.desc.motion);
    // A height easing frame by frame resizes the shape it has: a new one would cost a new
    // broadphase proxy, pairs and collision algorithms every frame.
    const ScaledShape scaled = ApplyScale(shape, scale);
    const bool resized = b.shape && ResizeInPlace(*b.shape, b.scaled, scaled);
    if (resized)
        b.scaled = scaled;
    else
        ApplyShape(b);
    const btTransform pose = ToBt(position + rotation * b.scaled.center, rotation);
    b.rigid->setWorldTransform(pose);
    b.rigid->setInterpolationWorldTransform(pose);
    ApplyDynamics(b);
    b.refreshBounds = true;
    if (resized)
        bullet_->world->updateSingleAabb(b.rigid.get());
    else
        Reinsert(b);
}

void Simulation::SetKind(BodyId id, Motion motion, bool isTrigger, int layer, uint32_t group) {
    Body& b = Get(id);
    b.desc.motion = motion;
    b.desc.isTrigger = isTrigger;
    b.desc.layer = std::clamp(layer, 0, 31);
    b.desc.group = group;
    b.motion = EffectiveMotion(b.desc.shape, motion);
    ApplyDynamics(b);
    Reinsert(b);
}

void Simulation::SetHeard(BodyId id, bool heard) {
    Body& b = Get(id);
    if (b.desc.heard == heard)
        return;
    b.desc.heard = heard;
    Reinsert(b);
}

void Simulation::SetDynamics(BodyId id, const Dynamics& dynamics) {
    Body& b = Get(id);
    b.desc.dynamics = dynamics;
    ApplyDynamics(b);
}

void Simulation::Teleport(BodyId id, Vec3 position, Quat rotation) {
    Body& b = Get(id);
    b.refreshBounds = true;
    const btTransform pose = ToBt(position + rotation * b.scaled.center, rotation);
    b.rigid->setWorldTransform(pose);
    b.rigid->setInterpolationWorldTransform(pose);
    if (b.motion == Motion::Dynamic)
        b.rigid->activate(true);
    bullet_->world->updateSingleAabb(b.rigid.get());
}

void Simulation::MoveTo(BodyId id, Vec3 position, Quat rotation) {
    Body& b = Get(id);
    if (b.motion != Motion::Kinematic)
        return Teleport(id, position, rotation);
    b.refreshBounds = true;
    // Bullet derives a kinematic body's velocity from its last pose to this one during the step.
    b.rigid->setWorldTransform(ToBt(position + rotation * b.scaled.center, rotation));
    bullet_->world->updateSingleAabb(b.rigid.get());
}

void Simulation::GetPose(BodyId id, Vec3& position, Quat& rotation) const {
    const Body& b = Get(id);
    const btTransform& t = b.rigid->getWorldTransform();
    rotation = ToQuat(t.getRotation());
    position = ToVec3(t.getOrigin()) - rotation * b.scaled.center;
}

Vec3 Simulation::Velocity(BodyId id) const {
    return ToVec3(Get(id).rigid->getLinearVelocity());
}
Vec3 Simulation::AngularVelocity(BodyId id) const {
    return ToVec3(Get(id).rigid->getAngularVelocity());
}
Vec3 Simulation::CenterOfMass(BodyId id) const {
    return ToVec3(Get(id).rigid->getCenterOfMassPosition());
}

float Simulation::Mass(BodyId id) const {
    const btScalar inverse = Get(id).rigid->getInvMass();
    return inverse > 0 ? 1 / inverse : 0;
}

// Bullet applies the axis factors to forces and contacts but not to a velocity set outright.
void Simulation::SetVelocity(BodyId id, Vec3 velocity) {
    Body& b = Get(id);
    b.rigid->setLinearVelocity(ToBt(velocity * b.desc.dynamics.linearFactor));
    if (b.motion == Motion::Dynamic)
        b.rigid->activate(true);
}

void Simulation::SetAngularVelocity(BodyId id, Vec3 velocity) {
    Body& b = Get(id);
    b.rigid->setAngularVelocity(ToBt(velocity * b.desc.dynamics.angularFactor));
    if (b.motion == Motion::Dynamic)
        b.rigid->activate(true);
}

void Simulation::AddForce(BodyId id, Vec3 force) {
    Body& b = Get(id);
    if (b.motion == Motion::Dynamic)
        b.force += force;
}

void Simulation::AddTorque(BodyId id, Vec3 torque) {
    Body& b = Get(id);
    if (b.motion == Motion::Dynamic)
        b.torque += torque;
}

void Simulation::ApplyImpulse(BodyId id, Vec3 impulse) {
    Body& b = Get(id);
    if (b.motion != Motion::Dynamic)
        return;
    b.rigid->applyCentralImpulse(ToBt(impulse));
    b.rigid->activate(true);
}

void Simulation::ApplyTorqueImpulse(BodyId id, Vec3 impulse) {
    Body& b = Get(id);
    if (b.motion != Motion::Dynamic)
        return;
    b.rigid->applyTorqueImpulse(ToBt(impulse));
    b.rigid->activate(true);
}

bool Simulation::IsSleeping(BodyId id) const {
    const Body& b = Get(id);
    return b.motion == Motion::Dynamic && b.rigid->getActivationState() == ISLAND_SLEEPING;
}

void Simulation::SetSleeping(BodyId id, bool sleeping) {
    Body& b = Get(id);
    if (b.motion != Motion::Dynamic)
        return;
    if (!sleeping)
        return b.rigid->activate(true);
    b.rigid->setLinearVelocity(btVector3(0, 0, 0));
    b.rigid->setAngularVelocity(btVector3(0, 0, 0));
    b.rigid->setActivationState(ISLAND_SLEEPING);
}

void Simulation::Step(float dt) {
    bodies_.ForEach([](BodyId, Body& b) {
        b.velocityBefore = ToVec3(b.rigid->getLinearVelocity());
        b.angularVelocityBefore = ToVec3(b.rigid->getAngularVelocity());
        if (b.force != Vec3(0) || b.torque != Vec3(0)) {
            // Bullet clears forces after every step, so the pile-up goes in right before it.
            b.rigid->applyCentralForce(ToBt(b.force));
            b.rigid->applyTorque(ToBt(b.torque));
            b.rigid->activate(true);
        }
        b.force = b.torque = Vec3(0);
    });
    // No substeps and no interpolation: the core's fixed step already owns the accumulator.
    bullet_->world->stepSimulation(dt, 0);
    CollectContacts();
}

void Simulation::CollectContacts() {
    contacts_.clear();
    btDispatcher& dispatcher = *bullet_->dispatcher;
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        Body* a = BodyOf(m.getBody0());
        Body* b = BodyOf(m.getBody1());
        if (!a || !b)
            continue;
        if (a->serial > b->serial)
            std::swap(a, b);
        ContactPair pair;
        pair.trigger = a->desc.isTrigger || b->desc.isTrigger;
        // A trigger needs a real overlap; Bullet also keeps points that are merely near.
        const float slop = pair.trigger ? 0.0f : kTouchSlop;
        Vec3 sum{0};
        for (int k = 0; k < m.getNumContacts() && pair.count < pair.points.size(); ++k) {
            const btManifoldPoint& p = m.getContactPoint(k);
            if (p.getDistance() >= slop)
                continue;
            pair.points[pair.count] = ToVec3((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            sum += pair.points[pair.count++];
        }
        if (pair.count == 0)
            continue;
        pair.key = (uint64_t(a->serial) << 32) | b->serial;
        pair.a = a->id;
        pair.b = b->id;
        pair.userA = a->desc.user;
        pair.userB = b->desc.user;
        pair.relativeSpeed = RelativeSpeed(*a, *b, sum / float(pair.count));
        contacts_.push_back(pair);
    }
    std::sort(contacts_.begin(), contacts_.end(),
              [](const ContactPair& x, const ContactPair& y) { return x.key < y.key; });
    MergeDuplicates();
}

// A pair normally has one manifold; should Bullet keep two, their points are one contact.
void Simulation::MergeDuplicates() {
    size_t out = 0;
    for (size_t i = 0; i < contacts_.size(); ++i) {
        if (out > 0 && contacts_[out - 1].key == contacts_[i].key) {
            ContactPair& kept = contacts_[out - 1];
            for (uint8_t k = 0; k < contacts_[i].count && kept.count < kept.points.size(); ++k)
                kept.points[kept.count++] = contacts_[i].points[k];
            kept.relativeSpeed = std::max(kept.relativeSpeed, contacts_[i].relativeSpeed);
        } else {
            contacts_[out++] = contacts_[i];
        }
    }
    contacts_.resize(out);
}

}  // namespace lk::physics
