/*
 * Fires one arrow when the player enters the trigger, provided that canShoot is set and the wire
 * object is active. Awake must have found the audio source and the wire first, since the trigger
 * handler and PlaySound read both. A shot that goes ahead runs in a fixed order: spawn, sounds,
 * the static event, then the cooldown sequence that holds canShoot false.
 */
#include "game/enemy/arrow_trap.h"

#include "game/enemy/trap_wire.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(ArrowTrap)

void ArrowTrap::Reflect(FieldVisitor& v) {
    v.Editor("arrowTemplate", arrowTemplate);
    v.Editor("shootPoint", shootPoint);
    v.Editor("shootSpeed", shootSpeed);
    v.Editor("shootCooldown", shootCooldown);
    v.Editor("arrowRotation", arrowRotation);
    v.Editor("triggerSound", triggerSound);
    v.Editor("shootSound", shootSound);
    v.State("canShoot", canShoot);
    v.State("trapWire", trapWire);
}

void ArrowTrap::Awake() {
    audioSource = GetComponent<AudioSource>();
    if (!audioSource) {
        audioSource = &Object().AddComponent<AudioSource>();
        audioSource->SetPlayOnAwake(false);
    }
    trapWire = Object().GetComponentInChildren<TrapWire>(true);
    if (trapWire)
        Log::Info("TrapWire component found on: " + trapWire->Object().Name());
    else
        Log::Error("TrapWire component not found in children of: " + Object().Name());
}

void ArrowTrap::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("Player") || !canShoot)
        return;
    Log::Info("Player entered trap trigger.");
    // A missing wire counts as a cut one, so a trap without a TrapWire child never shoots.
    // Returning here starts no cooldown.
    if (!trapWire || !trapWire->Object().ActiveSelf()) {
        Log::Info("TrapWire is not active, trap will not shoot.");
        return;
    }
    ShootArrow();
    PlaySound(triggerSound);
    // The event is shared by all traps, so the position passed is how a listener tells which one
    // fired.
    OnTrapTriggered.Raise(Object().Position());
    StartSequence(ShootCooldown());
}

void ArrowTrap::ShootArrow() {
    if (!arrowTemplate || !shootPoint) {
        Log::Error("ArrowTrap " + Object().Path() + ": no arrow template or shoot point.");
        return;
    }
    // arrowRotation sets only how the arrow is turned. Its flight follows the shoot point's
    // forward axis: forward (0, 0, 1) at speed 3 gives velocity (0, 0, 3).
    SceneObject* arrow = GetWorld().Instantiate(*arrowTemplate.get(), nullptr, shootPoint->Position(),
                                                QuatFromEuler(arrowRotation));
    if (!arrow)
        return;
    arrow->SetActive(true);
    if (Rigidbody* body = arrow->GetComponent<Rigidbody>())
        body->SetVelocity(shootPoint->Forward() * shootSpeed);
    PlaySound(shootSound);
    Log::Info("Arrow shot from: " + Format("{0}", shootPoint->Position()));
}

Sequence ArrowTrap::ShootCooldown() {
    canShoot = false;
    co_await WaitSeconds(shootCooldown);
    canShoot = true;
    Log::Info("Trap is ready to shoot again.");
}

void ArrowTrap::PlaySound(const Asset<AudioClip>& clip) {
    if (!clip || !audioSource)
        return;
    audioSource->PlayOneShot(clip);
    Log::Info("Playing sound: " + clip->Name());
}

}  // namespace lk
