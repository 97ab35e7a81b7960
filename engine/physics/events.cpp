// Trigger and collision callbacks: raised on the behaviours of both objects (and of their rigid
// bodies' objects), after each step and whenever a body leaves with overlaps still open.

#include "engine/core/log.h"
#include "engine/physics/service.h"

namespace lk {

using physics::PairEvent;
using physics::PairPhase;

namespace {

// Indexed by PairPhase: enter, stay, exit.
const char* const kTriggerNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
const char* const kCollisionNames[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
void (Behaviour::*const kTriggerCalls[])(Collider&) = {&Behaviour::OnTriggerEnter, &Behaviour::OnTriggerStay,
                                                       &Behaviour::OnTriggerExit};
void (Behaviour::*const kCollisionCalls[])(const Collision&) = {
    &Behaviour::OnCollisionEnter, &Behaviour::OnCollisionStay, &Behaviour::OnCollisionExit};

// Every behaviour of the object hears it, switched on or not, as content expects of volumes;
// destroyed ones do not. An exception is an engine error, as from any other behaviour call.
template <class Call>
void Raise(SceneObject& object, const char* what, Call call) {
    for (size_t i = 0; i < object.Behaviours().size(); ++i) {
        Behaviour& b = *object.Behaviours()[i];
        if (b.IsDestroyed())
            continue;
        CallSafely(b, what, [&] { call(b); });
    }
}

void RaiseOn(SceneObject& object, Collider& other, Rigidbody* otherBody, const PairEvent& e) {
    const size_t phase = size_t(e.phase);
    if (e.pair.trigger) {
        Raise(object, kTriggerNames[phase], [&](Behaviour& b) { (b.*kTriggerCalls[phase])(other); });
        return;
    }
    const Collision collision{&other, &other.Object(), otherBody,
                              std::span<const Vec3>(e.pair.points.data(), e.pair.count),
                              e.pair.relativeSpeed};
    Raise(object, kCollisionNames[phase], [&](Behaviour& b) { (b.*kCollisionCalls[phase])(collision); });
}

void Deliver(Collider& self, Rigidbody* selfBody, Collider& other, Rigidbody* otherBody, const PairEvent& e) {
    RaiseOn(self.Object(), other, otherBody, e);
    if (selfBody && &selfBody->Object() != &self.Object())
        RaiseOn(selfBody->Object(), other, otherBody, e);
}

}  // namespace

// The link's rigid body, read when its object last moved, saves a search up the hierarchy per
// callback; a collider already taken out, or re-parented since, is searched for.
Rigidbody* Physics::Impl::RigidbodyOf(const Collider& collider) const {
    const physics::ColliderLink* link = collider.link_;
    if (link && link->revision == collider.Object().TransformRevision())
        return link->rigidbody.Get();
    return collider.AttachedRigidbody();
}

void Physics::Impl::DeliverBoth(const PairEvent& e) {
    auto& a = *static_cast<Collider*>(e.pair.userA);
    auto& b = *static_cast<Collider*>(e.pair.userB);
    Rigidbody* bodyA = RigidbodyOf(a);
    Rigidbody* bodyB = RigidbodyOf(b);
    Deliver(a, bodyA, b, bodyB, e);
    Deliver(b, bodyB, a, bodyA, e);
}

void Physics::Impl::DispatchStep() {
    for (size_t i = 0; i < events.size(); ++i) {
        const PairEvent& e = events[i];
        // A body taken out by an earlier callback already had its exits; an exit of this step
        // is still due (colliders live until the end of the frame).
        const bool present = sim.Contains(e.pair.a) && sim.Contains(e.pair.b);
        if (present || e.phase == PairPhase::Exit)
            DeliverBoth(e);
    }
}

void Physics::Impl::FlushExits() {
    ++busy;
    for (size_t i = 0; i < exits.size(); ++i) {
        const PairEvent e = exits[i];  // a copy: callbacks may take more bodies out and grow the list
        DeliverBoth(e);
    }
    exits.clear();
    --busy;
}

void Physics::Impl::Settle() {
    if (busy > 0)
        return;
    FlushExits();
    std::erase_if(colliders, [](const auto& link) { return link->collider == nullptr; });
    std::erase_if(joints, [](const auto& link) { return link->joint == nullptr; });
}

}  // namespace lk
