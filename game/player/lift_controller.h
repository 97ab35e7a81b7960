#pragma once
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/ui.h"

namespace lk {

class PlayerMovement;

/// A lift cabin travelling between the stops `pointA` and `pointB`, on the cabin itself (which
/// carries a collider). A tap on a call button (tagged "ButtonA" or "ButtonB") within 2 units sends
/// the empty cabin to that stop, lights the button and shows `liftCalledUI` for 2 s; a tap on the
/// cabin while it stands still boards it: a fade to black, the player attached at `liftInterior`
/// (a third of its size, facing back out), a fade back and the ride at `speed`, with the travel
/// sound rising over 2 s; on arrival the player is faded out at that stop's exit point. Only the
/// first finger on the screen operates it, never through the interface or while paused; a second
/// boarding during the fades is refused, and movement is off before the body is attached.
/// `DetachPlayer` lets a rider go at once (a knockout or a faint during a ride). Update: one ray
/// cast on a press or lift of the first finger and, while travelling, one move; nothing allocates.
class LiftController : public Behaviour {
    LK_BEHAVIOUR(LiftController)
public:
    Ref<SceneObject> pointA;
    Ref<SceneObject> pointB;
    float speed = 2;
    Ref<Camera> mainCamera;
    Asset<AudioClip> buttonPressSound;
    Asset<AudioClip> liftMovingSound;
    Asset<AudioClip> liftStopSound;
    Ref<SceneObject> liftCalledUI;
    Ref<Animator> liftCalledAnimator;
    Ref<AudioSource> buttonAudioSource;
    Ref<AudioSource> liftAudioSource;
    bool movingTowardsB = true;
    bool moving = false;
    bool liftInMotion = false;
    Ref<MeshRenderer> buttonARenderer;
    Ref<MeshRenderer> buttonBRenderer;
    Ref<MeshRenderer> currentButtonRenderer;
    Ref<SceneObject> pressedButton;
    Ref<SceneObject> liftTouch;
    Ref<SceneObject> player;
    Ref<SceneObject> liftInterior;
    Ref<SceneObject> exitPointA;
    Ref<SceneObject> exitPointB;
    Ref<CanvasGroup> fadeCanvasGroup;
    float fadeDuration = 0.2f;
    Ref<PlayerMovement> playerMovement;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    /// Starts a trip towards the stop of the button hit.
    void HandleButtonPress(const RaycastHit& hit);
    void ShowLiftCalledMessage();
    bool isAtCurrentPosition(const SceneObject* point) const;
    void MoveLift();
    void OnLiftArrived();
    /// Lights (or puts out) a call button: the "_EMISSION" keyword of its material.
    static void SetButtonEmission(MeshRenderer* renderer, bool enable);
    void PlayButtonSound();
    void PlayLiftStopSound();
    void TriggerButtonAnimation(SceneObject& button);
    void ExitLift();
    /// Whether the player rides in the cabin now.
    bool IsPlayerInside() const;
    /// Lets a rider go where it is, full size, at once (the knockout takes the body over).
    void DetachPlayer();

private:
    void HandleTouch(const Touch& touch);
    void Press(const RaycastHit& hit, float distanceFromCamera);
    void Release(const RaycastHit* hit);
    bool IsCabin(const SceneObject* object) const;
    Sequence StartLiftSoundWithDelay();
    Sequence FadeScreen(float targetAlpha);
    Sequence TeleportPlayerIntoLift();
    Sequence TeleportPlayerOutOfLift();
    Sequence HideLiftCalledMessageAfterDelayInternal(float delay);

    int touchFinger_ = -1;   // the finger whose press the records belong to
    bool boarding_ = false;  // the boarding's fades are under way
    SequenceHandle travelSound_;
    SequenceHandle hideMessage_;
    LayerMask rayMask_ = kAllLayers;
};

}  // namespace lk
