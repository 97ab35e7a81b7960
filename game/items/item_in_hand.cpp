/*
 * Carries one item in front of the camera, answers the buttons that drop or throw it, and fires
 * the nail gun by itself when the centre of the view meets a target. An item enters the hand
 * through ShowItemInHand and leaves through ClearCurrentItem or ThrowDynamite. Each Update
 * advances a shot in progress, moves the item, and then lets a nail gun look for a target. Most
 * methods read currentItem afresh, while the timed sequences carry their own reference and test it
 * after waiting. isPaused and isInteractionActive both hide the drop button and crosshair and hold
 * fire, and UpdateUI applies them.
 */
#include "game/items/item_in_hand.h"

#include <algorithm>

#include "engine/render.h"
#include "game/enemy/enemy_patrol.h"
#include "game/flow/pause_manager.h"
#include "game/items/dynamite_manager.h"
#include "game/items/inventory_system.h"
#include "game/items/layer_names.h"
#include "game/items/pickup_item.h"
#include "game/puzzles/hatch.h"
#include "game/player/player_health.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(ItemInHand)

namespace {
constexpr float kRaiseSeconds = 0.1f;
constexpr float kIgniteDelay = 0.3f;
constexpr float kThrowButtonDelay = 0.5f;
constexpr float kRaiseDrop = -1;         // the raise starts this far below the camera
constexpr size_t kShotHitCapacity = 32;  // colliders the nail gun's ray reports at most

// Accepts null, so callers need not test optional scene references first.
void SetShown(SceneObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}
SceneObject* ObjectOf(const Ref<Button>& button) {
    return button ? &button->Object() : nullptr;
}
}  // namespace

void ItemInHand::Reflect(FieldVisitor& v) {
    v.State("isPaused", isPaused);
    v.Editor("playerCamera", playerCamera);
    v.Editor("defaultOffset", defaultOffset);
    v.Editor("smoothSpeed", smoothSpeed);
    v.State("currentItem", currentItem);
    v.Editor("crosshair", crosshair);
    v.Editor("fireRate", fireRate);
    v.Editor("shootableLayers", shootableLayers);
    v.State("isFiring", isFiring);
    v.State("nextFireTime", nextFireTime);
    v.Editor("dropButton", dropButton);
    v.Editor("throwButton", throwButton);
    v.State("isHoldingThrowButton", isHoldingThrowButton);
    v.State("throwHoldTime", throwHoldTime);
    v.Editor("maxThrowHoldTime", maxThrowHoldTime);
    v.State("isInteractionActive", isInteractionActive);
    v.Editor("shootCooldown", shootCooldown);
    v.State("lastShootTime", lastShootTime);
    v.Editor("obstacleMask", obstacleMask);
    v.State("playerHealth", playerHealth);
}

void ItemInHand::Awake() {
    // Never unsubscribed: the event skips this hand once its scene is gone.
    PauseManager::OnPause.Subscribe(this, &ItemInHand::HandleOnPause);
    PauseManager::OnResume.Subscribe(this, &ItemInHand::HandleOnResume);
    playerHealth = GetComponent<PlayerHealth>();
    audioSource = &Object().AddComponent<AudioSource>();
    audioSource->SetPlayOnAwake(false);
    shootableMask_ = MaskFromLayerNames(GetWorld(), shootableLayers, "ItemInHand", "shootableLayers");
    obstacleMask_ = MaskFromLayerNames(GetWorld(), obstacleMask, "ItemInHand", "obstacleMask");
    // Sized once here, so the ray cast of each frame has a ready buffer to write its hits into.
    hits_.resize(kShotHitCapacity);
    if (!playerCamera)
        Log::Error("ItemInHand: playerCamera is not assigned in the inspector.");
    if (throwButton) {
        throwButton->onClick.Subscribe(this, &ItemInHand::OnThrowButtonClicked);
        // onClick alone does not tell how long the button was held, so press and release are heard
        // separately to time the throw.
        auto& forwarder = throwButton->Object().AddComponent<EventTrigger>();
        forwarder.pointerDown.Subscribe(this, &ItemInHand::OnThrowButtonPressed);
        forwarder.pointerUp.Subscribe(this, &ItemInHand::OnThrowButtonReleased);
    }
    if (dropButton) {
        dropButton->onClick.Subscribe(this, &ItemInHand::OnDropButtonClicked);
        SetShown(ObjectOf(dropButton), false);
    }
}

