/*
 * Turns a tap on a ladder or window into an animated climb and gives the body back afterwards.
 * Update records what each finger pressed, and a lift on the same object leads through
 * HandleRelease to StartClimbing, which asks CanClimb before it changes anything. From then on the
 * animator moves the body, and isClimbing refuses a second climb. The climb ends through
 * EndClimbing, called either from outside or by the ClimbTimeout sequence; it restores everything
 * in ResetState and then starts the tap lock.
 */
#include "game/player/ladder_interaction.h"

#include <algorithm>

#include "engine/render.h"
#include "game/common/exception_ui.h"
#include "game/common/tags.h"
#include "game/flow/pause_manager.h"
#include "game/items/inventory_system.h"
#include "game/items/item_in_hand.h"
#include "game/items/layer_names.h"
#include "game/items/pickup_item.h"
#include "game/player/footstep_sound.h"
#include "game/player/player_movement.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(LadderInteraction)

namespace {
constexpr size_t kHitCapacity = 32;
constexpr float kTapLockSeconds = 2.5f;
// The longest climb the house's clips take (3 s) with room to spare: a climb whose state never
// reports its end still gives the body back.
constexpr float kClimbTimeoutSeconds = 6;
constexpr float kChest = 1;  // the way up or down is tested this high above the feet
const Vec2 kEndRotation{10, 0};
}  // namespace

void LadderInteraction::Reflect(FieldVisitor& v) {
    v.Editor("interactionDistance", interactionDistance);
    v.Editor("animator", animator);
    v.Editor("climbUpSound", climbUpSound);
    v.Editor("climbDownSound", climbDownSound);
    v.Editor("uiElementsToHide", uiElementsToHide);
    v.State("characterController", characterController);
    v.State("playerMovement", playerMovement);
    v.State("savedRotation", savedRotation);
    v.State("endRotation", endRotation);
    v.State("isClimbing", isClimbing);
    v.State("isCooldown", isCooldown);
    v.Editor("ignoreLayer", ignoreLayer);
    v.Editor("itemInHand", itemInHand);
    v.State("footstepSound", footstepSound);
    v.Editor("exceptionUIObjects", exceptionUIObjects);
    v.Editor("joystick", joystick);
}

void LadderInteraction::Awake() {
    // A menu left in the middle of a climb does not start the next game climbing.
    isClimbing = false;
    characterController = GetComponent<CharacterController>();
    playerMovement = GetComponent<PlayerMovement>();
    footstepSound = GetWorld().FindObjectOfType<FootstepSound>();
    // The same mask serves the tap rays and the path test in CanClimb, so an ignored layer neither
    // takes a tap nor blocks a climb.
    rayMask_ = kAllLayers & ~MaskFromLayerNames(GetWorld(), ignoreLayer, "LadderInteraction", "ignoreLayer");
    // Sized rather than reserved, because ClimbableUnder reads the first entries straight from
    // this storage.
    hits_.resize(kHitCapacity);
    interfaceHits_.reserve(16);
}

void LadderInteraction::OnDisable() {
    // A press made before the switch-off must not pair with a lift seen after the component is
    // switched on again.
    initialHitObjects.Clear();
}

// --- taps ----------------------------------------------------------------------------------------

void LadderInteraction::Update() {
    if (PauseManager::IsPaused()) {
        initialHitObjects.Clear();  // a press from before the pause never completes a tap after it
        return;
    }
    const Camera* camera = Camera::Main(GetWorld());
    // Touches are not read at all during the tap lock, so a press that begins in it is never
    // recorded and its lift does nothing.
    if (!camera || isCooldown)
        return;
    ForEachTapEnd(
        GetWorld().GetInput(), *camera, [this](const Touch& t, const Ray& r) { HandlePress(t, r); },
        [this](const Touch& t, const Ray& r) { HandleRelease(t, r); });
}

void LadderInteraction::HandlePress(const Touch& touch, const Ray& ray) {
    // Null marks a press that cannot complete a tap. It also replaces what the same finger may
    // have left behind, such as a press made during a climb whose lift fell in the tap lock.
    initialHitObjects.Set(touch.fingerId, nullptr);
    if (IsPointerOverExceptionObject(touch.position) || HoldsDynamite())
        return;
    SceneObject* hit = ClimbableUnder(ray);
    if (hit && !hit->CompareTag(tags::kPlayer))
        initialHitObjects.Set(touch.fingerId, hit);
}

