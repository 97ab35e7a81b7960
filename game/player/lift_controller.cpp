/*
 * Moves a cabin between two stops, called by buttons or ridden by the player. HandleTouch pairs a
 * press with its lift, and Release then either starts a trip through HandleButtonPress or runs the
 * boarding sequence, which starts the ride itself. Both set movingTowardsB, moving and
 * liftInMotion; MoveLift then advances the cabin each frame until OnLiftArrived clears the trip
 * and lets a rider out. Whether someone rides is read from the body's parent, not from a flag, so
 * attaching and detaching the body is what changes the answer.
 */
#include "game/player/lift_controller.h"

#include <algorithm>

#include "game/common/tags.h"
#include "game/flow/pause_manager.h"
#include "game/items/layer_names.h"
#include "game/player/player_movement.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(LiftController)

namespace {
constexpr float kButtonReach = 2;  // from the camera to the button's position
constexpr float kRideScale = 0.333f;
constexpr float kSoundDelay = 0.3f;
constexpr float kSoundRise = 2;
constexpr float kNoticeSeconds = 2;
constexpr float kNoticeHideSeconds = 0.5f;
// A squared distance, which spares the root: a stop counts as reached within about 0.00001 units.
constexpr float kSamePositionSquared = 9.9999994e-11f;

// The renderer may sit on a child of the tagged object. Null when the tag or the renderer is
// missing, which SetButtonEmission accepts.
MeshRenderer* RendererOfTagged(World& world, std::string_view tag) {
    SceneObject* button = world.FindWithTag(tag);
    return button ? button->GetComponentInChildren<MeshRenderer>() : nullptr;
}
}  // namespace

void LiftController::Reflect(FieldVisitor& v) {
    v.Editor("pointA", pointA);
    v.Editor("pointB", pointB);
    v.Editor("speed", speed);
    v.Editor("mainCamera", mainCamera);
    v.Editor("buttonPressSound", buttonPressSound);
    v.Editor("liftMovingSound", liftMovingSound);
    v.Editor("liftStopSound", liftStopSound);
    v.Editor("liftCalledUI", liftCalledUI);
    v.Editor("liftCalledAnimator", liftCalledAnimator);
    v.State("buttonAudioSource", buttonAudioSource);
    v.State("liftAudioSource", liftAudioSource);
    v.State("movingTowardsB", movingTowardsB);
    v.State("moving", moving);
    v.State("liftInMotion", liftInMotion);
    v.State("buttonARenderer", buttonARenderer);
    v.State("buttonBRenderer", buttonBRenderer);
    v.State("currentButtonRenderer", currentButtonRenderer);
    v.State("pressedButton", pressedButton);
    v.State("liftTouch", liftTouch);
    v.Editor("player", player);
    v.Editor("liftInterior", liftInterior);
    v.Editor("exitPointA", exitPointA);
    v.Editor("exitPointB", exitPointB);
    v.Editor("fadeCanvasGroup", fadeCanvasGroup);
    v.Editor("fadeDuration", fadeDuration);
    v.Editor("playerMovement", playerMovement);
}

void LiftController::Awake() {
    buttonARenderer = RendererOfTagged(GetWorld(), tags::kButtonA);
    buttonBRenderer = RendererOfTagged(GetWorld(), tags::kButtonB);
    // Two sources, because the volume of the travel sound is faded in from zero while the button's
    // click is playing.
    buttonAudioSource = &Object().AddComponent<AudioSource>();
    buttonAudioSource->SetPlayOnAwake(false);
    liftAudioSource = &Object().AddComponent<AudioSource>();
    liftAudioSource->SetPlayOnAwake(false);
    liftAudioSource->SetClip(liftMovingSound);
    liftAudioSource->SetLoop(false);
    // The default layers: every one but IgnoreRaycast, where the house keeps its trigger volumes.
    rayMask_ = kAllLayers & ~MaskFromLayerNames(GetWorld(), {"IgnoreRaycast"}, "LiftController", "rays");
}

// --- taps ----------------------------------------------------------------------------------------

