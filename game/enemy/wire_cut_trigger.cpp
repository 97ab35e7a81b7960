/*
 * Cuts the wire when something carrying the scissors enters the trigger, then opens the hatch
 * after a delay. OnTriggerEnter does the cutting at once and leaves the hatch to the
 * OpenHatchLater sequence; both play their sounds through PlayOnce, which builds a temporary
 * object for each clip.
 */
#include "game/enemy/wire_cut_trigger.h"

#include "game/items/item_in_hand.h"
#include "game/items/pickup_item.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(WireCutTrigger)

namespace {
constexpr float kHatchAfter = 1;

Sequence DestroyAfter(World& world, Ref<SceneObject> object, float seconds) {
    co_await WaitSeconds(seconds);
    // The object may have been destroyed during the wait; the reference then reads empty and there
    // is nothing left to do.
    if (object)
        world.Destroy(*object);
}
}  // namespace

void WireCutTrigger::Reflect(FieldVisitor& v) {
    v.Editor("wireObject", wireObject);
    v.Editor("cutSound", cutSound);
    v.Editor("hatchObject", hatchObject);
    v.Editor("hatchSound", hatchSound);
    v.Editor("scissorsHintTrigger", scissorsHintTrigger);
    v.State("hasTriggered", hasTriggered);
}

void WireCutTrigger::Start() {
    if (hatchObject)
        hatchAnimator = hatchObject->GetComponent<Animator>();
    if (!scissorsHintTrigger)
        Log::Error("ScissorsHintTrigger is not assigned in the inspector");
}

void WireCutTrigger::OnTriggerEnter(Collider& other) {
    if (hasTriggered)
        return;
    ItemInHand* hand = other.Object().GetComponentInChildren<ItemInHand>();
    if (!hand || !hand->currentItem || hand->currentItem->Object().Name() != "Scissors")
        return;
    // Set only after the scissors are found, so entering without them does not use up the trigger.
    hasTriggered = true;
    hand->PlayCutAnimation();
    PlayOnce(cutSound);
    if (wireObject)
        wireObject->SetActive(false);
    StartSequence(OpenHatchLater());
    if (scissorsHintTrigger) {
        Log::Info("Disabling trigger object " + scissorsHintTrigger->Name());
        scissorsHintTrigger->SetActive(false);
    }
}

Sequence WireCutTrigger::OpenHatchLater() {
    co_await WaitSeconds(kHatchAfter);
    PlayOnce(hatchSound);
    // The hatch or its animator may be missing; the sound has been played by then all the same.
    if (hatchAnimator)
        hatchAnimator->SetTrigger("Activate");
}

// Heard as it is, wherever the player stands: a sound of the player's own doing.
void WireCutTrigger::PlayOnce(const Asset<AudioClip>& clip) {
    if (!clip)
        return;
    SceneObject& carrier = GetWorld().CreateObject("TempAudio");
    AudioSource& source = carrier.AddComponent<AudioSource>();
    source.SetClip(clip);
    source.SetSpatialBlend(0);
    source.Play();
    // The sequence runs on the carrier's own source, not on this trigger, so the carrier is
    // cleaned up after the clip's length even if the trigger is gone by then.
    source.StartSequence(DestroyAfter(GetWorld(), &carrier, clip->Length()));
}

}  // namespace lk
