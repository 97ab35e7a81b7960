/*
 * Hides the player in a wardrobe or barrel on a tap and lets him out by a button. A press and a
 * release on the same place start the entering sequence, the exit button the leaving one; both
 * fade the screen out, move the body while it is covered, and fade back. isInside and
 * isTransitioning belong to this place, while isPlayerInLocker is shared by the class and read by
 * the enemy's sight test. ResetLockerState cuts any of this short and hands the controls back.
 */
#include "game/enemy/locker_interaction.h"

#include <algorithm>

#include "engine/render.h"
#include "game/common/exception_ui.h"
#include "game/flow/pause_manager.h"
#include "game/items/inventory_system.h"
#include "game/items/item_in_hand.h"
#include "game/items/layer_names.h"
#include "game/items/pickup_item.h"
#include "game/player/footstep_sound.h"
#include "game/player/player_movement.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(LockerInteraction)

namespace {
constexpr float kSettleSeconds = 0.1f;  // before the first fade and after the last, real time
constexpr size_t kForbiddenHitCapacity = 16;
constexpr float kBarrelScale = 0.5f;
}  // namespace

void LockerInteraction::Reflect(FieldVisitor& v) {
    v.Editor("player", player);
    v.Editor("insidePoint", insidePoint);
    v.Editor("outsidePoint", outsidePoint);
    v.Editor("fadeGroup", fadeGroup);
    v.Editor("fadeDuration", fadeDuration);
    v.Editor("enterSound", enterSound);
    v.Editor("exitSound", exitSound);
    v.Editor("exitButtonClickSound", exitButtonClickSound);
    v.Editor("exitButton", exitButton);
    v.Editor("uiElementsToHide", uiElementsToHide);
    v.Editor("playerControlScript", playerControlScript);
    v.Editor("entryRotationAngle", entryRotationAngle);
    v.Editor("interactionDistance", interactionDistance);
    v.Editor("isBarrel", isBarrel);
    v.State("isInside", isInside);
    v.State("isTransitioning", isTransitioning);
    v.State("audioSource", audioSource);
    v.State("lastInteractionTime", lastInteractionTime);
    v.State("interactionCooldown", interactionCooldown);
    v.State("characterController", characterController);
    v.State("originalScale", originalScale);
    v.State("insideRotationY", insideRotationY);
    v.State("originalFOV", originalFOV);
    v.Editor("itemInHand", itemInHand);
    v.Editor("exceptionUIObjects", exceptionUIObjects);
    v.Editor("forbiddenLayers", forbiddenLayers);
    v.Editor("interactionLayers", interactionLayers);
    v.State("isPlayerInLocker", isPlayerInLocker);
    v.State("footstepSound", footstepSound);
    v.Editor("joystick", joystick);
}

void LockerInteraction::Awake() {
    // One game's hiding does not reach the next: a knockout or a menu left while hidden.
    isPlayerInLocker = false;
    // The layer names are turned into masks once here, and the ray tests on each tap use only the
    // masks.
    interactionMask_ =
        MaskFromLayerNames(GetWorld(), interactionLayers, "LockerInteraction", "interactionLayers");
    forbiddenMask_ = MaskFromLayerNames(GetWorld(), forbiddenLayers, "LockerInteraction", "forbiddenLayers");
    forbiddenHits_.resize(kForbiddenHitCapacity);
    interfaceHits_.reserve(16);
    if (player) {
        audioSource = player->GetComponent<AudioSource>();
        characterController = player->GetComponent<CharacterController>();
        // Taken before any hiding, so it is the full size that a barrel's shrinking starts from
        // and that leaving restores.
        originalScale = player->LocalScale();
    } else {
        Log::Error(Format("LockerInteraction on '{0}': player is not assigned.", Object().Name()));
    }
    if (exitButton) {
        exitButton->Object().SetActive(false);
        exitButton->onClick.Subscribe(this, &LockerInteraction::ExitContainer);
    }
    footstepSound = GetWorld().FindObjectOfType<FootstepSound>();
}

void LockerInteraction::Start() {
    // The main camera is known only once it is enabled, after every creation step.
    if (const Camera* camera = Camera::Main(GetWorld()))
        originalFOV = camera->fieldOfView;
}

void LockerInteraction::OnDisable() {
    // A finger still down when the place is switched off must not complete a tap once it is on
    // again.
    initialHitObjects.Clear();
}