void LiftController::Update() {
    const Input& input = GetWorld().GetInput();
    if (PauseManager::IsPaused()) {
        pressedButton.Reset();
        liftTouch.Reset();
    } else if (input.TouchCount() > 0 && mainCamera) {
        HandleTouch(input.GetTouch(0));  // only the first finger operates the lift
    }
    if (moving)
        MoveLift();
}

// Only a new press, or the lift of the finger that made it, gets as far as the ray. The finger is
// compared because the first touch can become another one: if finger 0 presses and finger 1 is
// first in the list later, the lift of finger 1 completes nothing.
void LiftController::HandleTouch(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        // Every press starts afresh: a stale press never completes a later tap.
        touchFinger_ = touch.fingerId;
        pressedButton.Reset();
        liftTouch.Reset();
    } else if (touch.phase != TouchPhase::Ended || touch.fingerId != touchFinger_) {
        if (touch.phase == TouchPhase::Cancelled) {
            pressedButton.Reset();
            liftTouch.Reset();
        }
        return;
    }
    // Applies to the press and the lift alike, so sliding onto the interface before lifting
    // abandons the tap.
    if (GetWorld().GetService<Interface>().IsPointerOverInterface(touch.position)) {
        pressedButton.Reset();
        liftTouch.Reset();
        return;
    }
    const CameraRay view = mainCamera->ScreenPointToRay(touch.position);
    RaycastHit hit;
    // The ray has no length limit and reports one hit, so a wall in front of a button takes the
    // tap. The reach of a button is tested in Press.
    const bool hitSomething =
        GetWorld().GetService<Physics>().Raycast({view.origin, view.direction}, kUnlimited, hit, rayMask_);
    if (touch.phase == TouchPhase::Began) {
        if (hitSomething)
            Press(hit, glm::distance(mainCamera->Object().Position(), hit.object->Position()));
    } else {
        Release(hitSomething ? &hit : nullptr);
    }
}

// A button is recorded as the object hit, and the lift must find that same object. The cabin is
// recorded as a whole, so press and lift may land on different parts of it.
void LiftController::Press(const RaycastHit& hit, float distanceFromCamera) {
    const SceneObject& object = *hit.object;
    const bool isButton = object.CompareTag(tags::kButtonA) || object.CompareTag(tags::kButtonB);
    // Measured to the button's own position, not to the point hit: a button touched at 1.9 whose
    // position is 2.1 away is out of reach, while exactly 2 still counts.
    if (isButton && distanceFromCamera <= kButtonReach)
        pressedButton = hit.object;
    else if (IsCabin(hit.object) && !moving && !liftInMotion)
        liftTouch = &Object();
}

void LiftController::Release(const RaycastHit* hit) {
    if (pressedButton && hit && hit->object == pressedButton.Get()) {
        const bool a = pressedButton->CompareTag(tags::kButtonA);
        const bool alreadyThere = isAtCurrentPosition(a ? pointA.Get() : pointB.Get());
        // A call to the stop where the cabin already stands, or one made during a trip, is dropped
        // without light, sound or message.
        if (!alreadyThere && !liftInMotion) {
            HandleButtonPress(*hit);
            ShowLiftCalledMessage();
        }
    }
    pressedButton.Reset();
    // One boarding at a time: a second tap during the fades, or on a cabin already under way, is refused.
    if (liftTouch && hit && IsCabin(hit->object) && !boarding_ && !IsPlayerInside() && !moving &&
        !liftInMotion)
        StartSequence(TeleportPlayerIntoLift());
    liftTouch.Reset();
}

bool LiftController::IsCabin(const SceneObject* object) const {
    return object && object->IsChildOf(Object());
}

// --- the trip ------------------------------------------------------------------------------------

void LiftController::HandleButtonPress(const RaycastHit& hit) {
    // Does not check for a trip already under way; Release does that before calling.
    liftInMotion = true;
    const bool a = hit.object->CompareTag(tags::kButtonA);
    // Button A means towards pointA, so the flag is the opposite of `a`.
    movingTowardsB = !a;
    moving = true;
    MeshRenderer* renderer = (a ? buttonARenderer : buttonBRenderer).Get();
    TriggerButtonAnimation(*hit.object);
    SetButtonEmission(renderer, true);
    // Kept so that OnLiftArrived puts out the same light that was lit here.
    currentButtonRenderer = renderer;
    PlayButtonSound();
    if (!isAtCurrentPosition(a ? pointA.Get() : pointB.Get())) {
        // Two of these sequences at once would both set the volume of the one travel source.
        StopSequence(travelSound_);
        travelSound_ = StartSequence(StartLiftSoundWithDelay());
    }
}

