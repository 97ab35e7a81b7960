// The Physics service: its step hook, gravity and the world queries.

#include "engine/physics/service.h"

namespace lk {

namespace {

// Triggers are reported only for Include; every other value leaves them out.
physics::QueryFilter FilterOf(LayerMask mask, QueryTriggerInteraction triggers) {
    return physics::QueryFilter{mask, triggers == QueryTriggerInteraction::Include};
}

// The body's user pointer is its Collider, the same convention the event callbacks rely on.
RaycastHit HitOf(const physics::QueryHit& q) {
    auto* collider = static_cast<Collider*>(q.user);
    return RaycastHit{collider, &collider->Object(), q.point, q.normal, q.distance};
}

}  // namespace

Physics::Physics(World& world) : impl_(std::make_unique<Impl>(world)) {
    // The hook holds this pointer, so the service must stay at its address for as long as the
    // world may run the phase.
    world.AddPhaseHook(Phase::FixedSimulation, [this](float dt) { impl_->FixedStep(dt); });
}

// The world ends its objects before its services; whatever still points here is let go.
Physics::~Physics() {
    // The links die with impl_. Clearing the pointers back to them keeps a surviving collider or
    // joint from reaching freed memory.
    for (const auto& link : impl_->colliders)
        if (link->collider)
            link->collider->link_ = nullptr;
    for (const auto& link : impl_->joints)
        if (link->joint)
            link->joint->link_ = nullptr;
}

Vec3 Physics::Gravity() const {
    return impl_->sim.Gravity();
}

void Physics::SetGravity(Vec3 gravity) {
    impl_->sim.SetGravity(gravity);
}

void Physics::SyncTransforms() {
    // While busy is raised, a collider removed by SyncAll leaves its link in the list being
    // walked. Settle then raises the pending exits and compacts. Called from inside a callback,
    // busy is still above zero here, and Settle leaves that to the outer caller.
    ++impl_->busy;
    impl_->SyncAll();
    --impl_->busy;
    impl_->Settle();
}

// On a miss hit is left as it was, so check the result before reading it.
bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    physics::QueryHit q;
    if (!impl_->sim.Raycast(ray.origin, ray.direction, maxDistance, FilterOf(mask, triggers), q))
        return false;
    hit = HitOf(q);
    return true;
}

int Physics::RaycastAll(const Ray& ray, float maxDistance, std::span<RaycastHit> hits, LayerMask mask,
                        QueryTriggerInteraction triggers) {
    // The scratch buffer grows to the largest request and stays there, so the span is cut to the
    // caller's size: after a query for 16, one for 4 still offers only 4 slots.
    if (impl_->hits.size() < hits.size())
        impl_->hits.resize(hits.size());
    const std::span<physics::QueryHit> scratch(impl_->hits.data(), hits.size());
    const int n =
        impl_->sim.RaycastAll(ray.origin, ray.direction, maxDistance, FilterOf(mask, triggers), scratch);
    for (int i = 0; i < n; ++i)
        hits[size_t(i)] = HitOf(scratch[size_t(i)]);
    return n;
}

bool Physics::Linecast(Vec3 start, Vec3 end, RaycastHit& hit, LayerMask mask,
                       QueryTriggerInteraction triggers) {
    // The segment's length is the reach: from the origin to (0, 0, 5) nothing beyond 5 is asked
    // for.
    return Raycast(Ray{start, end - start}, glm::length(end - start), hit, mask, triggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit, LayerMask mask,
                         QueryTriggerInteraction triggers) {
    physics::QueryHit q;
    if (!impl_->sim.SphereCast(ray.origin, ray.direction, radius, maxDistance, FilterOf(mask, triggers), q)) {
        return false;
    }
    hit = HitOf(q);
    return true;
}

int Physics::OverlapSphere(Vec3 center, float radius, std::span<Collider*> results, LayerMask mask,
                           QueryTriggerInteraction triggers) {
    if (impl_->bodies.size() < results.size())
        impl_->bodies.resize(results.size());
    const std::span<physics::BodyId> scratch(impl_->bodies.data(), results.size());
    const int n = impl_->sim.OverlapSphere(center, radius, FilterOf(mask, triggers), scratch);
    // Each collider has a body of its own, so an object with two colliders in the sphere can
    // appear through both.
    for (int i = 0; i < n; ++i)
        results[size_t(i)] = static_cast<Collider*>(impl_->sim.Desc(scratch[size_t(i)]).user);
    return n;
}

}  // namespace lk