// Takes the flag as a pointer to member, so one test serves every kind of item; an empty hand
// gives false.
bool ItemInHand::Holds(bool PickupItem::*kind) const {
    return currentItem && (*currentItem).*kind;
}

bool ItemInHand::HoldsDynamite() const {
    return Holds(&PickupItem::isDynamite);
}

bool ItemInHand::HoldsDroppable() const {
    return Holds(&PickupItem::isNailgun) || Holds(&PickupItem::isScissors);
}

Vec3 ItemInHand::GetCurrentOffset() const {
    if (!currentItem)
        return defaultOffset;
    const Vec3 own = currentItem->handPositionOffset;
    // An offset of almost no length counts as unset. The squared length is compared, so the limit
    // is a length of about 0.00001: (0, 0, 0) falls back to defaultOffset, while (0, 0, 0.5) gives
    // 0.25 and is used.
    return glm::dot(own, own) >= 9.9999994e-11f ? own : defaultOffset;
}

// --- the frame ---------------------------------------------------------------------------------

void ItemInHand::Update() {
    // While the player is unconscious the whole frame is skipped: the item stays where it is, the
    // throw timer stands still and a running shot does not advance.
    if (playerHealth && playerHealth->isUnconscious) {
        SetShown(crosshair.Get(), false);
        return;
    }
    const float dt = GetWorld().GetTime().deltaTime;
    // Does not depend on the item held now, so a shot begun before a switch still finishes.
    if (isFiring)
        AdvanceShot();
    if (isHoldingThrowButton) {
        throwHoldTime += dt;
        if (Holds(&PickupItem::isDynamite))
            currentItem->UpdateDynamitePositionAndRotation(throwHoldTime, maxThrowHoldTime);
    }
    if (currentItem && playerCamera) {
        FollowCamera(*currentItem, playerCamera->Object(), dt);
        // Paused, the crosshair stays hidden and the gun holds fire, as UpdateUI promised.
        if (currentItem->isNailgun && !isInteractionActive && !isPaused) {
            SetShown(crosshair.Get(), true);
            ShootingCheck();
            // Leaves before the last line, which would hide the crosshair just shown.
            return;
        }
    }
    SetShown(crosshair.Get(), false);
}

// The item eases towards its place in front of the camera as the camera turns and sways, but is
// carried along by the camera's own travel first: followed in world space alone, it trailed its
// place by speed / smoothSpeed (most of a unit at a walk) and vanished behind the camera.
void ItemInHand::FollowCamera(PickupItem& item, const SceneObject& camera, float dt) {
    SceneObject& held = item.Object();
    const Vec3 carried = held.Position() + (camera.Position() - followedCameraPosition_);
    // Updated only after the line above has used the old value to find how far the camera moved.
    followedCameraPosition_ = camera.Position();
    // With smoothSpeed 10 and a frame of 0.02 s, step is 0.2 and a fifth of the gap closes. A
    // frame of 0.2 s would give 2 and overshoot; the clamp makes it 1, which lands exactly on the
    // target.
    const float step = std::clamp(smoothSpeed * dt, 0.0f, 1.0f);
    // The offset is given in the camera's own axes, so it is rotated before being added to the
    // world position.
    const Vec3 targetPosition = camera.Position() + camera.Rotation() * GetCurrentOffset();
    const Quat targetRotation = camera.Rotation() * item.GetHandRotation();
    held.SetPositionAndRotation(glm::mix(carried, targetPosition, step),
                                glm::slerp(held.Rotation(), targetRotation, step));
}

// --- taking, clearing, dropping, throwing ------------------------------------------------------