// A missing point never counts as reached.
bool LiftController::isAtCurrentPosition(const SceneObject* point) const {
    if (!point)
        return false;
    const Vec3 offset = Object().Position() - point->Position();
    return glm::dot(offset, offset) < kSamePositionSquared;
}

void LiftController::MoveLift() {
    const SceneObject* target = (movingTowardsB ? pointB : pointA).Get();
    if (!target) {
        moving = false;
        return;
    }
    const Vec3 from = Object().Position(), to = target->Position();
    const float step = speed * GetWorld().GetTime().deltaTime;
    const float left = glm::distance(from, to);
    // At speed 2 and a frame of 0.02 s the step is 0.04: with 1 unit left the cabin covers 0.04 of
    // the way, with 0.03 left it lands exactly on the stop. Taking the stop when the two are equal
    // also avoids dividing by zero when nothing is left.
    Object().SetPosition(left <= step ? to : from + (to - from) * (step / left));
    if (isAtCurrentPosition(target)) {
        // Cleared before the arrival is handled, so one trip reports one arrival.
        moving = false;
        OnLiftArrived();
    }
}

void LiftController::OnLiftArrived() {
    SetButtonEmission(currentButtonRenderer.Get(), false);
    PlayLiftStopSound();
    liftInMotion = false;
    // The rider stays attached until the screen is dark, and until then IsPlayerInside makes
    // Release refuse another boarding.
    if (IsPlayerInside())
        StartSequence(TeleportPlayerOutOfLift());
}

void LiftController::SetButtonEmission(MeshRenderer* renderer, bool enable) {
    if (!renderer)
        return;
    if (enable)
        renderer->GetMaterial().EnableKeyword("_EMISSION");
    else
        renderer->GetMaterial().DisableKeyword("_EMISSION");
}

void LiftController::PlayButtonSound() {
    if (buttonAudioSource && buttonPressSound)
        buttonAudioSource->PlayOneShot(buttonPressSound);
}

void LiftController::PlayLiftStopSound() {
    if (liftAudioSource && liftStopSound)
        liftAudioSource->PlayOneShot(liftStopSound);
}

void LiftController::TriggerButtonAnimation(SceneObject& button) {
    if (Animator* animator = button.GetComponent<Animator>())
        animator->SetTrigger("Pressed");
}

void LiftController::ShowLiftCalledMessage() {
    if (!liftCalledUI)
        return;
    liftCalledUI->SetActive(true);
    if (liftCalledAnimator)
        liftCalledAnimator->SetTrigger("Show");
    // Each call gets its full time: with calls at 0 s and 1.5 s, the first countdown would hide
    // the second message after half a second; restarted, it waits until 3.5 s.
    StopSequence(hideMessage_);
    hideMessage_ = StartSequence(HideLiftCalledMessageAfterDelayInternal(kNoticeSeconds));
}

Sequence LiftController::HideLiftCalledMessageAfterDelayInternal(float delay) {
    co_await WaitSeconds(delay);
    if (liftCalledAnimator)
        liftCalledAnimator->SetTrigger("Hide");
    else if (liftCalledUI)
        liftCalledUI->SetActive(false);
    // Leaves time for the "Hide" animation before the object is switched off. Without an animator
    // the message is already gone, and the last step changes nothing.
    co_await WaitSeconds(kNoticeHideSeconds);
    if (liftCalledUI)
        liftCalledUI->SetActive(false);
}

Sequence LiftController::StartLiftSoundWithDelay() {
    AudioSource* source = liftAudioSource.Get();
    if (!source || !liftMovingSound)
        co_return;
    // The clip starts silent and stays so for 0.3 s, then rises: 1 s into the rise the volume is
    // 0.5.
    source->SetVolume(0);
    source->Play();
    co_await WaitSeconds(kSoundDelay);
    for (float elapsed = 0; elapsed < kSoundRise; elapsed += GetWorld().GetTime().deltaTime) {
        source->SetVolume(elapsed / kSoundRise);
        co_await NextFrame();
    }
    // The loop ends without having set the full volume, so it is set here.
    source->SetVolume(1);
}