void LadderInteraction::HandleRelease(const Touch& touch, const Ray& ray) {
    if (!initialHitObjects.Has(touch.fingerId))
        return;
    SceneObject* pressed = initialHitObjects.Find(touch.fingerId);
    // Removed at every lift: a press kept over the interface could complete a much later tap.
    initialHitObjects.Remove(touch.fingerId);
    // Tested at the press and again here, since the finger may have slid onto the interface or the
    // hand may have changed in between.
    if (!pressed || IsPointerOverExceptionObject(touch.position) || HoldsDynamite())
        return;
    // The lift must find the very object that was pressed. Presses are still recorded during a
    // climb, so isClimbing is tested here too.
    if (ClimbableUnder(ray) != pressed || isClimbing)
        return;
    // The press recorded whatever solid object was nearest, apart from the player; one with
    // neither tag ends here without effect.
    if (pressed->CompareTag(tags::kLadder))
        StartClimbing(true, pressed);
    else if (pressed->CompareTag(tags::kWindow))
        StartClimbing(false, pressed);
}

SceneObject* LadderInteraction::ClimbableUnder(const Ray& ray) {
    const int count = GetWorld().GetService<Physics>().RaycastAll(ray, interactionDistance, hits_, rayMask_);
    return FindClosestHit(std::span(hits_.data(), size_t(count))).object;
}

// Does not rely on the order of the hits. With a trigger at 0.5, a wall at 1.2 and a ladder at
// 1.8, the trigger is skipped and the wall wins, so the ladder behind it cannot be tapped. At
// equal distances the earlier hit stays.
RaycastHit LadderInteraction::FindClosestHit(std::span<const RaycastHit> hits) {
    RaycastHit closest;
    for (const RaycastHit& hit : hits)
        if (hit.collider && !hit.collider->isTrigger &&
            (!closest.collider || hit.distance < closest.distance))
            closest = hit;
    return closest;
}

bool LadderInteraction::IsPointerOverExceptionObject(Vec2 pointerPosition) {
    return IsOverExceptionObject(GetWorld(), pointerPosition, exceptionUIObjects, interfaceHits_);
}

bool LadderInteraction::IsPointerOverExceptionObject() {
    const Input& input = GetWorld().GetInput();
    return input.TouchCount() > 0 && IsPointerOverExceptionObject(input.GetTouch(0).position);
}

bool LadderInteraction::HoldsDynamite() const {
    return itemInHand && itemInHand->HoldsDynamite();
}

// --- the climb -----------------------------------------------------------------------------------

bool LadderInteraction::StartClimbing(bool isClimbingUp, SceneObject* climbed) {
    // Both refusals come before the first change, so a false result leaves the body, the interface
    // and the sounds as they were.
    if (isClimbing || !CanClimb(isClimbingUp, climbed))
        return false;
    if (footstepSound)
        footstepSound->PauseFootsteps();
    isClimbing = true;
    // The collider and the movement are put aside before the body is placed and animated, so that
    // neither works against the climb.
    if (characterController)
        characterController->SetEnabled(false);
    if (playerMovement) {
        savedRotation = playerMovement->GetRotation();
        playerMovement->SetEnabled(false);
    }
    // Must follow the saving of the rotation, because it can set the look rotation to zero.
    PutAtClimbStart(climbed);
    animator->SetEnabled(true);
    animator->applyRootMotion = true;  // the climb's keys carry the body
    SetInterfaceShown(false);
    if (itemInHand)
        itemInHand->SetInteractionActive(true);
    animator->SetTrigger(isClimbingUp ? "ClimbUp" : "ClimbDown");
    if (AudioSource* sound = (isClimbingUp ? climbUpSound : climbDownSound).Get())
        sound->Play();
    // ResetState can be called on its own and does not stop the countdown; one left from an
    // earlier climb would cut this one short.
    StopSequence(timeout_);
    timeout_ = StartSequence(ClimbTimeout());
    return true;
}