// --- taps ----------------------------------------------------------------------------------------

void LockerInteraction::Update() {
    if (PauseManager::IsPaused()) {
        initialHitObjects.Clear();  // a press from before the pause never completes a tap after it
        return;
    }
    const Camera* camera = Camera::Main(GetWorld());
    if (!camera)
        return;
    ForEachTapEnd(
        GetWorld().GetInput(), *camera, [this](const Touch& t, const Ray& r) { HandlePress(t, r); },
        [this](const Touch& t, const Ray& r) { HandleRelease(t, r); });
}

// Once a hide or an exit is under way, the frame's later touches are passed over.
void LockerInteraction::HandlePress(const Touch& touch, const Ray& ray) {
    if (isTransitioning)
        return;
    // Null goes in first, so a press refused below overwrites whatever this fingerId held before,
    // and its release then ends without effect.
    initialHitObjects.Set(touch.fingerId, nullptr);
    if (IsPointerOverExceptionObject(touch.position) || HoldsDynamite())
        return;
    initialHitObjects.Set(touch.fingerId, HitHidingPlace(ray));
}

void LockerInteraction::HandleRelease(const Touch& touch, const Ray& ray) {
    if (isTransitioning || !initialHitObjects.Has(touch.fingerId))
        return;
    // The entry is taken out before the checks, so a refused release uses the press up as well.
    SceneObject* pressed = initialHitObjects.Find(touch.fingerId);
    initialHitObjects.Remove(touch.fingerId);
    if (!pressed || IsPointerOverExceptionObject(touch.position) || HoldsDynamite())
        return;
    // Already hidden here or in another place: one hiding at a time.
    if (HitHidingPlace(ray) != pressed || isInside || isPlayerInLocker || !CooldownPassed())
        return;
    // Stamped on entering as well as on leaving, so the exit button too must wait out
    // interactionCooldown after the tap that hid the player.
    lastInteractionTime = Now();
    EnterContainer();
}

// Returns this place's own object and not the part that was struck, so a press on one door and a
// release on the other compare equal. Null means the ray met nothing of this place within
// interactionDistance, met something else first, or was blocked.
SceneObject* LockerInteraction::HitHidingPlace(const Ray& ray) {
    Physics& physics = GetWorld().GetService<Physics>();
    RaycastHit hit;
    if (!physics.Raycast(ray, interactionDistance, hit, interactionMask_) || !hit.object->IsChildOf(Object()))
        return nullptr;
    // Only what stands between the camera and the place blocks it: a wall behind it does not, and
    // neither does the place's own collider when it lies on a forbidden layer too.
    const int count = physics.RaycastAll(ray, hit.distance, forbiddenHits_, forbiddenMask_);
    for (int i = 0; i < count; ++i)
        if (!forbiddenHits_[size_t(i)].object->IsChildOf(Object()))
            return nullptr;
    return &Object();
}

bool LockerInteraction::IsPointerOverExceptionObject(Vec2 pointerPosition) {
    return IsOverExceptionObject(GetWorld(), pointerPosition, exceptionUIObjects, interfaceHits_);
}

bool LockerInteraction::HoldsDynamite() const {
    return itemInHand && itemInHand->HoldsDynamite();
}

float LockerInteraction::Now() const {
    return float(GetWorld().GetTime().time);
}

bool LockerInteraction::CooldownPassed() const {
    return Now() - lastInteractionTime >= interactionCooldown;
}

// --- entering and leaving ------------------------------------------------------------------------

void LockerInteraction::EnterContainer() {
    StartTransition(EnteringSequence());
}

void LockerInteraction::ExitContainer() {
    // The click arrives by subscription and not through Update, so the switched-off and busy cases
    // have to be turned away here.
    if (!Enabled() || isTransitioning || !isInside || !CooldownPassed())
        return;
    lastInteractionTime = Now();
    PlayOnce(exitButtonClickSound);
    StartTransition(LeavingSequence());
}

void LockerInteraction::StartTransition(Sequence sequence) {
    StopTransition();
    currentTransition_ = StartSequence(std::move(sequence));
}

// The fade runs as a sequence of its own beside the transition that waits for it, so both are
// stopped; a fade left running would go on writing the alpha.
void LockerInteraction::StopTransition() {
    StopSequence(currentTransition_);
    StopSequence(fade_);
    currentTransition_ = {};
    fade_ = {};
}