Sequence LiftController::FadeScreen(float targetAlpha) {
    CanvasGroup* group = fadeCanvasGroup.Get();
    // Without a fade group this ends at once, and the boarding or leaving goes on without a fade.
    if (!group)
        co_return;
    // Starts from the present alpha, so a fade begun halfway through another continues without a
    // jump.
    const float start = group->alpha;
    for (float elapsed = 0;;) {
        elapsed += GetWorld().GetTime().deltaTime;
        // Tested before the division below, so a duration of zero goes straight to the target.
        // With 0.2 s, a fade from 0 to 1 stands at 0.25 after 0.05 s.
        if (elapsed >= fadeDuration)
            break;
        group->alpha = start + (targetAlpha - start) * std::clamp(elapsed / fadeDuration, 0.0f, 1.0f);
        co_await NextFrame();
    }
    group->alpha = targetAlpha;
}

// --- the ride ------------------------------------------------------------------------------------

bool LiftController::IsPlayerInside() const {
    return player && liftInterior && player->Parent() == liftInterior.Get();
}

Sequence LiftController::TeleportPlayerIntoLift() {
    boarding_ = true;
    // Movement off before the body is attached: a step during the fade would carry it off.
    if (playerMovement)
        playerMovement->SetEnabled(false);
    co_await FadeScreen(1);
    if (SceneObject* body = player.Get(); body && liftInterior) {
        body->SetLocalScale(Vec3(kRideScale));
        body->SetParent(liftInterior.Get(), true);
        // Set after the attaching, so position and rotation are relative to liftInterior.
        body->SetLocalPosition(Vec3(0));
        body->SetLocalRotation(QuatFromEuler({0, 180, 0}));
    }
    co_await FadeScreen(0);
    // To the other stop: boarding where the last call sent the cabin would ride nowhere.
    movingTowardsB = !isAtCurrentPosition(pointB.Get());
    // The trip is started only after the second fade, so the cabin stands still until the picture
    // is back.
    moving = true;
    liftInMotion = true;
    StopSequence(travelSound_);
    travelSound_ = StartSequence(StartLiftSoundWithDelay());
    boarding_ = false;
}

Sequence LiftController::TeleportPlayerOutOfLift() {
    co_await FadeScreen(1);
    // Tested again after the fade, because the rider may have been let go meanwhile and ExitLift
    // starts this sequence without asking whether anyone is inside.
    if (SceneObject* body = player.Get(); body && IsPlayerInside()) {
        body->SetLocalScale(Vec3(1));
        // movingTowardsB still holds the direction of the trip just made, which names the stop.
        // Without an exit point the body is released where it is.
        if (const SceneObject* exit = (movingTowardsB ? exitPointB : exitPointA).Get())
            body->SetPosition(exit->Position());
        body->SetLocalRotation(Quat(1, 0, 0, 0));
        body->SetParent(nullptr, true);
        body->SetLocalScale(Vec3(1));  // exactly, whatever the detaching's arithmetic left
        if (playerMovement)
            playerMovement->SetEnabled(true);
    }
    co_await FadeScreen(0);
}

void LiftController::ExitLift() {
    StartSequence(TeleportPlayerOutOfLift());
}

void LiftController::DetachPlayer() {
    // A boarding or leaving left running would go on to move the body after it was let go.
    StopAllSequences();
    // The stopped sequence never reaches its own last lines, so the flag and the darkened screen
    // are put right here; otherwise no later boarding would be accepted.
    boarding_ = false;
    if (fadeCanvasGroup)
        fadeCanvasGroup->alpha = 0;
    SceneObject* body = player.Get();
    // The screen is cleared even when nobody rides, which covers a boarding stopped before the
    // body was attached.
    if (!body || !IsPlayerInside())
        return;
    // The cabin itself travels on and arrives empty. Movement switched off by the boarding is not
    // switched on here; that is left to the caller.
    body->SetParent(nullptr, true);
    body->SetLocalScale(Vec3(1));
}

}  // namespace lk
