/*
 * Turns a completed tap on a prop into a sound and a set of fades. Each frame Update feeds
 * PropTap, which calls IsPropAt at the press and the lift; that casts the ray and leaves the hit
 * part in `tappedPart_` for StartFades. One FadeOut sequence then runs per object, and they share
 * `runningFades_`, from which `isFading` is derived to block further taps.
 */
#include "game/puzzles/object_sound_interaction.h"

#include <algorithm>

#include "game/items/layer_names.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(ObjectSoundInteraction)

namespace {
constexpr size_t kRayHits = 16;
}

void ObjectSoundInteraction::Reflect(FieldVisitor& v) {
    v.Editor("objectAudioSource", objectAudioSource);
    v.Editor("mainCamera", mainCamera);
    v.Editor("maxInteractionDistance", maxInteractionDistance);
    v.Editor("interactableTag", interactableTag);
    v.Editor("ignoreLayers", ignoreLayers);
    v.Editor("fadeDuration", fadeDuration);
    v.Editor("additionalObjectsToFade", additionalObjectsToFade);
    v.State("isFading", isFading);
}

void ObjectSoundInteraction::Awake() {
    // The named layers are inverted into the layers the ray may hit: a mask of binary 100 becomes
    // every bit except that one.
    rayMask_ = ~MaskFromLayerNames(GetWorld(), ignoreLayers, "ObjectSoundInteraction", "ignoreLayers");
    hits_.resize(kRayHits);
}

void ObjectSoundInteraction::Start() {
    if (objectAudioSource)
        objectAudioSource->Stop();
    if (!mainCamera)
        Log::Error("ObjectSoundInteraction on '" + Object().Path() +
                   "': no mainCamera; the prop cannot be tapped.");
}

void ObjectSoundInteraction::Update() {
    // Completed is called during a fade as well, so its press state keeps up with the touches; the
    // result is dropped afterwards.
    const bool tapped = tap_.Completed(GetWorld(), [this](Vec2 point) { return IsPropAt(point); });
    if (tapped && !isFading && tappedPart_)
        StartFades(*tappedPart_);
}

// Untagged things (a rug's edge, a lamp's glass) do not hide the prop; anything tagged does.
SceneObject* ObjectSoundInteraction::DecidingObjectAt(Vec2 screenPoint) {
    if (!mainCamera)
        return nullptr;
    const CameraRay view = mainCamera->ScreenPointToRay(screenPoint);
    const int count = GetWorld().GetService<Physics>().RaycastAll({view.origin, view.direction},
                                                                  maxInteractionDistance, hits_, rayMask_);
    // The first tagged hit ends the search. With an untagged rug, a tagged wall and then the prop,
    // the wall is returned and IsPropAt answers false.
    for (int i = 0; i < count; ++i)
        if (!hits_[size_t(i)].object->CompareTag("Untagged"))
            return hits_[size_t(i)].object;
    return nullptr;
}

// Only this prop answers: another prop's tap is that prop's.
bool ObjectSoundInteraction::IsPropAt(Vec2 screenPoint) {
    SceneObject* hit = DecidingObjectAt(screenPoint);
    const bool onProp = hit && hit->CompareTag(interactableTag) && hit->IsChildOf(Object());
    tappedPart_ = onProp ? hit : nullptr;
    return onProp;
}

void ObjectSoundInteraction::StartFades(SceneObject& tapped) {
    if (objectAudioSource && !objectAudioSource->IsPlaying())
        objectAudioSource->Play();
    Log::Info("Sound prop tapped: " + tapped.Path());
    StartSequence(FadeOut(&tapped));
    // The tapped part may also be in the list; skipping it keeps two sequences from fading the
    // same object.
    for (const Ref<SceneObject>& other : additionalObjectsToFade)
        if (other && other.Get() != &tapped)
            StartSequence(FadeOut(other));
}

// Game time: the fade stands still under the pause. Each fade counts itself in and out, so the
// first to end does not declare the others done.
Sequence ObjectSoundInteraction::FadeOut(Ref<SceneObject> target) {
    struct Faded {
        Ref<MeshRenderer> renderer;
        Color start;
    };
    std::vector<Faded> faded;
    std::vector<MeshRenderer*> renderers;
    target->GetComponentsInChildren<MeshRenderer>(renderers);
    for (MeshRenderer* renderer : renderers) {
        renderer->GetMaterial().SetTransparent(true);
        faded.push_back({renderer, renderer->GetMaterial().GetColor("_Color")});
    }
    // Leaves before the count goes up, since the matching decrement at the end would not be
    // reached.
    if (faded.empty())
        co_return;
    ++runningFades_;
    isFading = true;
    auto setOpacity = [&faded](float opacity) {
        for (const Faded& f : faded)
            if (f.renderer)
                f.renderer->GetMaterial().SetColor("_Color", {f.start.r, f.start.g, f.start.b, opacity});
    };
    float elapsed = 0;
    // With a duration of 6, opacity is 0.75 at 1.5 s. A duration of 0 skips the loop, and with it
    // the division, and the target goes off at once.
    while (elapsed < fadeDuration) {
        setOpacity(std::clamp(1 - elapsed / fadeDuration, 0.0f, 1.0f));
        elapsed += GetWorld().GetTime().deltaTime;
        co_await NextFrame();
    }
    setOpacity(0);
    if (target)
        target->SetActive(false);
    // With two fades running, the first to end takes the count from 2 to 1 and `isFading` stays
    // true.
    --runningFades_;
    isFading = runningFades_ > 0;
}

}  // namespace lk
