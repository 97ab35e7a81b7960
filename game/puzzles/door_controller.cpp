#include "game/puzzles/door_controller.h"

#include <algorithm>
#include <limits>

namespace lk {

LK_REGISTER_BEHAVIOUR(DoorController)

namespace {
constexpr float kFarAway = std::numeric_limits<float>::infinity();
}  // namespace

void DoorController::Reflect(FieldVisitor& v) {
    v.Editor("doorAnimator", doorAnimator);
    v.State("isOpen", isOpen);
    v.State("wasOpen", wasOpen);
    v.State("isAnimating", isAnimating);
    v.Editor("isBlockedForPlayer", isBlockedForPlayer);
    v.Editor("player", player);
    v.Editor("enemy", enemy);
    v.Editor("openPoint", openPoint);
    v.Editor("distanceToPlayerOpen", distanceToPlayerOpen);
    v.Editor("distanceToPlayerClose", distanceToPlayerClose);
    v.Editor("distanceToEnemyOpen", distanceToEnemyOpen);
    v.Editor("distanceToEnemyClose", distanceToEnemyClose);
    v.Editor("debounceTime", debounceTime);
    v.State("debounceTimer", debounceTimer);
    v.Editor("animationDuration", animationDuration);
    v.Editor("openSound", openSound);
    v.Editor("closeSound", closeSound);
    v.Editor("baseVolume", baseVolume);
    v.Editor("volumeMultiplier", volumeMultiplier);
    v.Editor("openPointAudioSource", openPointAudioSource);
    v.Editor("minAudibleDistance", minAudibleDistance);
    v.Editor("maxAudibleDistance", maxAudibleDistance);
}

// Looked up at creation, so a door switched on and opened in one go (by the key) already has it.
void DoorController::Awake() {
    if (!doorAnimator)
        doorAnimator = GetComponent<Animator>();
}

void DoorController::Start() {
    if (!doorAnimator)
        Log::Error("Animator not found on door " + Object().Path() + ".");
    if (!openPointAudioSource)
        Log::Error("Open point AudioSource not assigned on door " + Object().Path() + ".");
    // Without its point the door has nothing to measure from: it stays as it is rather than
    // failing on every frame.
    if (!openPoint) {
        Log::Error("Open Point (invisible point) not assigned in the inspector.");
        SetEnabled(false);
    }
}

void DoorController::Update() {
    if (!openPoint)
        return;  // destroyed since the start
    if (debounceTimer > 0)
        debounceTimer -= GetWorld().GetTime().deltaTime;
    const float toPlayer = DistanceFromOpenPoint(player);
    const float toEnemy = DistanceFromOpenPoint(enemy);
    UpdateVolumeBasedOnDistance(toPlayer);
    DecideMovement(toPlayer, toEnemy);
    ReportChange();
}

// A body that is missing or switched off (the enemy of the practice mode, frozen where he stood)
// never comes near a door.
float DoorController::DistanceFromOpenPoint(const Ref<SceneObject>& body) const {
    if (!body || !body->ActiveInHierarchy())
        return kFarAway;
    return glm::distance(openPoint->Position(), body->Position());
}

void DoorController::DecideMovement(float toPlayer, float toEnemy) {
    if (debounceTimer > 0 || isAnimating)
        return;
    const bool playerNear = toPlayer <= distanceToPlayerOpen;
    const bool wantsOpen = playerNear || toEnemy <= distanceToEnemyOpen;
    // Between the opening and the closing distances the door keeps what it is doing.
    const bool wantsClose = !wantsOpen && toPlayer > distanceToPlayerClose && toEnemy > distanceToEnemyClose;
    if (wantsOpen && !isOpen) {
        TryOpenDoor(playerNear);
        debounceTimer = debounceTime;  // a refusal pauses too, so its line repeats at most this often
    } else if (wantsClose && isOpen) {
        CloseDoor();
        debounceTimer = debounceTime;
    }
}

void DoorController::TryOpenDoor(bool openedByPlayer) {
    if (openedByPlayer && isBlockedForPlayer) {
        Log::Info("Door is blocked for player");
        return;
    }
    Open(openedByPlayer);
}

void DoorController::Open(bool openedByPlayer) {
    isOpen = true;
    isAnimating = true;
    if (!doorAnimator) {
        Log::Error("Animator not found on door " + Object().Path() + ".");
        return;
    }
    doorAnimator->SetBool("IsOpen", true);
    Log::Info("Door is opening.");
    Log::Info("Invoking OnDoorOpened event");
    StopSequence(movement_);
    movement_ = StartSequence(EndMovementLater());
    OnDoorOpened.Raise(Object(), openedByPlayer);
}

void DoorController::CloseDoor() {
    isOpen = false;
    isAnimating = true;
    if (!doorAnimator) {
        Log::Error("Animator not found on door " + Object().Path() + ".");
        return;
    }
    doorAnimator->SetBool("IsOpen", false);
    Log::Info("Door is closing.");
    StopSequence(movement_);
    movement_ = StartSequence(EndMovementLater());
}

Sequence DoorController::EndMovementLater() {
    co_await WaitSeconds(animationDuration);
    isAnimating = false;
}

// Also reports an opening made from outside (the key) in the frame after it.
void DoorController::ReportChange() {
    if (isOpen == wasOpen)
        return;
    if (doorAnimator)
        doorAnimator->SetBool("IsOpen", isOpen);
    wasOpen = isOpen;
    PlayDoorSound(isOpen ? openSound : closeSound);
}

// At the volume the player's distance gave this frame: a door far away is never heard at full
// volume, not even for the frame before the next volume step.
void DoorController::PlayDoorSound(const Asset<AudioClip>& clip) {
    if (clip && openPointAudioSource)
        openPointAudioSource->PlayOneShot(clip);
}

float DoorController::LimitedVolume() const {
    return std::clamp(baseVolume * volumeMultiplier, 0.0f, 1.0f);
}

void DoorController::UpdateVolumeBasedOnDistance(float distance) {
    if (!openPointAudioSource)
        return;
    const float full = LimitedVolume();
    float volume = full;
    if (distance >= maxAudibleDistance)
        volume = 0;
    else if (distance > minAudibleDistance)
        volume = full * (1 - (distance - minAudibleDistance) / (maxAudibleDistance - minAudibleDistance));
    openPointAudioSource->SetVolume(volume);
}

}  // namespace lk
