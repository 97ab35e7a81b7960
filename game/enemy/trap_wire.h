#pragma once
#include "engine/audio.h"
#include "engine/core.h"

namespace lk {

/// The trip wire of an arrow trap, a child of its `ArrowTrap`, on the layer the player's taps cut
/// wires on. `CutWire` (a tap on it with the scissors in the hand) snips it and switches its object
/// off, which disarms the trap for good. An audio source is added at creation for the snip, used
/// unless `externalAudioSource` is set. No frame work.
class TrapWire : public Behaviour {
    LK_BEHAVIOUR(TrapWire)
public:
    Asset<AudioClip> cutSound;
    Ref<AudioSource> externalAudioSource;
    Ref<AudioSource> internalAudioSource;

    void CutWire();

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace lk
