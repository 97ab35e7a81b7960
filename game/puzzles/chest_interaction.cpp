/*
 * Turns a completed tap on the chest into an opening and refuses further taps while an animated
 * opening runs. Each frame Update first advances a running opening, then asks the tap tracker,
 * which uses IsChestAt to test points on the screen. OpenChest starts the clock and
 * CheckOpeningEnded stops the wait; isAnimating is the state that joins them.
 */
#include "game/puzzles/chest_interaction.h"

#include "engine/physics.h"
#include "game/items/layer_names.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(ChestInteraction)

namespace {
constexpr std::string_view kOpeningState = "OpenChestAnimation";
}

void ChestInteraction::Reflect(FieldVisitor& v) {
    v.Editor("chestAnimator", chestAnimator);
    v.Editor("chestAudioSource", chestAudioSource);
    v.Editor("mainCamera", mainCamera);
    v.Editor("maxInteractionDistance", maxInteractionDistance);
    v.Editor("interactableLayer", interactableLayer);
    v.Editor("openingTimeout", openingTimeout);
    v.State("isAnimating", isAnimating);
}

void ChestInteraction::Awake() {
    mask_ = MaskFromLayerNames(GetWorld(), interactableLayer, "ChestInteraction", "interactableLayer");
}

void ChestInteraction::Start() {
    if (chestAudioSource)
        chestAudioSource->Stop();
    if (!mainCamera)
        Log::Error("ChestInteraction on '" + Object().Path() +
                   "': no mainCamera; the chest cannot be tapped.");
}

void ChestInteraction::Update() {
    if (isAnimating)
        CheckOpeningEnded();
    // The tap is read even while the lid moves, so a press made then cannot open it afterwards.
    const bool tapped = tap_.Completed(GetWorld(), [this](Vec2 point) { return IsChestAt(point); });
    if (tapped && !isAnimating)
        OpenChest();
}

bool ChestInteraction::IsChestAt(Vec2 screenPoint) {
    if (!mainCamera)
        return false;
    const CameraRay view = mainCamera->ScreenPointToRay(screenPoint);
    RaycastHit hit;
    if (!GetWorld().GetService<Physics>().Raycast({view.origin, view.direction}, maxInteractionDistance, hit,
                                                  mask_))
        return false;
    // A collider on a child object, such as a separate lid, counts as the chest too.
    return hit.object->IsChildOf(Object());
}

void ChestInteraction::OpenChest() {
    // Without an animator only the sound plays and isAnimating stays false, so the next tap is
    // accepted at once.
    if (chestAnimator) {
        chestAnimator->SetBool("isOpen", true);
        chestAnimator->SetTrigger("Open");
        isAnimating = true;
        openingSeconds_ = 0;
    }
    if (chestAudioSource && !chestAudioSource->IsPlaying())
        chestAudioSource->Play();
}

void ChestInteraction::CheckOpeningEnded() {
    openingSeconds_ += GetWorld().GetTime().deltaTime;
    bool ended = openingSeconds_ >= openingTimeout;
    if (Animator* animator = chestAnimator.Get()) {
        const AnimatorStateInfo state = animator->GetCurrentStateInfo(0);
        // The name is tested as well because another state may also have played past its end,
        // which says nothing about the opening.
        ended = ended || (state.IsName(kOpeningState) && state.normalizedTime >= 1);
    } else {
        ended = true;  // the controller went away: nothing left to wait for
    }
    if (!ended)
        return;
    // Lowered again so that the next opening raises it from false.
    if (chestAnimator)
        chestAnimator->SetBool("isOpen", false);
    isAnimating = false;
}

}  // namespace lk
