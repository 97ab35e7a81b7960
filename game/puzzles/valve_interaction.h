#pragma once
#include <array>
#include <string>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/physics.h"
#include "engine/render.h"

namespace lk {

class ItemInHand;

/// The boiler's two valve sockets, fitted by walking into a socket's trigger volume (tagged
/// `requiredTag1` or `requiredTag2`) with that socket's own wheel in the hand; any other part
/// stays in the hand. A fitted valve turns, its gauge drops, its steam and hiss die away over
/// `smokeFadeDuration`, and the second one lights the lamp and `IndicatorA` `activationDelay`
/// later. The class-wide flags belong to one game: they are reset when the behaviour is created.
/// One per game scene, on the player body. No frame work but a running steam fade.
class ValveInteraction : public Behaviour {
    LK_BEHAVIOUR(ValveInteraction)
public:
    static inline bool isValve1Logged = false;
    static inline bool isValve2Logged = false;

    std::string valveItemName1 = "Valve1";
    std::string valveItemName2 = "Valve2";
    Asset<AudioClip> valveTurnSound;
    Asset<AudioClip> indicatorBeepSound;
    Ref<Animator> valveAnimator1;
    Ref<Animator> valveAnimator2;
    std::string requiredTag1 = "ValveTrigger1";
    std::string requiredTag2 = "ValveTrigger2";
    Ref<ItemInHand> itemInHand;
    Ref<ParticleEmitter> smokeParticleSystem1;
    Ref<ParticleEmitter> smokeParticleSystem2;
    Ref<AudioSource> smokeAudioSource1;
    Ref<AudioSource> smokeAudioSource2;
    Ref<Animator> pressureGaugeAnimator1;
    Ref<Animator> pressureGaugeAnimator2;
    float smokeFadeDuration = 2;
    Ref<MeshRenderer> indicatorRenderer;
    Color emissionColor{0, 1, 0, 1};
    float activationDelay = 1.5f;
    Ref<SceneObject> valveTrigger1;
    Ref<SceneObject> valveTrigger2;
    bool isValve1Used = false;
    bool isValve2Used = false;
    Ref<AudioSource> audioSource;
    Ref<SceneObject> valveHint1;
    Ref<SceneObject> valveHint2;

    void CheckAndActivateIndicator();
    void ActivateIndicator();

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    /// One socket with its own wheel: the tag of its volume, the wheel's name, its steam.
    struct Valve {
        std::string* tag;
        std::string* itemName;
        Ref<Animator>* wheel;
        Ref<ParticleEmitter>* smoke;
        Ref<AudioSource>* hiss;
        Ref<Animator>* gauge;
        Ref<SceneObject>* trigger;
        Ref<SceneObject>* hint;
        bool* used;
        bool* logged;
        std::string_view turnTrigger;
        std::string_view usedLine;
        std::string_view hintLine;
    };
    std::array<Valve, 2> Valves();
    void ActivateValve(const Valve& valve);
    void DisableHintTrigger(const Valve& valve);
    Sequence FadeOutSmoke(Ref<ParticleEmitter> smoke, Ref<AudioSource> hiss);
    Sequence ActivateIndicatorWithDelay();

    bool canFit_ = false;  // Start found what fitting needs
};

}  // namespace lk
