#pragma once
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/ui.h"

namespace lk {

class FootstepSound;
class ItemInHand;
class PlayerMovement;

/// The code safe with its rotary dial of ten numbers (0 to 90 in tens), on the safe's own object,
/// whose collider is what a tap must hit. At start it draws a three-number combination from the
/// engine's generator and writes it into the captive's letter (`noteText`, in the current language,
/// again on every language change). A tap on the safe glides the camera to `cameraTargetPosition`;
/// at the dial, taps on one half of the screen turn the dial a step and taps on the other register
/// the number under it. Three numbers are compared: the right code opens the door, every third
/// wrong one raises the alarm (source Safe) and shuts the safe for 5.6 s. One safe per game scene,
/// reached through `Instance`, claimed at creation. Its sequences (glides, turns, messages, the
/// opening, the alarm) are its own and end with its object. Update: the dial's turn, one ray cast in
/// the frame a tap ends, a handful of flag reads otherwise; turning the dial allocates nothing.
class SafeInteraction : public Behaviour {
    LK_BEHAVIOUR(SafeInteraction)
public:
    static inline Ref<SafeInteraction> Instance;

    // The editor's values and references, in the order of the safe's design.
    bool isPaused = false;
    float interactionDistance = 2;
    Ref<SceneObject> cameraTargetPosition;
    float cameraMoveSpeed = 1;  // seconds per glide, to the dial and back
    std::vector<Ref<SceneObject>> uiElements;
    Ref<Camera> mainCamera;
    Ref<PlayerMovement> playerMovementScript;
    Ref<Button> exitButton;
    std::vector<std::string> ignoreLayers;
    std::vector<Ref<SceneObject>> exceptionUIObjects;
    float targetFieldOfView = 30;
    Asset<AudioClip> exitButtonSound;
    Asset<AudioClip> dialTurnSound;
    Ref<SceneObject> dialTransform;                 // turns about its z axis
    float dialRotateSpeed = 0.5f;                   // seconds per step
    std::vector<Ref<SceneObject>> numberUIObjects;  // element k announces the number 10·k
    Ref<SceneObject> openSafeUIObject;
    Asset<AudioClip> registerNumberSound;
    Ref<SceneObject> incorrectCodeUIObject;
    Asset<AudioClip> safeOpenSound;
    Asset<AudioClip> alarmSound;
    Ref<Animator> safeDoorAnimator;
    Ref<BoxCollider> safeBoxCollider;
    Ref<ParticleEmitter> smokeParticleEffect;
    Ref<Text> noteText;
    // The captive's letter around the combination, in both languages; the closing part starts
    // right after the last number.
    std::string letterOpeningEn, letterOpeningRu;
    std::string letterClosingEn, letterClosingRu;
    Ref<ItemInHand> itemInHand;
    Ref<SceneObject> hintUIObject;
    Ref<Animator> hintAnimator;
    Ref<Joystick> joystick;

    // State.
    Vec3 savedCameraPosition{0};
    Quat savedCameraRotation{1, 0, 0, 0};
    float savedFieldOfView = 60;
    bool isInteracting = false;     // the camera rests at the dial
    bool isTransitioning = false;   // a glide runs
    bool isDialRegistered = false;  // the first dial tap has fixed the turning side
    Ref<AudioSource> audioSource;
    bool isExitButtonPressed = false;
    int currentDialIndex = 0;
    bool lastDirectionWasClockwise = true;
    std::vector<int> dialNumbers{0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    std::vector<float> dialAngles{0, 36, 72, 108, 144, 180, 216, 252, 288, 324};
    std::vector<int> correctPassword;
    std::vector<int> enteredCode;
    int incorrectAttempts = 0;    // wrong codes since the last alarm
    bool alarmTriggered = false;  // for the 5.6 s of the alarm
    bool hintShown = false;
    bool isOpened = false;  // the right code was entered; the door stays open
    Ref<FootstepSound> footstepSound;

    /// Starts the glide back from the dial, unless a glide runs.
    void ReturnCameraToSavedPosition();
    /// Switches the whole safe on or off: off, it handles no touch and hears no pause. Switched
    /// off while gliding to the dial (a knockout), the glide stops and the camera and flags go
    /// back to where they were before the tap; switched off at the dial, the camera glides back.
    /// Either way the player's movement, hand and interface are left to whoever switched the safe
    /// off.
    void SetInteractionEnabled(bool isEnabled);
    void SetExitButtonActive(bool isActive);
    /// Hides the exit button and clears isInteracting, without moving the camera.
    void EndSafeInteraction();

    // The draw and the letter.
    void GenerateRandomPassword();
    void UpdateNoteText();
    /// The combination as the log and the letter write it: "30-70-0".
    std::string PasswordText() const;
    void OnLanguageChanged(const std::string& newLanguage);

    // The dial.
    void RotateDialClockwise();
    void RotateDialCounterClockwise();
    void RegisterDialNumber();
    /// The number under the dial at its current position.
    int NumberUnderDial() const;
    void CheckCode();

    // The exit button.
    void OnExitButtonPointerDown();
    void OnExitButtonPointerUp();

    void HandlePause() { isPaused = true; }
    void HandleResume() { isPaused = false; }

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    // Entering the view (code_safe_input.cpp).
    void HandleTapOnSafe(const Touch& touch);
    void HandleDialTap(const Touch& touch);
    bool HitsSafe(Vec2 screenPoint);
    bool HoldsDynamite() const;
    void KeepPlayerInterfaceAway();

    // The camera (code_safe_camera.cpp).
    struct CameraPose {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        float fieldOfView = 60;
    };
    void MoveCamera(Vec3 targetPosition, Quat targetRotation, float targetFov);
    Sequence GlideToDial(CameraPose target);
    Sequence ReturnCameraRoutine();
    CameraPose CurrentCameraPose() const;
    void BlendCamera(const CameraPose& from, const CameraPose& to, float t);
    void AbortGlideToDial();
    void GiveThePlayerBack();

    // The dial and the code (code_safe_dial.cpp).
    void RotateDialToAngle(float targetAngle);
    void AdvanceDialTurn(float dt);
    void ShowMessage(int number);
    Sequence NumberMessage(int index);
    void HideNumberMessages();
    void ShowIncorrectCodeMessage();
    Sequence HideAfter(Ref<SceneObject> message);
    void OpenSafe();
    Sequence OpenSafeWithDelay();
    Sequence ShowSmokeEffect();
    void TriggerAlarm();
    Sequence HandleAlarm();
    void ShowHint();
    Sequence HideHint();
    void PlayOnce(const Asset<AudioClip>& clip);

    LayerMask rayMask_ = kAllLayers;
    bool dialTurning_ = false;
    float dialTurnFrom_ = 0, dialTurnTo_ = 0, dialTurnElapsed_ = 0;
    bool pressedOnSafe_ = false;  // the frame's first finger went down on the safe
    SequenceHandle glide_;
    bool glidingIn_ = false;
    SequenceHandle messageRoutine_, incorrectCodeRoutine_, openSafeRoutine_, hintRoutine_;
    std::vector<RaycastResult> interfaceHits_;
    std::string letter_;  // reused for every rewrite of the letter
};

}  // namespace lk