void ItemInHand::ShowItemInHand(PickupItem& item) {
    // The outgoing item is hidden, not dropped, and its inventory entry is untouched. If it is the
    // same item as the new one, the steps below switch it on again.
    if (PickupItem* old = currentItem.Get()) {
        old->isPickedUp = false;
        old->Object().SetActive(false);
        if (old->isDynamite)
            old->StopParticlesAndSound(true);
    }
    currentItem = &item;
    // Without this, the first FollowCamera would add all the camera's travel since an item was
    // last held.
    if (playerCamera)
        followedCameraPosition_ = playerCamera->Object().Position();
    // Detached, so that a parent's movement does not add to the positions set here each frame.
    item.Object().SetParent(nullptr);
    item.Object().SetActive(true);
    StopSequence(raise_);
    // RaiseItem uses playerCamera without testing it, so it may only start when there is one.
    if (playerCamera)
        raise_ = StartSequence(RaiseItem(&item));
    item.isPickedUp = true;
    SetShown(crosshair.Get(), item.isNailgun);
    SetShown(ObjectOf(dropButton), HoldsDroppable());
    if (item.isDynamite) {
        // Stops effects that may be left from an earlier time in the hand; ignition follows after
        // kIgniteDelay.
        item.StopParticlesAndSound(true);
        // Neither delayed step is cancelled by a later change of item.
        StartSequence(ShowThrowButtonLater());
        StartSequence(IgniteLater(&item));
    } else if (DynamiteManager::Instance) {
        DynamiteManager::Instance->HideThrowButton();
    }
    // Raised once currentItem and isPickedUp are set, so a listener that reads them sees the new
    // item.
    OnItemChanged.Raise();
    // Comes last to correct the crosshair and drop button set above, which ignore a pause or an
    // active interaction.
    UpdateUI();
}

Sequence ItemInHand::RaiseItem(Ref<PickupItem> item) {
    const SceneObject& camera = playerCamera->Object();
    const Vec3 start =
        camera.Position() + camera.Rotation() * Vec3(defaultOffset.x, kRaiseDrop, defaultOffset.z);
    // Both ends are computed once, from the camera's pose as the raise begins.
    const Vec3 end = camera.Position() + camera.Rotation() * GetCurrentOffset();
    // An item dropped or thrown mid-raise is left to the physics.
    for (float elapsed = 0; elapsed < kRaiseSeconds; elapsed += GetWorld().GetTime().deltaTime) {
        if (currentItem != item)
            co_return;
        item->Object().SetPosition(glm::mix(start, end, elapsed / kRaiseSeconds));
        co_await NextFrame();
    }
    // The loop never reaches the full fraction: with frames of 0.03 s its last step is at 0.09 of
    // 0.1 s. The end position is therefore set here.
    if (currentItem == item)
        item->Object().SetPosition(end);
}

Sequence ItemInHand::ShowThrowButtonLater() {
    co_await WaitSeconds(kThrowButtonDelay);
    if (DynamiteManager::Instance)
        DynamiteManager::Instance->ShowThrowButton();
}

Sequence ItemInHand::IgniteLater(Ref<PickupItem> dynamite) {
    co_await WaitSeconds(kIgniteDelay);
    // The dynamite may have been destroyed during the wait.
    if (dynamite)
        dynamite->IgniteDynamite();
}

void ItemInHand::SwitchItemInHand(PickupItem& newItem) {
    ClearCurrentItem(true);
    ShowItemInHand(newItem);
}

void ItemInHand::ClearCurrentItem(bool deactivateItem) {
    if (PickupItem* item = currentItem.Get()) {
        item->isPickedUp = false;
        if (item->isDynamite)
            item->StopParticlesAndSound(true);
        // A dropped item passes false and stays visible in the world; a replaced one passes true
        // and disappears.
        if (deactivateItem)
            item->Object().SetActive(false);
        currentItem.Reset();
    }
    SetShown(ObjectOf(dropButton), false);
}

void ItemInHand::OnDropButtonClicked() {
    PickupItem* item = currentItem.Get();
    if (!item)
        return;
    // Drop runs while the item is still current. The local pointer then serves RemoveItem, which
    // frees the slot, before the hand lets go.
    item->Drop();
    if (InventorySystem::Instance)
        InventorySystem::Instance->RemoveItem(*item);
    ClearCurrentItem(false);
}

void ItemInHand::OnThrowButtonReleased() {
    // Ignores a release that has no recorded press, which would otherwise throw with a hold time
    // of 0.
    if (!isHoldingThrowButton)
        return;
    isHoldingThrowButton = false;
    // Only a release before the limit throws: with a maximum of 3 s, letting go at 2.9 s throws
    // and at 3 s does not.
    if (throwHoldTime < maxThrowHoldTime)
        ThrowDynamite();
    throwHoldTime = 0;
}

