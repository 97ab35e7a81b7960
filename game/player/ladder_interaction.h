#pragma once
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "game/common/touch_records.h"

namespace lk {

class FootstepSound;
class ItemInHand;
class PlayerMovement;

/// Ladders and climbable windows, on the player body beside PlayerMovement. A tap that begins and
/// ends on an object tagged "Ladder" (climb up) or "Window" (climb down) within
/// `interactionDistance`, with no solid collider nearer and no dynamite in the hand, hands the body
/// to its `animator`: the controller's trigger "ClimbUp" or "ClimbDown" plays a climb whose root
/// motion carries the body, while its collider, its movement, the interface and the hand are put
/// aside. The climb's state (with a `LadderStateBehaviour`) reports its end; `EndClimbing` gives the
/// body back, looks 10° down along it and ignores ladder taps for 2.5 s. A climbed object may carry
/// the children "ClimbStart" (where and facing which way the climb begins: the body is put there
/// first) and "ClimbEnd" (where it ends: a climb with something solid on the way up or down is
/// refused, so a shut hatch stops it). A climb that could not end is refused, and one that runs too
/// long is ended. `isClimbing` is the class-wide flag the enemy reads; it belongs to one game and
/// is cleared when the body is created. Update: a pass over the touches, ray casts only on a press
/// or lift; nothing allocates in a steady frame.
class LadderInteraction : public Behaviour {
    LK_BEHAVIOUR(LadderInteraction)
public:
    float interactionDistance = 2;
    Ref<Animator> animator;
    Ref<AudioSource> climbUpSound;
    Ref<AudioSource> climbDownSound;
    std::vector<Ref<SceneObject>> uiElementsToHide;
    Ref<CharacterController> characterController;
    Ref<PlayerMovement> playerMovement;
    Vec2 savedRotation{0};
    Vec2 endRotation{0};
    static inline bool isClimbing = false;
    /// The class-wide values above, for dumps.
    static void ReflectClassWide(FieldVisitor& v);
    bool isCooldown = false;
    TouchRecords initialHitObjects;
    std::vector<std::string> ignoreLayer;
    Ref<ItemInHand> itemInHand;
    Ref<FootstepSound> footstepSound;
    std::vector<Ref<SceneObject>> exceptionUIObjects;
    Ref<Joystick> joystick;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDisable() override;
    void Update() override;

    /// Switches the tap handling on or off (the knockout).
    void SetInteractionEnabled(bool isEnabled) { SetEnabled(isEnabled); }
    /// Starts a climb up (a ladder) or down (a window) of `climbed`; false when refused.
    bool StartClimbing(bool isClimbingUp, SceneObject* climbed = nullptr);
    /// The climb's state was left: the body comes back, then the 2.5-s tap lock.
    void EndClimbing();
    void ResetState();
    bool IsPointerOverExceptionObject(Vec2 pointerPosition);
    bool IsPointerOverExceptionObject();
    /// The nearest hit whose collider is not a trigger; an empty hit when there is none.
    static RaycastHit FindClosestHit(std::span<const RaycastHit> hits);

private:
    void HandlePress(const Touch& touch, const Ray& ray);
    void HandleRelease(const Touch& touch, const Ray& ray);
    /// The nearest solid object under the ray within reach; null when none.
    SceneObject* ClimbableUnder(const Ray& ray);
    bool HoldsDynamite() const;
    bool CanClimb(bool isClimbingUp, SceneObject* climbed);
    void PutAtClimbStart(SceneObject* climbed);
    void SetInterfaceShown(bool shown);
    Sequence TapLock();
    Sequence ClimbTimeout();

    LayerMask rayMask_ = kAllLayers;
    std::vector<RaycastHit> hits_;
    std::vector<RaycastResult> interfaceHits_;
    SequenceHandle timeout_;
    SequenceHandle tapLock_;
};

}  // namespace lk
