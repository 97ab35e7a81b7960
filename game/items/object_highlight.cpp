// The hint button: its mode rule, the rewarded gate of the later presses, the glow and its lock.
#include "game/items/object_highlight.h"

#include "game/common/game_mode.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(ObjectHighlight)

bool ObjectHighlight::ModeAllowsHints(GameMode mode) {
    return mode != GameMode::High && mode != GameMode::Hard;
}

namespace {

constexpr std::string_view kEmissionKeyword = "_EMISSION";
constexpr std::string_view kEmissionColor = "_EmissionColor";

bool ShowsTheGlow(const Material& material) {
    return material.IsKeywordEnabled(kEmissionKeyword) &&
           material.GetColor(kEmissionColor) == ObjectHighlight::kHighlightColor;
}

}  // namespace

void ObjectHighlight::Reflect(FieldVisitor& v) {
    v.Editor("interactiveObjects", interactiveObjects);
    v.Editor("highlightButton", highlightButton);
    v.Editor("highlightLayer", highlightLayer);
    v.Editor("highlightDuration", highlightDuration);
    v.Editor("cooldownDuration", cooldownDuration);
    v.Editor("highlightSound", highlightSound);
    v.Editor("highlightCamera", highlightCamera);
    v.State("isCooldown", isCooldown);
    v.State("originalLayers", originalLayers);
    v.State("audioSource", audioSource);
    v.State("highlightClickCount", highlightClickCount);
    v.State("isAdClosed", isAdClosed);
    v.State("isRewarded", isRewarded);
}

void ObjectHighlight::Awake() {
    adSite_.emplace(*this, kHintAdSite, AdSiteFlags{isAdClosed, &isRewarded, [this] { StartHighlight(); }});
}

void ObjectHighlight::Start() {
    buttonUsable_ = ModeAllowsHints(GetStoredGameMode(GetWorld().Preferences()));
    if (highlightButton) {
        if (buttonUsable_)
            highlightButton->onClick.Subscribe(this, &ObjectHighlight::ActivateHighlight);
    } else {
        Log::Error("ObjectHighlight: highlightButton is not assigned.");
        buttonUsable_ = false;
    }
    SetButtonInteractable(true);

    audioSource = &Object().AddComponent<AudioSource>();
    audioSource->SetPlayOnAwake(false);
    audioSource->SetSpatialBlend(0);
    if (highlightSound)
        audioSource->SetClip(highlightSound);

    if (highlightCamera)
        highlightCamera->Object().SetActive(false);
    if (GetWorld().Layers().NameToLayer(highlightLayer) < 0)
        Log::Error(Format("ObjectHighlight: there is no layer '{0}'; the glow stays behind the walls.",
                          highlightLayer));
    adSite_->SubscribeToAdEvents();
}

void ObjectHighlight::OnDestroy() {
    if (adSite_)
        adSite_->UnsubscribeFromAdEvents();
}

void ObjectHighlight::SetButtonInteractable(bool interactable) {
    if (highlightButton)
        highlightButton->interactable = interactable && buttonUsable_;
}

// One at a time: while the gate or the glow and its lock run, a press neither counts nor starts
// a second gate, so it can never hand out a free hint.
void ObjectHighlight::ActivateHighlight() {
    if (!buttonUsable_ || isCooldown || IsGateRunning())
        return;
    ++highlightClickCount;
    if (highlightClickCount == 1) {
        StartHighlight();
        return;
    }
    SetButtonInteractable(false);
    gate_ = StartSequence(ShowRewardedAdAndHighlight());
}

// The reward's glow starts in the hidden callback (the site's onRewardedClose); without an ad in
// time the gate's not-ready step gives it. Otherwise the button comes back at once.
Sequence ObjectHighlight::ShowRewardedAdAndHighlight() {
    co_await adSite_->RunGate({.first = {}, .closing = {}, .notReady = [this] { StartHighlight(); }});
    if (!isCooldown)
        SetButtonInteractable(true);
}

void ObjectHighlight::StartHighlight() {
    if (isCooldown)
        return;
    if (highlightSound && audioSource)
        audioSource->Play();
    SetButtonInteractable(false);
    isCooldown = true;
    StartSequence(HighlightRoutine());
}

// Game time: the glow stands still with the pause.
Sequence ObjectHighlight::HighlightRoutine() {
    if (highlightCamera)
        highlightCamera->Object().SetActive(true);
    SetEmission(true);
    co_await WaitSeconds(highlightDuration);
    SetEmission(false);
    if (highlightCamera)
        highlightCamera->Object().SetActive(false);
    co_await WaitSeconds(cooldownDuration);
    SetButtonInteractable(true);
    isCooldown = false;
}

void ObjectHighlight::SetEmission(bool state) {
    if (state == glowOn_)
        return;  // a second "on" would take the glow itself for the colours to give back
    glowOn_ = state;
    if (state) {
        CollectRenderers();
        const int layer = GetWorld().Layers().NameToLayer(highlightLayer);
        for (size_t i = 0; i < glowing_.size(); ++i)
            Glow(glowing_[i], originalLayers[i], layer);
        return;
    }
    for (size_t i = 0; i < glowing_.size(); ++i)
        Restore(glowing_[i], originalLayers[i]);
}

// Every renderer of each listed object and its children, hidden ones too (a part that shows
// later). A destroyed object reads as empty and adds none.
void ObjectHighlight::CollectRenderers() {
    glowing_.clear();
    for (const Ref<SceneObject>& object : interactiveObjects) {
        if (!object)
            continue;
        scratch_.clear();
        object->GetComponentsInChildren<MeshRenderer>(scratch_, true);
        for (MeshRenderer* renderer : scratch_)
            glowing_.push_back({.renderer = renderer, .emission = false, .emissionColor = {}});
    }
    originalLayers.resize(glowing_.size());
}

void ObjectHighlight::Glow(GlowingRenderer& entry, int& originalLayer, int layer) {
    MeshRenderer& renderer = *entry.renderer;
    Material& material = renderer.GetMaterial();
    entry.emission = material.IsKeywordEnabled(kEmissionKeyword);
    entry.emissionColor = material.GetColor(kEmissionColor);
    originalLayer = renderer.RenderLayerOverride();
    if (layer >= 0)
        renderer.SetRenderLayer(layer);
    material.EnableKeyword(kEmissionKeyword);
    material.SetColor(kEmissionColor, kHighlightColor);
}

// A material lit by something else during the glow (a lamp of a fitted lever) keeps its light.
void ObjectHighlight::Restore(const GlowingRenderer& entry, int originalLayer) {
    MeshRenderer* renderer = entry.renderer.Get();
    if (!renderer)
        return;
    renderer->SetRenderLayer(originalLayer);
    Material& material = renderer->GetMaterial();
    if (!ShowsTheGlow(material))
        return;
    if (entry.emission)
        material.EnableKeyword(kEmissionKeyword);
    else
        material.DisableKeyword(kEmissionKeyword);
    material.SetColor(kEmissionColor, entry.emissionColor);
}

}  // namespace lk
