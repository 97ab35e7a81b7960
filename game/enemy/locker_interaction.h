#pragma once
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "game/common/touch_records.h"

namespace lk {

class FootstepSound;
class ItemInHand;
class PickupItem;
class PlayerMovement;

/// One hiding place (a wardrobe or a barrel), on the furniture's own object, whose collider the
/// tap must hit. A tap that begins and ends on it within `interactionDistance`, with nothing of
/// `forbiddenLayers` in between and no dynamite in the hand, fades the screen to black, puts the
/// player at `insidePoint` (a barrel halves the body), takes the controls, the hand and the
/// interface away and shows `exitButton`; the button brings the player out at `outsidePoint` the
/// same way. Every wait and fade runs in real time, so they finish at time scale 0.
/// `isPlayerInLocker` is the class-wide flag the enemy reads; it belongs to one game and is cleared
/// when the game scene is created. The knockout switches the places off (`SetInteractionEnabled`)
/// and its recovery calls `ResetLockerState` on each. Update: a pass over the touches, one or two
/// ray casts per press or lift; nothing allocates in a steady frame.
class LockerInteraction : public Behaviour {
    LK_BEHAVIOUR(LockerInteraction)
public:
    Ref<SceneObject> player;
    Ref<SceneObject> insidePoint;
    Ref<SceneObject> outsidePoint;
    Ref<CanvasGroup> fadeGroup;
    float fadeDuration = 0.2f;
    Asset<AudioClip> enterSound;
    Asset<AudioClip> exitSound;
    Asset<AudioClip> exitButtonClickSound;
    Ref<Button> exitButton;
    std::vector<Ref<SceneObject>> uiElementsToHide;
    Ref<PlayerMovement> playerControlScript;
    float entryRotationAngle = 180;
    float interactionDistance = 1.3f;
    bool isBarrel = false;
    bool isInside = false;
    bool isTransitioning = false;
    Ref<AudioSource> audioSource;
    float lastInteractionTime = 0;
    float interactionCooldown = 0.5f;
    Ref<CharacterController> characterController;
    Vec3 originalScale{1};
    float insideRotationY = 0;
    float originalFOV = 60;
    Ref<ItemInHand> itemInHand;
    std::vector<Ref<SceneObject>> exceptionUIObjects;
    std::vector<std::string> forbiddenLayers;
    std::vector<std::string> interactionLayers;
    static inline bool isPlayerInLocker = false;
    /// The class-wide values above, for dumps.
    static void ReflectClassWide(FieldVisitor& v);
    Ref<FootstepSound> footstepSound;
    TouchRecords initialHitObjects;
    Ref<Joystick> joystick;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

    /// Starts the entering sequence (the tap handling calls it).
    void EnterContainer();
    /// Bound to `exitButton`: starts the leaving sequence, unless a transition runs, the player is
    /// not inside, the last interaction was under `interactionCooldown` ago or the place is off.
    void ExitContainer();
    /// One fade of `fadeGroup` to black (`fadeIn`) or back, in real time.
    Sequence FadeScreen(bool fadeIn);
    bool IsPointerOverExceptionObject(Vec2 pointerPosition);
    /// Switches the tap handling and the exit button on or off (the knockout).
    void SetInteractionEnabled(bool isEnabled) { SetEnabled(isEnabled); }
    /// Stops a running transition and gives back whatever entering took (controls, hand, interface,
    /// size), without moving the player; clears `isInside`, `isTransitioning` and `isPlayerInLocker`.
    void ResetLockerState();

private:
    void HandlePress(const Touch& touch, const Ray& ray);
    void HandleRelease(const Touch& touch, const Ray& ray);
    /// The hiding place under the ray within reach, with nothing forbidden in front; else null.
    SceneObject* HitHidingPlace(const Ray& ray);
    bool HoldsDynamite() const;
    float Now() const;
    bool CooldownPassed() const;
    void StartTransition(Sequence sequence);
    void StopTransition();
    Sequence EnteringSequence();
    Sequence LeavingSequence();
    void PutPlayerInside();
    void PutPlayerOutside();
    void TakeControls();
    void GiveControlsBack();
    void ShowHeldItem(ItemInHand& hand, PickupItem& item);
    void SetInterfaceShown(bool shown);
    void SetExitButtonShown(bool shown);
    void PlayOnce(const Asset<AudioClip>& clip);
    void ResetJoystick();

    SequenceHandle currentTransition_;
    SequenceHandle fade_;
    bool controlsTaken_ = false;  // entering took the controls and leaving has not given them back
    Ref<PickupItem> hiddenItem_;
    LayerMask interactionMask_ = 0;
    LayerMask forbiddenMask_ = 0;
    std::vector<RaycastHit> forbiddenHits_;
    std::vector<RaycastResult> interfaceHits_;
};

}  // namespace lk