void ItemInHand::ThrowDynamite() {
    if (!Holds(&PickupItem::isDynamite))
        return;
    currentItem->Throw();
    // From here Update no longer moves the dynamite. ClearCurrentItem would also stop its
    // particles and sound, so the reference is reset directly.
    currentItem.Reset();
    SetShown(crosshair.Get(), false);
    throwHoldTime = 0;
}

void ItemInHand::PlayCutAnimation() {
    if (currentItem && currentItem->animator)
        currentItem->animator->SetTrigger("Cut");
}

// --- the interface -----------------------------------------------------------------------------

void ItemInHand::SetInteractionActive(bool active) {
    isInteractionActive = active;
    Log::Info(Format("SetInteractionActive called with value: {0}", active));
    UpdateUI();
}

void ItemInHand::UpdateUI() {
    // A pause overrides the held item and the interaction state; HandleOnResume calls this again
    // to bring back what applies.
    if (isPaused) {
        SetShown(ObjectOf(dropButton), false);
        SetShown(crosshair.Get(), false);
        Log::Info("UpdateUI called during pause - Hiding crosshair and dropButton.");
        return;
    }
    // Scissors get the drop button but no crosshair; a nail gun gets both.
    const bool showDrop = !isInteractionActive && HoldsDroppable();
    const bool showCrosshair = !isInteractionActive && Holds(&PickupItem::isNailgun);
    if (dropButton) {
        SetShown(ObjectOf(dropButton), showDrop);
        Log::Info(showDrop ? "Activating dropButton." : "Deactivating dropButton.");
    }
    if (crosshair) {
        SetShown(crosshair.Get(), showCrosshair);
        Log::Info(showCrosshair ? "Activating crosshair." : "Deactivating crosshair.");
    }
}

void ItemInHand::DisableCrosshair() {
    Log::Info("DisableCrosshair called");
    // Lasts only until an Update in which a nail gun is held with neither a pause nor an
    // interaction, since that shows the crosshair again.
    SetShown(crosshair.Get(), false);
}

void ItemInHand::DisableDropButton() {
    // Does nothing unless a nail gun or scissors are held, so the button keeps its state for other
    // items.
    if (HoldsDroppable())
        SetShown(ObjectOf(dropButton), false);
}

void ItemInHand::EnableDropButton() {
    if (HoldsDroppable())
        SetShown(ObjectOf(dropButton), true);
}

void ItemInHand::DisableThrowButton() {
    if (Holds(&PickupItem::isDynamite))
        SetShown(ObjectOf(throwButton), false);
}

void ItemInHand::EnableThrowButton() {
    if (Holds(&PickupItem::isDynamite))
        SetShown(ObjectOf(throwButton), true);
}

void ItemInHand::UpdateDropButton() {
    // Looks only at the held item; unlike UpdateUI it does not consider a pause or an interaction.
    SetShown(ObjectOf(dropButton), HoldsDroppable());
}

void ItemInHand::HandleOnPause() {
    isPaused = true;
    Log::Info("Game Paused - Hiding crosshair and dropButton.");
    UpdateUI();
}

void ItemInHand::HandleOnResume() {
    // Cleared before UpdateUI, which would otherwise take its pause branch and hide everything
    // again.
    isPaused = false;
    Log::Info("Game Resumed - Updating UI.");
    UpdateUI();
}

// --- the nail gun ------------------------------------------------------------------------------

void ItemInHand::ShootingCheck() {
    const Screen& screen = GetWorld().GetScreen();
    // Aims through the middle of the screen; the division is in whole pixels, so a width of 1921
    // gives 960.
    const CameraRay view =
        playerCamera->ScreenPointToRay(Vec2(float(screen.width / 2), float(screen.height / 2)));
    const int count = GetWorld().GetService<Physics>().RaycastAll(Ray{view.origin, view.direction},
                                                                  kUnlimited, hits_, shootableMask_);
    // A chasing enemy is tried before other targets, even when a shootable object comes earlier in
    // the hits.
    if (AimAtChasingEnemy(std::span<const RaycastHit>(hits_.data(), size_t(count))))
        return;
    for (int i = 0; i < count; ++i) {
        const SceneObject& target = *hits_[size_t(i)].object;
        // Colliders without these tags are passed over and do not shield a target behind them;
        // obstacleMask_ matters only for enemies.
        if (!target.CompareTag("Shootable") && !target.CompareTag("Hatch"))
            continue;
        if (!isFiring && GetWorld().GetTime().time >= nextFireTime)
            FireNailgun(*hits_[size_t(i)].object);
        // The first tagged hit ends the search even if the gun cannot fire yet, so one listed
        // after it is not fired at instead.
        return;
    }
}