Sequence LockerInteraction::EnteringSequence() {
    // Set before the first wait: from here on other places refuse a tap, and CanSeePlayer fails
    // unless the enemy is already chasing.
    isInside = isTransitioning = isPlayerInLocker = true;
    co_await WaitRealSeconds(kSettleSeconds);
    fade_ = StartSequence(FadeScreen(true));
    co_await WaitForSequence(fade_);
    // Done between the two fades, with the alpha at 1, so the jump in position and the change of
    // size are not seen.
    PutPlayerInside();
    fade_ = StartSequence(FadeScreen(false));
    co_await WaitForSequence(fade_);
    co_await WaitRealSeconds(kSettleSeconds);
    SetInterfaceShown(false);
    ResetJoystick();
    // Switched off meanwhile (a knockout): no way out is offered in its blackout.
    if (Enabled())
        SetExitButtonShown(true);
    // The handles are dropped as the sequence ends, so a later StopTransition has nothing old to
    // stop.
    currentTransition_ = fade_ = {};
    isTransitioning = false;
}

Sequence LockerInteraction::LeavingSequence() {
    isTransitioning = true;
    SetExitButtonShown(false);
    co_await WaitRealSeconds(kSettleSeconds);
    fade_ = StartSequence(FadeScreen(true));
    co_await WaitForSequence(fade_);
    PutPlayerOutside();
    fade_ = StartSequence(FadeScreen(false));
    co_await WaitForSequence(fade_);
    co_await WaitRealSeconds(kSettleSeconds);
    // Switched off meanwhile (a knockout): the recovery's ResetLockerState gives the controls back.
    if (Enabled())
        GiveControlsBack();
    // Held until now, so the player counts as hidden through both fades, even after the body has
    // been put outside.
    isInside = isPlayerInLocker = false;
    currentTransition_ = fade_ = {};
    isTransitioning = false;
    if (InventorySystem::Instance)
        InventorySystem::Instance->UpdateInventoryUI();
}

Sequence LockerInteraction::FadeScreen(bool fadeIn) {
    // Without a group the fade ends at once and the transition goes on with only its settling
    // waits.
    CanvasGroup* group = fadeGroup.Get();
    if (!group)
        co_return;
    const float target = fadeIn ? 1.0f : 0.0f;
    // Real time: the fades finish while the game's time stands still.
    for (float elapsed = 0; elapsed < fadeDuration; elapsed += GetWorld().GetTime().unscaledDeltaTime) {
        // Each frame closes a growing share of the gap that is left, not of the whole way. Halfway
        // through fadeDuration an alpha of 0.4 on its way to 1 becomes 0.4 + 0.6 * 0.5 = 0.7.
        group->alpha += (target - group->alpha) * std::clamp(elapsed / fadeDuration, 0.0f, 1.0f);
        co_await NextFrame();
    }
    // Lands exactly on the target whatever the frame times were; with a fadeDuration of 0 the loop
    // is skipped and this is the whole fade.
    group->alpha = target;
}

void LockerInteraction::PutPlayerInside() {
    // First, so the CharacterController is already off when the body is moved into the place.
    TakeControls();
    if (SceneObject* body = player.Get(); body && insidePoint) {
        body->SetPosition(insidePoint->Position());
        body->SetEulerAngles({0, entryRotationAngle, 0});
        // Kept for leaving: the player comes out facing this way, however he looked around inside.
        insideRotationY = body->EulerAngles().y;
        // Scaled from originalScale and not from the present size, so repeated hiding cannot
        // shrink him further: a scale of 1 gives 0.5 each time.
        if (isBarrel)
            body->SetLocalScale(originalScale * kBarrelScale);
        // The view faces the way the body does: out through the doors.
        if (playerControlScript)
            playerControlScript->SetRotation(Vec2(0));
    } else if (!insidePoint) {
        Log::Error("Inside point is null");
    }
    PlayOnce(enterSound);
}

void LockerInteraction::PutPlayerOutside() {
    SceneObject* body = player.Get();
    if (body && outsidePoint) {
        body->SetPosition(outsidePoint->Position());
        body->SetEulerAngles({0, insideRotationY, 0});
    } else if (!outsidePoint) {
        Log::Error("Outside point is null");
    }
    // Full size even without an outside point: a half-size player would stay half-size for good.
    if (body && isBarrel)
        body->SetLocalScale(originalScale);
    PlayOnce(exitSound);
}

