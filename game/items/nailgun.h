#pragma once
#include "engine/audio.h"
#include "engine/core.h"

namespace lk {

/// The finished nail gun's hooks for its firing animation: the clip's events call `CreateNail`
/// and `PlayNailgunSound` by name as the recoil starts. An audio source is added at creation. No
/// frame work.
class Nailgun : public Behaviour {
    LK_BEHAVIOUR(Nailgun)
public:
    Asset<AudioClip> nailgunSound;
    Ref<AudioSource> audioSource;

    void CreateNail();
    void PlayNailgunSound();

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    bool ReceiveMessage(std::string_view method, const MessageArg& arg) override;
};

}  // namespace lk