// Refused rather than started when it could never end, or when it would pass through something
// solid (a hatch still nailed shut).
bool LadderInteraction::CanClimb(bool isClimbingUp, SceneObject* climbed) {
    const char* state = isClimbingUp ? "ClimbUp" : "ClimbDown";
    // Also the null test that lets StartClimbing use the animator without checking it. The state
    // and the trigger that starts it share one name.
    if (!animator || !animator->HasState(state)) {
        Log::Warning(
            Format("LadderInteraction: the body's animator has no state '{0}'; the climb is refused", state));
        return false;
    }
    SceneObject* start = climbed ? climbed->FindChild("ClimbStart") : nullptr;
    SceneObject* end = climbed ? climbed->FindChild("ClimbEnd") : nullptr;
    // Without both markers there is no path to test, and the climb is allowed.
    if (!start || !end)
        return true;
    // The body goes straight up or down over the lower end of the climb.
    const Vec3 low = start->Position().y < end->Position().y ? start->Position() : end->Position();
    // The line runs upwards for both directions. With markers at (2, 0, 5) and (2.5, 3, 6) it goes
    // from (2, 1, 5) to (2, 4, 5), keeping the x and z of the lower one. A hit means the way is
    // blocked, hence the negation.
    const float top = std::max(start->Position().y, end->Position().y);
    RaycastHit hit;
    return !GetWorld().GetService<Physics>().Linecast(low + Vec3(0, kChest, 0),
                                                      Vec3(low.x, top + kChest, low.z), hit, rayMask_,
                                                      QueryTriggerInteraction::Ignore);
}

// Without a "ClimbStart" child the climb begins where the body stands, with its look unchanged.
void LadderInteraction::PutAtClimbStart(SceneObject* climbed) {
    SceneObject* start = climbed ? climbed->FindChild("ClimbStart") : nullptr;
    if (!start)
        return;
    Object().SetPositionAndRotation(start->Position(), start->Rotation());
    if (playerMovement)
        playerMovement->SetRotation(Vec2(0));  // facing the way the climb goes
}

void LadderInteraction::EndClimbing() {
    // The timeout and the climb's state can both report the end. Whichever comes second stops
    // here, so it cannot reset the look again or restart the tap lock.
    if (!isClimbing)
        return;
    StopSequence(timeout_);
    ResetState();
    // An older lock still waiting would clear isCooldown too early: one begun at 0 s would end at
    // 2.5 s, although a second begun at 1 s has to last until 3.5 s.
    StopSequence(tapLock_);
    tapLock_ = StartSequence(TapLock());
    if (joystick)
        joystick->ResetToCentre();
}

// Undoes what StartClimbing put aside, but leaves the timeout and the tap lock alone; EndClimbing
// takes care of those.
void LadderInteraction::ResetState() {
    isClimbing = false;
    if (characterController)
        characterController->SetEnabled(true);
    if (playerMovement)
        playerMovement->SetEnabled(true);
    // The body's own controller plays only while the player has no control of the body.
    if (animator) {
        animator->applyRootMotion = false;
        animator->SetEnabled(false);
    }
    endRotation = kEndRotation;
    if (playerMovement)
        playerMovement->SetRotation(endRotation);
    SetInterfaceShown(true);
    if (playerMovement)
        playerMovement->activeTouchId = -1;
    if (itemInHand)
        itemInHand->SetInteractionActive(false);
    // Comes after SetInterfaceShown, which has just switched on each listed element whatever its
    // state before the climb, so the inventory's own update has the last word.
    if (InventorySystem::Instance)
        InventorySystem::Instance->UpdateInventoryUI();
    if (footstepSound)
        footstepSound->ResumeFootsteps();
}

Sequence LadderInteraction::TapLock() {
    isCooldown = true;
    co_await WaitSeconds(kTapLockSeconds);
    isCooldown = false;
}

Sequence LadderInteraction::ClimbTimeout() {
    co_await WaitSeconds(kClimbTimeoutSeconds);
    Log::Warning("LadderInteraction: the climb did not report its end in time; the body is given back");
    timeout_ = {};  // this sequence ends here; EndClimbing need not stop it
    EndClimbing();
}

void LadderInteraction::SetInterfaceShown(bool shown) {
    for (const Ref<SceneObject>& element : uiElementsToHide)
        if (element)
            element->SetActive(shown);
}

void LadderInteraction::ReflectClassWide(FieldVisitor& v) {
    v.State("isClimbing", isClimbing);
}

}  // namespace lk
