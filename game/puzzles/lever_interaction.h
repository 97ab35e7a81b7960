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

/// The lever machine's three sockets, fitted by walking into a socket's trigger volume with its
/// handle in the hand (on the player body, so it hears every volume the player enters). A fitted
/// lever turns, lights its small lamp `miniIndicatorDelay` later, and the third one lights the
/// main lamp and `IndicatorB` `activationDelay` later. A wrong handle stays in the hand. The
/// class-wide count and flags belong to one game: they are reset when the behaviour is created. A
/// fitted socket's hint (its HintTrigger and its mark) is switched off.
/// One per game scene. No frame work; a trigger entry costs three comparisons.
class LeverInteraction : public Behaviour {
    LK_BEHAVIOUR(LeverInteraction)
public:
    static inline int NumberOfLeversActivated = 0;
    static inline bool isRedLeverLogged = false;
    static inline bool isYellowLeverLogged = false;
    static inline bool isBlueLeverLogged = false;
    /// The class-wide values above, for dumps.
    static void ReflectClassWide(FieldVisitor& v);
    static void ResetClassWideValues();

    std::string redLeverItemName = "RedLever";
    std::string yellowLeverItemName = "YellowLever";
    std::string blueLeverItemName = "BlueLever";
    Asset<AudioClip> leverTurnSound;
    Asset<AudioClip> mainIndicatorBeepSound;
    Ref<Animator> redLeverAnimator;
    Ref<Animator> yellowLeverAnimator;
    Ref<Animator> blueLeverAnimator;
    Ref<ItemInHand> itemInHand;
    Ref<MeshRenderer> redLeverIndicatorRenderer;
    Ref<MeshRenderer> yellowLeverIndicatorRenderer;
    Ref<MeshRenderer> blueLeverIndicatorRenderer;
    Ref<MeshRenderer> mainIndicatorRenderer;
    Ref<SceneObject> redLeverTrigger;
    Ref<SceneObject> yellowLeverTrigger;
    Ref<SceneObject> blueLeverTrigger;
    Ref<SceneObject> redLeverHint;  // the sockets' hint marks, hidden once fitted; may be empty
    Ref<SceneObject> yellowLeverHint;
    Ref<SceneObject> blueLeverHint;
    Color emissionColor{0, 1, 0, 1};
    float activationDelay = 1;
    float miniIndicatorDelay = 1;
    bool isRedLeverUsed = false;
    bool isYellowLeverUsed = false;
    bool isBlueLeverUsed = false;
    Ref<AudioSource> audioSource;

    void ActivateRedLever(std::string_view triggerName);
    void ActivateYellowLever(std::string_view triggerName);
    void ActivateBlueLever(std::string_view triggerName);
    void CheckAndActivateMainIndicator();
    void ActivateMainIndicator();

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    /// One socket: its handle, lever, lamp, volume and flags.
    struct Lever {
        std::string* itemName;
        Ref<Animator>* animator;
        Ref<MeshRenderer>* lamp;
        Ref<SceneObject>* trigger;
        Ref<SceneObject>* hint;
        bool* used;
        bool* logged;
        std::string_view turnTrigger;
        std::string_view usedLine;
    };
    std::array<Lever, 3> Levers();
    void ActivateLever(const Lever& lever, std::string_view triggerName);
    /// The fitted socket says nothing more: its HintTrigger is switched off, its mark hidden.
    void DisableHintTrigger(const Lever& lever);
    void PlayOnce(const Asset<AudioClip>& clip);
    Sequence ActivateMiniIndicatorWithDelay(Ref<MeshRenderer> indicatorRenderer);
    Sequence ActivateMainIndicatorWithDelay();

    bool canFit_ = false;  // Start found what fitting needs
};

}  // namespace lk
