/*
 * Slides a door panel between two local positions according to how near the player and the enemy
 * are. Start records the closed position and derives the open one; Update then measures both
 * distances, sets the volume and calls Open or CloseDoor only when the wanted state differs from
 * isOpening. Each of those replaces the running MovePanel sequence, which carries the panel on
 * from wherever it stands.
 */
#include "game/puzzles/door_interaction.h"

#include <limits>

namespace lk {

LK_REGISTER_BEHAVIOUR(DoorInteraction)

namespace {
constexpr float kFullVolumeWithin = 2;
constexpr float kSilentFrom = 12;
constexpr float kArrivedWithin = 0.01f;
}  // namespace

void DoorInteraction::Reflect(FieldVisitor& v) {
    v.Editor("door", door);
    v.Editor("openPositionOffset", openPositionOffset);
    v.Editor("moveSpeed", moveSpeed);
    v.Editor("player", player);
    v.Editor("enemy", enemy);
    v.Editor("distanceToOpenPlayer", distanceToOpenPlayer);
    v.Editor("distanceToOpenEnemy", distanceToOpenEnemy);
    v.State("closedPosition", closedPosition);
    v.State("openPosition", openPosition);
    v.State("isOpening", isOpening);
    v.Editor("openSound", openSound);
    v.Editor("closeSound", closeSound);
    v.Editor("volume", volume);
}

void DoorInteraction::Awake() {
    audioSource = &Object().AddComponent<AudioSource>();
    audioSource->SetPlayOnAwake(false);
}

void DoorInteraction::Start() {
    if (!door) {
        Log::Error("Door panel not assigned on " + Object().Path() + ".");
        SetEnabled(false);
        return;
    }
    // Taken from the panel's placement in the scene, so the panel must stand closed when Start
    // runs.
    closedPosition = door->LocalPosition();
    openPosition = closedPosition + openPositionOffset;
}

void DoorInteraction::Update() {
    if (!door)
        return;
    const float toPlayer = DistanceTo(player);
    const float toEnemy = DistanceTo(enemy);
    float v = volume;
    // Full up to 2, silent from 12, linear between: at distance 7 the factor is 1 - 5/10 = 0.5.
    // The silent case comes first because an absent player is infinitely far, which the linear
    // formula would turn into minus infinity.
    if (toPlayer >= kSilentFrom)
        v = 0;
    else if (toPlayer > kFullVolumeWithin)
        v = volume * (1 - (toPlayer - kFullVolumeWithin) / (kSilentFrom - kFullVolumeWithin));
    audioSource->SetVolume(v);
    const bool playerNear = toPlayer <= distanceToOpenPlayer;
    if (playerNear || toEnemy <= distanceToOpenEnemy) {
        // When both are near in the opening frame, the opening counts as the player's.
        if (!isOpening)
            Open(playerNear);
    } else if (isOpening) {
        CloseDoor();
    }
}

float DoorInteraction::DistanceTo(const Ref<SceneObject>& body) const {
    if (!body || !body->ActiveInHierarchy())
        return std::numeric_limits<float>::infinity();
    return glm::distance(Object().Position(), body->Position());
}

void DoorInteraction::Open(bool openedByPlayer) {
    isOpening = true;
    // Ends a slide still under way; two running at once would pull the panel towards opposite
    // targets.
    StopAllSequences();
    StartSequence(MovePanel(openPosition));
    PlayDoorSound(openSound);
    OnDoorOpened.Raise(Object(), openedByPlayer);
}

void DoorInteraction::CloseDoor() {
    isOpening = false;
    StopAllSequences();
    StartSequence(MovePanel(closedPosition));
    PlayDoorSound(closeSound);
}

Sequence DoorInteraction::MovePanel(Vec3 target) {
    while (door) {
        const Vec3 at = door->LocalPosition();
        const float left = glm::distance(at, target);
        if (left <= kArrivedWithin) {
            door->SetLocalPosition(target);
            co_return;
        }
        const float step = moveSpeed * GetWorld().GetTime().deltaTime;
        // A step that would reach or pass the target lands on it. Otherwise the panel covers the
        // fraction step / left of the way: at speed 2 and a 0.02 s frame the step is 0.04, so with
        // 2 left it moves 0.02 of the way. The division is sound because left exceeds
        // kArrivedWithin here.
        door->SetLocalPosition(step >= left ? target : at + (target - at) * (step / left));
        co_await NextFrame();
    }
}

// Replaces what the source was playing: a door that turns back mid-way is heard turning back. The
// volume stays the one the player's distance gave this frame.
void DoorInteraction::PlayDoorSound(const Asset<AudioClip>& clip) {
    if (!clip || !audioSource)
        return;
    audioSource->SetClip(clip);
    audioSource->Play();
}

}  // namespace lk
