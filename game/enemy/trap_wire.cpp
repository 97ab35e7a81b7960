/*
 * Cuts the wire: plays the snip, lets the hand play its cutting animation if it holds the
 * scissors, and switches the wire's object off.
 */
#include "game/enemy/trap_wire.h"

#include "game/items/item_in_hand.h"
#include "game/items/pickup_item.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(TrapWire)

void TrapWire::Reflect(FieldVisitor& v) {
    v.Editor("cutSound", cutSound);
    v.Editor("externalAudioSource", externalAudioSource);
}

void TrapWire::Awake() {
    internalAudioSource = &Object().AddComponent<AudioSource>();
    // The source exists only for the snip, so it must stay silent until CutWire plays it.
    internalAudioSource->SetPlayOnAwake(false);
}

void TrapWire::CutWire() {
    if (cutSound) {
        const bool external = bool(externalAudioSource);
        // The fallback source is made in Awake, so CutWire relies on Awake having run unless an
        // external source is set.
        AudioSource& source = external ? *externalAudioSource : *internalAudioSource;
        source.PlayOneShot(cutSound);
        Log::Info(std::string(external ? "Playing cut sound on the external audio source: "
                                       : "Playing cut sound on the wire's own audio source: ") +
                  cutSound->Name());
    }
    ItemInHand* hand = GetWorld().FindObjectOfType<ItemInHand>();
    // Decides only about the animation: the wire is switched off below whatever the hand holds.
    if (hand && hand->currentItem && hand->currentItem->Object().Name() == "Scissors") {
        hand->PlayCutAnimation();
        Log::Info("Playing cut animation for scissors.");
    }
    Object().SetActive(false);
    Log::Info("Trap wire has been cut: " + Object().Name());
}

}  // namespace lk
