// The body's height: squatting in squat zones, standing up after them, and the stand zones that
// force the standing height. Zone callbacks arrive in the fixed step, switched on or not.
#include <algorithm>
#include <cmath>

#include "game/common/tags.h"
#include "game/player/player_movement.h"
#include "game/player/squat_zone.h"

namespace lk {

namespace {

constexpr float kHeightTolerance = 0.01f;
constexpr float kStandZoneHeight = 2.4f;

float MoveTowards(float current, float target, float maxStep) {
    if (std::abs(target - current) <= maxStep)
        return target;
    return current + std::copysign(maxStep, target - current);
}

}  // namespace

void PlayerMovement::EaseHeight(CharacterController& body, float dt) {
    float cameraTarget = defaultCameraY;
    if (inSquatZone) {
        if (!squatSoundPlayed) {
            PlayOnce(squatSound);
            squatSoundPlayed = true;
        }
        if (std::abs(body.height - currentSquatHeight) > kHeightTolerance)
            body.height = MoveTowards(body.height, currentSquatHeight, heightChangeSpeed * dt);
        cameraTarget = defaultCameraY + targetCameraYOffset;
    } else {
        if (shouldStandUp && body.height != originalHeight) {
            body.height =
                MoveTowards(body.height, originalHeight, heightChangeSpeed / standUpSpeedMultiplier * dt);
            if (std::abs(body.height - originalHeight) <= kHeightTolerance) {
                body.height = originalHeight;
                shouldStandUp = false;
            }
        }
        squatSoundPlayed = false;
    }
    if (SceneObject* camera = cameraTransform.Get()) {
        Vec3 local = camera->LocalPosition();
        local.y += (cameraTarget - local.y) * std::clamp(cameraLerpSpeed * dt, 0.0f, 1.0f);
        camera->SetLocalPosition(local);
    }
}

void PlayerMovement::OnTriggerEnter(Collider& other) {
    const SceneObject& zone = other.Object();
    if (zone.CompareTag(tags::kSquatZone))
        EnterSquatZone(zone);
    if (zone.CompareTag(tags::kNormalStandZone) && player)
        player->height = kStandZoneHeight;
}

void PlayerMovement::OnTriggerStay(Collider& other) {
    // ForceStandUp or ResetToBaseState inside a zone: squat again with the zone's last values.
    if (!other.Object().CompareTag(tags::kSquatZone) || inSquatZone)
        return;
    inSquatZone = true;
    Log::Info("Entered Squat Zone (recovered)");
}

void PlayerMovement::OnTriggerExit(Collider& other) {
    const SceneObject& zone = other.Object();
    if (zone.CompareTag(tags::kSquatZone))
        ExitSquatZone();
    if (zone.CompareTag(tags::kNormalStandZone))
        shouldStandUp = true;
}

void PlayerMovement::EnterSquatZone(const SceneObject& zone) {
    inSquatZone = true;
    // A zone without its behaviour still works: half the standing height, no camera offset.
    const SquatZone* values = zone.GetComponent<SquatZone>();
    currentSquatHeight = values ? values->squatHeight : originalHeight / 2;
    targetCameraYOffset = values ? values->cameraYOffset : 0;
    squatSoundPlayed = false;
    Log::Info(
        Format("Entered SquatZone: height={0}, camOffset={1}", currentSquatHeight, targetCameraYOffset));
}

void PlayerMovement::ExitSquatZone() {
    inSquatZone = false;
    shouldStandUp = true;
    PlayOnce(standSound);
    targetCameraYOffset = 0;
    Log::Info("Exited SquatZone: restoring height and camera");
    StopAllSequences();
    StartSequence(RestoreHeight(originalHeight));
}

// Runs beside the grounded stand-up of the walking step, so on the ground the height can grow by
// two steps in a frame.
Sequence PlayerMovement::RestoreHeight(float targetHeight) {
    while (CharacterController* body = player.Get()) {
        if (std::abs(body->height - targetHeight) <= kHeightTolerance) {
            body->height = targetHeight;
            co_return;
        }
        const float dt = GetWorld().GetTime().deltaTime;
        body->height =
            MoveTowards(body->height, targetHeight, heightChangeSpeed / standUpSpeedMultiplier * dt);
        co_await NextFrame();
    }
}

void PlayerMovement::PlayOnce(const Asset<AudioClip>& clip) {
    if (audioSource)
        audioSource->PlayOneShot(clip);
}

}  // namespace lk
