#pragma once
#include <string_view>
#include <vector>

#include "engine/core.h"
#include "engine/physics.h"
#include "engine/ui.h"

namespace lk {

class ObjectHighlight;
class PlayerInteraction;

/// A small dot at the screen's centre that brightens when a tap there would reach something: the
/// first collider along the main camera's view through the centre, within the player's reach
/// (`PlayerInteraction.defaultPickupDistance`), belongs to one of the hint's interactive objects
/// (`ObjectHighlight.interactiveObjects`). A player's choice (kPreferenceKey, off by default),
/// shown only in the modes that allow hints: High and Hard withhold every help. One per game
/// scene, on the HUD; Start reads the choice, SetCueOn changes it at once.
/// Update: one ray cast and a walk of the listed objects while shown; no allocation.
class ReachCue : public Behaviour {
    LK_BEHAVIOUR(ReachCue)
public:
    static constexpr std::string_view kPreferenceKey = "ReachCue";

    Ref<Image> cueImage;
    Ref<ObjectHighlight> highlight;
    Ref<PlayerInteraction> playerInteraction;
    std::vector<std::string>
        ignoredLayers;  // what the view passes through (the player's body, triggers' layer)
    float dimAlpha = 0.2f;
    float brightAlpha = 0.9f;
    bool isShown = false;    // the choice is on and the mode allows it
    bool isInReach = false;  // this frame's answer

    /// Whether the first thing along `ray` within `reach` is, or is part of, an interactive object.
    bool Reaches(const Ray& ray, float reach);
    /// The player's choice from the settings: stored by the toggle, applied here at once.
    void SetCueOn(bool on);

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    void Show(bool shown);
    bool modeAllows_ = false;
    LayerMask viewMask_ = kAllLayers;
};

}  // namespace lk
