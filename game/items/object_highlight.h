#pragma once
#include <optional>
#include <vector>

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "game/common/game_mode.h"
#include "game/flow/ad_site.h"

namespace lk {

/// The hint button of the game scene, one per scene. A press makes every listed interactive
/// object glow yellow for `highlightDuration` seconds of game time, drawn over the scenery by the
/// highlight camera, then locks the button for `cooldownDuration`. The first press of a game is
/// free; each later one goes through the rewarded advertising gate and glows only when the reward
/// was granted or no ad could be had in time. The button is off in High and Hard.
///
/// The glow moves only the drawing of an object's renderers (its own and its children's) to
/// `highlightLayer`: colliders keep their layers, so taps and sight see the objects as before. It
/// remembers each material's emission and gives it back afterwards, unless something else lit the
/// material meanwhile (a lamp that lights during the glow stays lit). Presses while the gate or
/// the glow and its lock run are ignored. Destroyed objects (a stick that went off) are skipped.
/// No frame work; a glow's start and end walk the listed objects once, without allocating once the
/// first glow has sized the list of renderers.
class ObjectHighlight : public Behaviour {
    LK_BEHAVIOUR(ObjectHighlight)
public:
    /// The glow's colour: 255, 235, 4 at full opacity.
    static constexpr Color kHighlightColor{1, 0.92156863f, 0.015686275f, 1};

    std::vector<Ref<SceneObject>> interactiveObjects;
    Ref<Button> highlightButton;
    std::string highlightLayer = "Highlight";
    float highlightDuration = 10;
    float cooldownDuration = 2;
    Asset<AudioClip> highlightSound;
    Ref<Camera> highlightCamera;
    bool isCooldown = false;
    std::vector<int> originalLayers;  // the render layer of each glowing renderer, before the glow
    Ref<AudioSource> audioSource;
    int highlightClickCount = 0;
    bool isAdClosed = false;
    bool isRewarded = false;

    /// Whether the mode gives the player hints at all: High and Hard do not.
    static bool ModeAllowsHints(GameMode mode);

    /// The hint button's press.
    void ActivateHighlight();
    /// Starts the glow and its lock, unless they run already.
    void StartHighlight();
    /// Switches the glow of every interactive object on or off.
    void SetEmission(bool state);

    /// Whether the rewarded gate of a press runs now.
    bool IsGateRunning() const { return IsRunning(gate_); }

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// One renderer's part of the glow: what it was before, to give back after.
    struct GlowingRenderer {
        Ref<MeshRenderer> renderer;
        bool emission = false;
        Color emissionColor;
    };

    bool IsButtonUsable() const;
    void SetButtonInteractable(bool interactable);
    void CollectRenderers();
    void Glow(GlowingRenderer& entry, int& originalLayer, int layer);
    void Restore(const GlowingRenderer& entry, int originalLayer);
    Sequence ShowRewardedAdAndHighlight();
    Sequence HighlightRoutine();

    std::optional<AdSite> adSite_;
    SequenceHandle gate_;
    bool buttonUsable_ = false;  // the mode allows hints and the button is there
    bool glowOn_ = false;
    std::vector<GlowingRenderer> glowing_;
    std::vector<MeshRenderer*> scratch_;
};

}  // namespace lk
