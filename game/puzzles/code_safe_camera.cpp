// The camera's glides to the dial and back, and what the safe takes from the player and gives back.
#include "game/items/inventory_system.h"
#include "game/items/item_in_hand.h"
#include "game/player/footstep_sound.h"
#include "game/player/player_movement.h"
#include "game/puzzles/code_safe.h"

namespace lk {

namespace {
constexpr float kSettleSeconds = 0.1f;  // before the glide back, and after it
}

void SafeInteraction::MoveCamera(Vec3 targetPosition, Quat targetRotation, float targetFov) {
    if (footstepSound)
        footstepSound->PauseFootsteps();
    if (isTransitioning)
        return;
    isTransitioning = true;
    glidingIn_ = true;
    if (playerMovementScript)
        playerMovementScript->SetEnabled(false);
    for (const Ref<SceneObject>& element : uiElements)
        if (element)
            element->SetActive(false);
    glide_ = StartSequence(GlideToDial({targetPosition, targetRotation, targetFov}));
}

Sequence SafeInteraction::GlideToDial(CameraPose target) {
    const CameraPose from = CurrentCameraPose();
    for (float elapsed = 0; elapsed < cameraMoveSpeed;) {
        BlendCamera(from, target, elapsed / cameraMoveSpeed);
        elapsed += float(GetWorld().GetTime().deltaTime);
        co_await NextFrame();
    }
    BlendCamera(from, target, 1);
    glidingIn_ = false;
    SetExitButtonActive(true);
    if (itemInHand)
        itemInHand->SetInteractionActive(true);
    isInteracting = true;
    isTransitioning = false;
}

SafeInteraction::CameraPose SafeInteraction::CurrentCameraPose() const {
    if (!mainCamera)
        return {savedCameraPosition, savedCameraRotation, savedFieldOfView};
    return {mainCamera->Object().Position(), mainCamera->Object().Rotation(), mainCamera->fieldOfView};
}

// A straight-line blend of position and field of view and a normalised blend of rotation; t is
// limited to 0..1, and 1 lands exactly on `to`.
void SafeInteraction::BlendCamera(const CameraPose& from, const CameraPose& to, float t) {
    if (!mainCamera)
        return;
    t = std::clamp(t, 0.0f, 1.0f);
    if (t >= 1) {
        mainCamera->Object().SetPositionAndRotation(to.position, to.rotation);
        mainCamera->fieldOfView = to.fieldOfView;
        return;
    }
    mainCamera->Object().SetPositionAndRotation(glm::mix(from.position, to.position, t),
                                                glm::normalize(glm::lerp(from.rotation, to.rotation, t)));
    mainCamera->fieldOfView = glm::mix(from.fieldOfView, to.fieldOfView, t);
}

void SafeInteraction::ReturnCameraToSavedPosition() {
    if (isTransitioning)
        return;
    glide_ = StartSequence(ReturnCameraRoutine());
}

Sequence SafeInteraction::ReturnCameraRoutine() {
    isTransitioning = true;
    const CameraPose from = CurrentCameraPose();
    const CameraPose saved{savedCameraPosition, savedCameraRotation, savedFieldOfView};
    co_await WaitSeconds(kSettleSeconds);
    for (float elapsed = 0; elapsed < cameraMoveSpeed;) {
        BlendCamera(from, saved, elapsed / cameraMoveSpeed);
        elapsed += float(GetWorld().GetTime().deltaTime);
        co_await NextFrame();
    }
    BlendCamera(from, saved, 1);
    SetExitButtonActive(false);
    isInteracting = false;
    GiveThePlayerBack();
    co_await WaitSeconds(kSettleSeconds);
    if (joystick)
        joystick->ResetToCentre();
    isInteracting = false;
    isTransitioning = false;
    if (footstepSound)
        footstepSound->ResumeFootsteps();
}

void SafeInteraction::GiveThePlayerBack() {
    // Switched off meanwhile (a knockout): the camera comes back, but the player's movement, hand
    // and interface belong to whoever switched the safe off until it hands them back.
    if (!Enabled()) {
        if (InventorySystem::Instance)
            InventorySystem::Instance->UpdateInventoryUI();
        return;
    }
    for (const Ref<SceneObject>& element : uiElements)
        if (element)
            element->SetActive(true);
    if (playerMovementScript) {
        playerMovementScript->SetEnabled(true);
        playerMovementScript->ResetActiveTouch();
        playerMovementScript->SetCameraRotation(playerMovementScript->rotation);
    }
    if (itemInHand)
        itemInHand->SetInteractionActive(false);
    if (InventorySystem::Instance)
        InventorySystem::Instance->UpdateInventoryUI();
}

// A knockout caught the camera on its way to the dial: it goes back to where the tap found it, at
// once, so the safe never believes itself at the dial once the player wakes up.
void SafeInteraction::AbortGlideToDial() {
    StopSequence(glide_);
    glidingIn_ = false;
    BlendCamera({}, {savedCameraPosition, savedCameraRotation, savedFieldOfView}, 1);
    SetExitButtonActive(false);
    isInteracting = false;
    isTransitioning = false;
    if (footstepSound)
        footstepSound->ResumeFootsteps();
}

}  // namespace lk