// A free line to a chasing enemy holds the gun on him, even while the spacing between shots
// forbids the next one: nothing behind him is fired at meanwhile.
bool ItemInHand::AimAtChasingEnemy(std::span<const RaycastHit> hits) {
    for (size_t i = 0; i < hits.size(); ++i) {
        SceneObject& target = *hits[i].object;
        const EnemyPatrol* enemy = target.CompareTag("Enemy") ? target.GetComponent<EnemyPatrol>() : nullptr;
        // hits.first(i) holds the hits listed before this one; for the first hit it is empty and
        // the line counts as free.
        if (!enemy || !enemy->isChasing || IsLineBlocked(hits.first(i)))
            continue;
        const float now = float(GetWorld().GetTime().time);
        // With shootCooldown 1 and a shot at 10 s, the next may come from 11 s on.
        if (now >= lastShootTime + shootCooldown) {
            Shoot(target);
            lastShootTime = now;
        }
        return true;
    }
    return false;
}

bool ItemInHand::IsLineBlocked(std::span<const RaycastHit> nearer) const {
    // Shifts the mask so that the bit of the hit's layer comes lowest: for layer 8, bit 8 decides.
    // No nearer hits means not blocked.
    return std::any_of(nearer.begin(), nearer.end(),
                       [&](const RaycastHit& hit) { return (obstacleMask_ >> hit.object->Layer()) & 1u; });
}

void ItemInHand::Shoot(SceneObject& target) {
    Animator* gun = currentItem ? currentItem->animator.Get() : nullptr;
    // An item without an animator does not shoot at all: no sound plays and the enemy is not
    // slowed.
    if (!gun)
        return;
    gun->SetTrigger("Fire");
    if (audioSource && currentItem->shootSound)
        audioSource->PlayOneShot(currentItem->shootSound);
    if (EnemyPatrol* enemy = target.GetComponent<EnemyPatrol>())
        enemy->SlowDown();
}

// A shot: the "Fire" animation plays out, then the next may start fireRate later. A "Shootable"
// target is only fired at. Advanced every frame rather than as a timed sequence, so firing
// allocates nothing.
void ItemInHand::FireNailgun(SceneObject& target) {
    // Set before AdvanceShot, which may clear it again within this same call.
    isFiring = true;
    shotTarget_ = &target;
    // Kept for the length of the shot, so a change of item does not make AdvanceShot watch another
    // animator.
    shotAnimator_ = currentItem ? currentItem->animator : Ref<Animator>();
    if (shotAnimator_)
        shotAnimator_->SetTrigger("Fire");
    AdvanceShot();
}

void ItemInHand::AdvanceShot() {
    // normalizedTime reaches 1 when the state on layer 0 has played through once. With no animator
    // the shot ends at once.
    if (shotAnimator_ && shotAnimator_->GetCurrentStateInfo(0).normalizedTime < 1)
        return;
    // fireRate is a pause in seconds, so a larger value fires more slowly: a shot ending at 12 s
    // with 0.5 allows the next from 12.5 s.
    nextFireTime = float(GetWorld().GetTime().time) + fireRate;
    isFiring = false;
    NailHatch();
}

// A nail that struck a hatch counts as one hit on it; firing at it then stops by itself, since an
// open hatch's collider is off and no longer under the crosshair.
void ItemInHand::NailHatch() {
    // The target may have been destroyed while the animation played, and a "Shootable" one without
    // a Hatch ends here too.
    Hatch* hatch = shotTarget_ ? shotTarget_->GetComponent<Hatch>() : nullptr;
    if (!hatch || hatch->IsOpened)
        return;
    hatch->RegisterHit();
    // IsOpened was false above, so Use runs only for the hit that opens the hatch, not for the
    // hits before it.
    if (hatch->IsOpened && currentItem)
        currentItem->Use();
}

}  // namespace lk
