/*
 * Moves the player's body from the joystick and keeps its crouch height, falls and camera in step
 * with it. Awake collects the components and saves the standing height and the camera's resting
 * place, which ForceStandUp and ResetToBaseState later write back. Update reads the joystick once,
 * passes the same values to the run check and to Move, then looks for a fall; LateUpdate handles
 * the view. The flags `inSquatZone` and `isRunning` choose the speed, while PlayerHealth scales
 * `speed_Move` and `speed_Run` from outside after a hit.
 */
#include "game/player/player_movement.h"

#include <algorithm>
#include <cmath>

namespace lk {

LK_REGISTER_BEHAVIOUR(PlayerMovement)

namespace {

// Lengths up to this count as zero, which keeps the divisions below away from zero and also
// decides whether the player is walking.
constexpr float kTiny = 0.00001f;
constexpr float kSquatSpeedFactor = 0.5f;
constexpr float kSprintSpeedFactor = 1.4f;
constexpr float kLandingSoundFall = 1;  // units fallen before landing makes a sound
constexpr float kLowestHeight = -4;     // below this the body has left the level

// A horizontal unit vector along `v`, or zero when `v` is (nearly) vertical.
Vec3 Flatten(Vec3 v) {
    // Dropping the height and then rescaling keeps the walk independent of looking up or down:
    // (0.6, 0.8, 0) becomes (0.6, 0, 0) and then (1, 0, 0).
    v.y = 0;
    const float length = glm::length(v);
    return length > kTiny ? v / length : Vec3(0);
}

}  // namespace

void PlayerMovement::Reflect(FieldVisitor& v) {
    v.Editor("speed_Move", speed_Move);
    v.Editor("speed_Run", speed_Run);
    v.State("isWalking", isWalking);
    v.State("isRunning", isRunning);
    v.Editor("fixedJoystick", fixedJoystick);
    v.Editor("sensitivity", sensitivity);
    v.State("rotation", rotation);
    v.State("player", player);
    v.Editor("gravity", gravity);
    v.State("inSquatZone", inSquatZone);
    v.State("squatSoundPlayed", squatSoundPlayed);
    v.State("shouldStandUp", shouldStandUp);
    v.State("originalHeight", originalHeight);
    v.State("currentSquatHeight", currentSquatHeight);
    v.State("currentSpeedMultiplier", currentSpeedMultiplier);
    v.Editor("squatSound", squatSound);
    v.Editor("standSound", standSound);
    v.Editor("fallSound", fallSound);
    v.State("audioSource", audioSource);
    v.State("fallAudioSource", fallAudioSource);
    v.State("activeTouchId", activeTouchId);
    v.Editor("runPanel", runPanel);
    v.Editor("runVisualPanel", runVisualPanel);
    v.State("runVisualAnimator", runVisualAnimator);
    v.Editor("playerAnimator", playerAnimator);
    v.State("touchStartedOnJoystick", touchStartedOnJoystick);
    v.State("runDuration", runDuration);
    v.Editor("maxRunTime", maxRunTime);
    v.State("cooldownTime", cooldownTime);
    v.State("isOnCooldown", isOnCooldown);
    v.Editor("heightChangeSpeed", heightChangeSpeed);
    v.Editor("standUpSpeedMultiplier", standUpSpeedMultiplier);
    v.State("initialFallHeight", initialFallHeight);
    v.State("isFalling", isFalling);
    v.Editor("cameraTransform", cameraTransform);
    v.Editor("bobbingAmount", bobbingAmount);
    v.Editor("bobbingSpeed", bobbingSpeed);
    v.Editor("tiltAngle", tiltAngle);
    v.State("originalCameraPosition", originalCameraPosition);
    v.State("mainCamera", mainCamera);
    v.Editor("normalFOV", normalFOV);
    v.Editor("runningFOV", runningFOV);
    v.Editor("fovTransitionSpeed", fovTransitionSpeed);
    v.Editor("swayAmplitude", swayAmplitude);
    v.Editor("swayFrequency", swayFrequency);
    v.State("swayTime", swayTime);
    v.Editor("teleportPoint", teleportPoint);
    v.Editor("highlightCamera", highlightCamera);
    v.State("defaultCameraY", defaultCameraY);
    v.State("targetCameraYOffset", targetCameraYOffset);
    v.Editor("cameraLerpSpeed", cameraLerpSpeed);
}

void PlayerMovement::Awake() {
    ReportMissingReferences();
    // The first child has to be the view pivot. WalkDirection takes forward and right from it, so
    // reordering the children changes where the joystick leads.
    lookPivot_ = Object().Child(0);
    player = GetComponent<CharacterController>();
    // Taken while the body still has its standing height, because this is the height that every
    // forced stand-up restores.
    if (player)
        originalHeight = currentSquatHeight = player->height;
    if (cameraTransform) {
        defaultCameraY = cameraTransform->LocalPosition().y;
        originalCameraPosition = cameraTransform->LocalPosition();
    }
    // Looked up before the fall source is added below, so this lookup cannot return that one.
    audioSource = GetComponent<AudioSource>();
    if (audioSource)
        audioSource->SetVolume(audioSource->Volume() * 2);
    if (runVisualPanel) {
        runVisualAnimator = runVisualPanel->GetComponent<Animator>();
        runVisualPanel->Object().SetActive(false);
    }
    initialFallHeight = Object().Position().y;
    isFalling = false;
    AudioSource& fall = Object().AddComponent<AudioSource>();
    fall.SetPlayOnAwake(false);
    fall.SetClip(fallSound);
    // Halving undoes the doubling above: a source set to 0.4 plays at 0.8 and the fall sound at
    // 0.4. Without a source the fall sound uses 0.5.
    fall.SetVolume(audioSource ? audioSource->Volume() / 2 : 0.5f);
    fallAudioSource = &fall;
}

// The main camera waits for Start: cameras count as main once they are enabled.
void PlayerMovement::Start() {
    mainCamera = Camera::Main(GetWorld());
    if (mainCamera)
        mainCamera->fieldOfView = normalFOV;
}

// Only logs, and stops nothing. The last two checks ask for the components directly because Awake
// calls this before it has filled `player` and `audioSource`.
void PlayerMovement::ReportMissingReferences() const {
    const auto require = [this](bool present, const char* field) {
        if (!present)
            Log::Error(Format("PlayerMovement on '{0}': {1} is not set", Object().Path(), field));
    };
    require(bool(fixedJoystick), "fixedJoystick");
    require(bool(runPanel), "runPanel");
    require(bool(runVisualPanel), "runVisualPanel");
    require(bool(cameraTransform), "cameraTransform");
    require(bool(playerAnimator), "playerAnimator");
    require(bool(GetComponent<CharacterController>()), "the CharacterController");
    require(bool(GetComponent<AudioSource>()), "the AudioSource");
}

// A missing joystick reads as no input, so the body still falls and can still be brought back.
// TrackFall comes after Move so that it judges the position reached in this frame.
void PlayerMovement::Update() {
    const Joystick* joystick = fixedJoystick.Get();
    const float h = joystick ? joystick->Horizontal() : 0;
    const float v = joystick ? joystick->Vertical() : 0;
    CheckRunArea(h, v);
    Move(h, v);
    TrackFall();
    if (Object().Position().y < kLowestHeight)
        TeleportToSafePoint();
    UpdateRunVisual();
}

void PlayerMovement::LateUpdate() {
    const float dt = GetWorld().GetTime().deltaTime;
    Look(dt);
    if (isRunning)
        HeadBob();
    EaseFieldOfView(dt);
    FollowWithHighlightCamera();
}

// Blends from `speed_Move` at rest to `speed_Run` at full deflection: with 2 and 4, half
// deflection gives 3. Deflection is capped at 1, since a corner input of (1, 1) has a length of
// about 1.41.
float PlayerMovement::WalkingSpeed(float deflection) const {
    return speed_Move + (speed_Run - speed_Move) * std::min(1.0f, deflection);
}

// Leaves out the speed multiplier, the crouch and the sprint. At rest it returns `speed_Move`, not
// zero, so it cannot tell whether the player is moving.
float PlayerMovement::GetCurrentSpeed() const {
    const Joystick* joystick = fixedJoystick.Get();
    return WalkingSpeed(joystick ? glm::length(joystick->Direction()) : 0);
}

// Only the joystick's deflection sets the speed: diagonal input is no faster than straight input.
Vec3 PlayerMovement::WalkDirection(float horizontal, float vertical) const {
    const SceneObject* pivot = lookPivot_.Get();
    if (!pivot)
        return Vec3(0);
    const Vec3 direction = Flatten(pivot->Forward()) * vertical + Flatten(pivot->Right()) * horizontal;
    const float length = glm::length(direction);
    // The result has length 1 or is zero. The zero case is what keeps an idle player still,
    // because WalkingSpeed is above zero even without input whenever `speed_Move` is.
    return length > kTiny ? direction / length : Vec3(0);
}

void PlayerMovement::Move(float horizontal, float vertical) {
    const float dt = GetWorld().GetTime().deltaTime;
    const float deflection = glm::length(Vec2(horizontal, vertical));
    // Set before the body check, so the flag follows the joystick even when there is no body to
    // move.
    isWalking = deflection > kTiny;
    CharacterController* body = player.Get();
    if (!body)
        return;
    // Height is eased only on the ground, so a crouch does not change the body's size in mid-air.
    if (body->IsGrounded())
        EaseHeight(*body, dt);
    float speed = currentSpeedMultiplier * WalkingSpeed(deflection);
    // Crouching rules out the sprint factor. With a walking speed of 4 and a multiplier of 1, the
    // player moves at 2 in a squat zone, 5.6 when running and 4 otherwise, even if `isRunning` is
    // still set in the zone.
    if (inSquatZone)
        speed *= kSquatSpeedFactor;
    else if (isRunning)
        speed *= kSprintSpeedFactor;
    // `speed` is in units per second, so `dt` makes the distance independent of the frame rate.
    // `gravity` below is likewise a speed and has to be negative to pull the body down.
    body->Move(WalkDirection(horizontal, vertical) * speed * dt);
    // No vertical velocity is kept: the body falls at a constant speed.
    body->Move({0, gravity * dt, 0});
    ApplyCameraSway(horizontal, vertical, speed);
}

void PlayerMovement::TrackFall() {
    const CharacterController* body = player.Get();
    if (!body)
        return;
    const float height = Object().Position().y;
    // `isFalling` lets the height be saved only in the frame the body leaves the ground; saving it
    // every frame would leave almost no drop to measure. Leaving at 3 and landing at 1.5 is a drop
    // of 1.5 and sounds, while a step of 0.4 stays silent.
    if (!body->IsGrounded() && !isFalling) {
        isFalling = true;
        initialFallHeight = height;
    } else if (body->IsGrounded() && isFalling) {
        isFalling = false;
        if (initialFallHeight - height > kLandingSoundFall && fallAudioSource)
            fallAudioSource->Play();
    }
}

void PlayerMovement::TeleportToSafePoint() {
    if (!teleportPoint) {
        Log::Warning("Телепортационная точка не установлена в инспекторе!");
        return;
    }
    // Only the position changes. A fall under way goes on, so its drop is still measured from
    // where the body left the ground.
    Object().SetPosition(teleportPoint->Position());
}

// Sets the full height at once instead of easing towards it, and asks for the stand sound on every
// call.
void PlayerMovement::ForceStandUp() {
    inSquatZone = false;
    shouldStandUp = true;
    if (player)
        player->height = originalHeight;
    PlayOnce(standSound);
}

// Unlike ForceStandUp, this is silent, clears `shouldStandUp` and puts the camera back. The
// recoveries call it first and ForceStandUp second; the other way round, `shouldStandUp` would end
// up false.
void PlayerMovement::ResetToBaseState() {
    inSquatZone = false;
    shouldStandUp = false;
    if (player)
        player->height = originalHeight;
    if (cameraTransform)
        cameraTransform->SetLocalPosition(originalCameraPosition);
}

// The stored rotation and the pivot are written together so that they agree. Only x and y are
// stored; the z angle reaches the pivot alone, and the two-value form sets it to 0.
void PlayerMovement::SetCameraRotation(Vec3 eulerDegrees) {
    rotation = {eulerDegrees.x, eulerDegrees.y};
    SetLookPivot(eulerDegrees);
}

void PlayerMovement::SetCameraRotation(Vec2 newRotation) {
    rotation = newRotation;
    SetLookPivot({newRotation.x, newRotation.y, 0});
}

void PlayerMovement::SetRotation(Vec2 newRotation) {
    SetCameraRotation(newRotation);
}

// Turns the player's object itself and leaves the view pivot and the stored `rotation` as they
// are.
void PlayerMovement::SetRotationRespawn(Vec3 eulerDegrees) {
    Object().SetEulerAngles(eulerDegrees);
}

void PlayerMovement::ResetJoystickInput() {
    activeTouchId = -1;
    rotation = Vec2(0);
    // An empty move clears `isWalking` at once instead of at the next Update. It is a full Move,
    // so the body also takes one more step of falling.
    Move(0, 0);
}

void PlayerMovement::ModifySpeed(float multiplier, float duration) {
    StartSequence(SpeedMultiplierSequence(multiplier, duration));
}

Sequence PlayerMovement::SpeedMultiplierSequence(float multiplier, float duration) {
    // Replaces the current multiplier instead of compounding it: 0.5 followed by 1.5 gives 1.5. It
    // is separate from the speed fields, so it combines with the slowdown after a hit: 0.5 on top
    // of 0.4 leaves 0.2 of the speed.
    currentSpeedMultiplier = multiplier;
    co_await WaitSeconds(duration);
    currentSpeedMultiplier = 1;
}

}  // namespace lk
