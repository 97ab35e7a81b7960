#pragma once
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/ui.h"

namespace lk {

/// The player's first-person body, on the object tagged "Player" beside its CharacterController,
/// AudioSource and Animator; the object's first child is the look pivot. Owned by its object;
/// other behaviours hold it through Ref and switch it off while they take the player over.
///
/// Update walks with the joystick, sprints while a finger rests in `runPanel`, squats in squat
/// zones, tracks falls and puts the body back on `teleportPoint` below the level. LateUpdate turns
/// the view with the look finger (the right two thirds of the screen), bobs the head while
/// sprinting, eases the field of view and keeps `highlightCamera` on the main camera. Squat and
/// stand zones are handled in the fixed step's trigger callbacks, also while it is switched off.
/// Per frame: two controller moves and a pass over the touches; it does not allocate. With its
/// footsteps and HUD the body costs about 14 µs a frame (release build, headless).
class PlayerMovement : public Behaviour {
    LK_BEHAVIOUR(PlayerMovement)
public:
    // Walking.
    float speed_Move = 0;  // at the smallest joystick deflection, units per second
    float speed_Run = 0;   // at full deflection (sprinting multiplies the walking speed by 1.4)
    bool isWalking = false;
    bool isRunning = false;
    Ref<Joystick> fixedJoystick;
    float sensitivity = 0;
    Vec2 rotation{0};  // look angles in degrees: x pitch (positive looks down), y yaw
    Ref<CharacterController> player;
    float gravity = -9.81f;  // a constant vertical speed, units per second

    // Squatting.
    bool inSquatZone = false;
    bool squatSoundPlayed = false;
    bool shouldStandUp = false;
    float originalHeight = 0;
    float currentSquatHeight = 0;
    float currentSpeedMultiplier = 1;
    Asset<AudioClip> squatSound;
    Asset<AudioClip> standSound;
    Asset<AudioClip> fallSound;
    Ref<AudioSource> audioSource;
    Ref<AudioSource> fallAudioSource;

    // Looking and sprinting.
    int activeTouchId = -1;  // the finger that turns the view; -1 for none
    Ref<RectTransform> runPanel;
    Ref<RectTransform> runVisualPanel;
    Ref<Animator> runVisualAnimator;
    Ref<Animator> playerAnimator;
    bool touchStartedOnJoystick = false;
    float runDuration = 0;
    float maxRunTime = 2;
    float cooldownTime = 0;
    bool isOnCooldown = false;
    float heightChangeSpeed = 5;
    float standUpSpeedMultiplier = 3;
    float initialFallHeight = 0;
    bool isFalling = false;

    // The camera.
    Ref<SceneObject> cameraTransform;
    float bobbingAmount = 0.05f;
    float bobbingSpeed = 10;  // radians per second
    float tiltAngle = 5;      // degrees
    Vec3 originalCameraPosition{0};
    Ref<Camera> mainCamera;
    float normalFOV = 60;
    float runningFOV = 70;
    float fovTransitionSpeed = 5;
    float swayAmplitude = 0.05f;  // degrees of roll
    float swayFrequency = 2;
    float swayTime = 0;
    Ref<SceneObject> teleportPoint;
    Ref<Camera> highlightCamera;  // may be empty
    float defaultCameraY = 1;
    float targetCameraYOffset = 0;
    float cameraLerpSpeed = 5;

    void Reflect(FieldVisitor& visitor) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// The joystick-scaled walking speed, without multiplier, sprint or squat factors.
    float GetCurrentSpeed() const;
    /// Leaves any squat at once (height back to standing, the stand sound).
    void ForceStandUp();
    /// Standing height and camera position, no squat pending.
    void ResetToBaseState();
    /// Look angles := (x, y); the look pivot := Euler (x, y, z).
    void SetCameraRotation(Vec3 eulerDegrees);
    void SetCameraRotation(Vec2 newRotation);
    void SetRotation(Vec2 newRotation);
    Vec2 GetRotation() const { return rotation; }
    Vec2 GetCameraRotation() const { return rotation; }
    /// Turns the body itself; the look angles stay.
    void SetRotationRespawn(Vec3 eulerDegrees);
    /// The current look finger stops turning the view.
    void ResetActiveTouch() { activeTouchId = -1; }
    /// Drops the look finger and the look angles; the camera eases back while the joystick rests.
    void ResetJoystickInput();
    void UpdateSensitivity(float newSensitivity) { sensitivity = newSensitivity; }
    /// Multiplies the walking speed for `duration` seconds of game time.
    void ModifySpeed(float multiplier, float duration);
    void TeleportToSafePoint();

    void StartRunning();
    void StopRunning();
    void StartCooldown();
    /// One walking step with joystick input (horizontal, vertical).
    void Move(float horizontal, float vertical);

private:
    // Sprinting (player_movement_sprint.cpp).
    void CheckRunArea(float horizontal, float vertical);
    void KeepRunning(float dt);
    bool IsAnyTouchInRunPanel(const Input& input) const;
    bool IsInRunPanel(Vec2 screenPoint) const;
    void ShowRunVisual();
    void HideRunVisual();
    void UpdateRunVisual();
    Sequence RunVisualSequence();

    // Height and zones (player_movement_squat.cpp).
    void EaseHeight(CharacterController& body, float dt);
    void EnterSquatZone(const SceneObject& zone);
    void ExitSquatZone();
    Sequence RestoreHeight(float targetHeight);
    void PlayOnce(const Asset<AudioClip>& clip);

    // The view (player_movement_camera.cpp).
    void Look(float dt);
    void ApplyCameraSway(float horizontal, float vertical, float speed);
    void HeadBob();
    void EaseFieldOfView(float dt);
    void FollowWithHighlightCamera();
    void SetLookPivot(Vec3 eulerDegrees);

    float WalkingSpeed(float deflection) const;
    Vec3 WalkDirection(float horizontal, float vertical) const;
    void TrackFall();
    Sequence SpeedMultiplierSequence(float multiplier, float duration);
    void ReportMissingReferences() const;

    Ref<SceneObject> lookPivot_;  // the body's first child
};

}  // namespace lk