void LockerInteraction::TakeControls() {
    // Tells ResetLockerState that there is something to undo; a reset before the first fade is
    // over finds it false and leaves the controls alone.
    controlsTaken_ = true;
    if (characterController)
        characterController->SetEnabled(false);
    if (footstepSound)
        footstepSound->PauseFootsteps();
    if (ItemInHand* hand = itemInHand.Get()) {
        // Locked, not only hidden: the crosshair stays away and a held nail gun cannot fire.
        hand->SetInteractionActive(true);
        hand->DisableCrosshair();
        hand->DisableDropButton();
        hand->DisableThrowButton();
        // Remembered so that GiveControlsBack can tell whether the hand still holds the same item.
        hiddenItem_ = hand->currentItem;
        if (hiddenItem_)
            hiddenItem_->Object().SetActive(false);
    }
}

void LockerInteraction::GiveControlsBack() {
    controlsTaken_ = false;
    if (Camera* camera = Camera::Main(GetWorld()))
        camera->fieldOfView = originalFOV;
    // Repeated here because ResetLockerState comes this way without PutPlayerOutside, and the
    // player would otherwise stay small.
    if (SceneObject* body = player.Get(); body && isBarrel)
        body->SetLocalScale(originalScale);
    if (characterController)
        characterController->SetEnabled(true);
    SetInterfaceShown(true);
    if (ItemInHand* hand = itemInHand.Get()) {
        // The lock taken in TakeControls is lifted before the crosshair and the buttons are
        // enabled again.
        hand->SetInteractionActive(false);
        hand->EnableCrosshair();
        hand->EnableDropButton();
        hand->EnableThrowButton();
        hand->UpdateDropButton();
        if (hiddenItem_ && hand->currentItem == hiddenItem_)
            ShowHeldItem(*hand, *hiddenItem_);
    }
    hiddenItem_.Reset();
    ResetJoystick();
    if (footstepSound)
        footstepSound->ResumeFootsteps();
    if (playerControlScript)
        playerControlScript->SetEnabled(true);
}

// Back in the hand where it was left, not where it was hidden: easing over from inside the
// wardrobe it would sweep through the body.
void LockerInteraction::ShowHeldItem(ItemInHand& hand, PickupItem& item) {
    if (hand.playerCamera) {
        // The offset is in the camera's frame, so it is turned by the camera's rotation before
        // being added. The item is placed while still inactive and shown only afterwards.
        const SceneObject& camera = hand.playerCamera->Object();
        item.Object().SetPosition(camera.Position() + camera.Rotation() * hand.GetCurrentOffset());
    }
    item.Object().SetActive(true);
}

void LockerInteraction::ResetLockerState() {
    // Read before the flags are cleared below. A place that was not in use leaves the exit button
    // and the fade as they are.
    const bool wasBusy = isInside || isTransitioning;
    StopTransition();
    // Asks controlsTaken_ and not wasBusy: a leave that finished while this was switched off has
    // cleared isInside but still holds the controls.
    if (controlsTaken_)
        GiveControlsBack();
    if (wasBusy) {
        SetExitButtonShown(false);
        if (fadeGroup)
            fadeGroup->alpha = 0;
    }
    // Clears the shared flag too, even when this place was idle. The body is not moved here, so
    // its position is left to the caller.
    isInside = isTransitioning = isPlayerInLocker = false;
}

void LockerInteraction::SetInterfaceShown(bool shown) {
    for (const Ref<SceneObject>& element : uiElementsToHide)
        if (element)
            element->SetActive(shown);
}

void LockerInteraction::SetExitButtonShown(bool shown) {
    if (exitButton)
        exitButton->Object().SetActive(shown);
}

void LockerInteraction::PlayOnce(const Asset<AudioClip>& clip) {
    if (audioSource && clip)
        audioSource->PlayOneShot(clip);
}

void LockerInteraction::ResetJoystick() {
    if (joystick)
        joystick->ResetToCentre();
}

void LockerInteraction::ReflectClassWide(FieldVisitor& v) {
    v.State("isPlayerInLocker", isPlayerInLocker);
}

}  // namespace lk
