#pragma once
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/render.h"
#include "game/puzzles/prop_tap.h"

namespace lk {

/// A chest that opens when tapped (pressed and lifted on it, within `maxInteractionDistance`, its
/// collider on `interactableLayer`): "isOpen" and the trigger "Open" on `chestAnimator`, and
/// `chestAudioSource` plays. Taps are ignored while the opening runs, that is until the state
/// "OpenChestAnimation" has played out, or `openingTimeout` seconds of game time have passed
/// without it (a missing state never leaves the chest shut for good). One per chest; per frame a
/// touch test, and one ray cast at each press and lift on the world.
class ChestInteraction : public Behaviour {
    LK_BEHAVIOUR(ChestInteraction)
public:
    Ref<Animator> chestAnimator;
    Ref<AudioSource> chestAudioSource;
    Ref<Camera> mainCamera;
    float maxInteractionDistance = 2;
    std::vector<std::string> interactableLayer;
    bool isAnimating = false;
    float openingTimeout = 5;  // seconds of game time the opening may take at most

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool IsChestAt(Vec2 screenPoint);
    void OpenChest();
    void CheckOpeningEnded();

    LayerMask mask_ = 0;
    float openingSeconds_ = 0;
    PropTap tap_;
};

}  // namespace lk
