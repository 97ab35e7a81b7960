// A hint object's taps and the display of its panel.
#include "game/items/hint_trigger.h"

#include "game/flow/pause_manager.h"
#include "game/items/layer_names.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(HintTrigger)

void HintTrigger::Reflect(FieldVisitor& v) {
    v.Editor("hintUI", hintUI);
    v.Editor("displayTime", displayTime);
    v.Editor("ignoreLayers", ignoreLayers);
    v.Editor("playerCamera", playerCamera);
    v.State("animator", animator);
    v.State("isPointerDown", isPointerDown);
    v.State("currentHitObject", currentHitObject);
}

void HintTrigger::Awake() {
    // Inverted, so the listed layers are the ones the ray passes through; a collider on another
    // layer still stops it and covers the hint.
    rayMask_ = ~MaskFromLayerNames(GetWorld(), ignoreLayers, "HintTrigger", "ignoreLayers");
    if (!playerCamera)
        Log::Warning(Format("HintTrigger on '{0}': playerCamera is not assigned; its taps are not heard.",
                            Object().Name()));
    if (!hintUI) {
        Log::Warning(
            Format("HintTrigger on '{0}': hintUI is not assigned; a tap shows nothing.", Object().Name()));
        // animator stays null here. DisplayHint tests both references, so a tap still runs its
        // timer.
        return;
    }
    animator = hintUI->GetComponent<Animator>();
    if (!animator)
        Log::Error(
            Format("The hint panel '{0}' has no Animator: it shows without its animation.", hintUI->Name()));
}

void HintTrigger::OnDestroy() {
    // shown_ is shared by all hints, so a hint clears it only while it is the one recorded there.
    if (shown_.Get() == this)
        shown_.Reset();
}

void HintTrigger::Update() {
    if (!playerCamera)
        return;
    ForEachTapEnd(
        GetWorld().GetInput(), *playerCamera, [this](const Touch& t, const Ray& r) { OnPress(t, r); },
        [this](const Touch& t, const Ray& r) { OnRelease(t, r); });
}

// The pause and the advertising gates stand the game still: a tap then is no tap on the world.
bool HintTrigger::IsWorldTap(Vec2 screenPoint) const {
    World& world = GetWorld();
    return !PauseManager::IsPaused() && world.GetTime().timeScale > 0 &&
           !world.GetService<Interface>().IsPointerOverInterface(screenPoint);
}

SceneObject* HintTrigger::HitOwnCollider(const Ray& ray) const {
    RaycastHit hit;
    if (!GetWorld().GetService<Physics>().Raycast(ray, kTapDistance, hit, rayMask_))
        return nullptr;
    return hit.collider && &hit.collider->Object() == &Object() ? hit.object : nullptr;
}

void HintTrigger::OnPress(const Touch& touch, const Ray& ray) {
    SceneObject* hit = IsWorldTap(touch.position) ? HitOwnCollider(ray) : nullptr;
    // Set runs for a miss too, with null, so the lift of this finger cannot match an object from
    // an earlier press.
    presses_.Set(touch.fingerId, hit);
    if (hit) {
        isPointerDown = true;
        currentHitObject = hit;
    }
}

void HintTrigger::OnRelease(const Touch& touch, const Ray& ray) {
    SceneObject* pressed = presses_.Find(touch.fingerId);
    // The record goes before the early returns below, so a cancelled touch or a lift over the
    // interface leaves none behind.
    presses_.Remove(touch.fingerId);
    isPointerDown = presses_.Count() > 0;
    if (!isPointerDown)
        currentHitObject.Reset();
    if (!pressed || touch.phase != TouchPhase::Ended || !IsWorldTap(touch.position))
        return;
    // The ray is cast again at the lift: a finger that slid off the object shows nothing.
    if (HitOwnCollider(ray) == pressed)
        ShowHint();
}

void HintTrigger::ShowHint() {
    if (HintTrigger* other = shown_.Get(); other && other != this)
        other->HidePanel();
    shown_ = this;
    // Without this stop the earlier timer would hide the panel early: at 2.4 s of display, a
    // second tap after 2 s would leave only 0.4 s.
    StopSequence(display_);
    display_ = StartSequence(DisplayHint());
}

void HintTrigger::HidePanel() {
    StopSequence(display_);
    if (hintUI)
        hintUI->SetActive(false);
}

Sequence HintTrigger::DisplayHint() {
    Log::Info("Displaying hint");
    if (hintUI && !hintUI->ActiveSelf())
        hintUI->SetActive(true);
    if (animator) {
        animator->Play("Show", -1, 0);
        Log::Info("Animation triggered");
    }
    co_await WaitSeconds(displayTime);
    // Tested again because the panel may have been destroyed during the wait.
    if (hintUI)
        hintUI->SetActive(false);
    if (shown_.Get() == this)
        shown_.Reset();
    Log::Info("Hint hidden");
}

}  // namespace lk
