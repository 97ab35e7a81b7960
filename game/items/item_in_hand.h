#pragma once
#include <span>
#include <vector>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/physics.h"
#include "engine/ui.h"

namespace lk {

class Camera;
class PickupItem;
class PlayerHealth;

/// The item the player holds, shown in front of `playerCamera` as if in the right hand, with what
/// its kind does: the nail gun fires by itself at what lies under the screen centre (with the
/// crosshair), scissors and the nail gun can be dropped (the drop button), dynamite lights and is
/// thrown (the throw button). At most one item; the scene's one hand lives on the player body.
/// A chasing enemy on the gun's line is shot at (and slowed) at most every `shootCooldown`.
/// The held item rides with the camera's travel and eases after its turns and sway.
/// Update follows the camera (a few multiplications) and, with the nail gun, casts one ray;
/// nothing allocates in a steady frame.
class ItemInHand : public Behaviour, public PointerHandler {
    LK_BEHAVIOUR(ItemInHand)
public:
    bool isPaused = false;
    Ref<Camera> playerCamera;
    Vec3 defaultOffset{0};
    float smoothSpeed = 3;
    Ref<PickupItem> currentItem;
    Ref<SceneObject> crosshair;
    float fireRate = 0.2f;
    std::vector<std::string> shootableLayers;
    bool isFiring = false;
    Ref<AudioSource> audioSource;
    float nextFireTime = 0;
    Ref<Button> dropButton;
    Ref<Button> throwButton;
    bool isHoldingThrowButton = false;
    float throwHoldTime = 0;
    float maxThrowHoldTime = 1;
    /// Raised when a new item comes into the hand (not when it empties).
    Event<> OnItemChanged;
    bool isInteractionActive = false;
    float shootCooldown = 1;  // seconds between two shots at the enemy
    float lastShootTime = 0;
    std::vector<std::string> obstacleMask;  // layers that hide the enemy from the gun
    Ref<PlayerHealth> playerHealth;         // while its player is down the hand does nothing

    /// True while the held item is a stick of dynamite: most taps on the world refuse it.
    bool HoldsDynamite() const;
    /// Puts `item` into the hand; the one held before goes back to its slot (inactive).
    void ShowItemInHand(PickupItem& item);
    /// Empties the hand; with `deactivateItem` the item's object is switched off too.
    void ClearCurrentItem(bool deactivateItem);
    void SwitchItemInHand(PickupItem& newItem);
    void OnDropButtonClicked();
    void ThrowDynamite();
    void OnThrowButtonPressed() { isHoldingThrowButton = true; }
    /// A release before `maxThrowHoldTime` throws; a later one throws nothing. Only the first
    /// release of a press counts, so the dynamite manager's handler on the same button is harmless.
    void OnThrowButtonReleased();
    void OnThrowButtonClicked() {}
    void PlayCutAnimation();
    /// Another view (safe, note, ladder) takes over while `active`: no crosshair, drop or firing.
    void SetInteractionActive(bool active);
    void UpdateUI();
    void DisableCrosshair();
    void EnableCrosshair() {}  // the per-frame rule brings it back
    void DisableDropButton();
    void EnableDropButton();
    void DisableThrowButton();
    void EnableThrowButton();
    void UpdateDropButton();
    Vec3 GetCurrentOffset() const;
    void HandleOnPause();
    void HandleOnResume();

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    uint32_t HandledPointerEvents() const override { return kDown | kUp; }
    void OnPointerDown(const PointerEventData&) override { OnThrowButtonPressed(); }
    void OnPointerUp(const PointerEventData&) override { OnThrowButtonReleased(); }

private:
    bool Holds(bool PickupItem::*kind) const;
    bool HoldsDroppable() const;
    void FollowCamera(PickupItem& item, const SceneObject& camera, float dt);
    void ShootingCheck();
    bool AimAtChasingEnemy(std::span<const RaycastHit> hits);
    bool IsLineBlocked(std::span<const RaycastHit> nearer) const;
    void Shoot(SceneObject& target);
    Sequence RaiseItem(Ref<PickupItem> item);
    Sequence ShowThrowButtonLater();
    Sequence IgniteLater(Ref<PickupItem> dynamite);
    void FireNailgun(SceneObject& target);
    void AdvanceShot();
    void NailHatch();

    LayerMask shootableMask_ = 0;
    LayerMask obstacleMask_ = 0;
    SequenceHandle raise_;
    Vec3 followedCameraPosition_{0};  // where the camera stood when the held item last followed it
    Ref<Animator> shotAnimator_;      // the controller whose "Fire" the running shot waits for
    Ref<SceneObject> shotTarget_;     // what the running shot was fired at
    std::vector<RaycastHit> hits_;    // the nail gun's ray, reserved once
};

}  // namespace lk
