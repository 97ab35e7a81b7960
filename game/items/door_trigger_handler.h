#pragma once
#include <array>

#include "engine/core.h"
#include "engine/physics.h"

namespace lk {

/// On a door's trigger volume (its object tagged "Door"): a thrown, unexploded stick of dynamite
/// coming within 2 units, or entering or leaving the volume, turns the volume solid for 0.5 s so
/// the stick bounces off it instead of flying through. While solid the volume sits on the "Door"
/// layer, which the player's body does not collide with, so it never shoves or traps the player.
/// Watches every 0.1 s in a timed sequence owned by this behaviour: one sphere query into a
/// buffer reserved here; no allocation.
class DoorTriggerHandler : public Behaviour {
    LK_BEHAVIOUR(DoorTriggerHandler)
public:
    Ref<BoxCollider> doorCollider;
    bool isTriggerInitially = false;
    bool isTemporarilyDisabled = false;

    /// Solid for 0.5 s, unless it already is or there is no collider.
    void TemporarilyDisableTrigger();

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Sequence WatchForDynamite();
    Sequence StaySolidAWhile();
    static bool IsLiveThrownDynamite(const Collider& collider);

    std::array<Collider*, 32> nearby_{};
    int originalLayer_ = 0;
};

}  // namespace lk
