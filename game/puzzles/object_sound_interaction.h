#pragma once
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "game/puzzles/prop_tap.h"

namespace lk {

/// A prop that sounds when tapped and then fades out of existence: a tap (pressed and lifted on
/// the prop or one of its children tagged `interactableTag`, within `maxInteractionDistance`, seen
/// through untagged things on the way) plays `objectAudioSource` and fades the tapped part and
/// every one of `additionalObjectsToFade` over `fadeDuration` seconds of game time, after which
/// they are switched off. `isFading` holds while any of its fades runs; taps are ignored then.
/// One per prop; per frame a touch test, a ray at each press and lift, and while fading a colour
/// per faded renderer.
class ObjectSoundInteraction : public Behaviour {
    LK_BEHAVIOUR(ObjectSoundInteraction)
public:
    Ref<AudioSource> objectAudioSource;
    Ref<Camera> mainCamera;
    float maxInteractionDistance = 2;
    std::string interactableTag = "Interactable";
    std::vector<std::string> ignoreLayers;
    float fadeDuration = 6;
    std::vector<Ref<SceneObject>> additionalObjectsToFade;
    bool isFading = false;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    /// The object a ray through the point decides on: the first hit that is not untagged.
    SceneObject* DecidingObjectAt(Vec2 screenPoint);
    bool IsPropAt(Vec2 screenPoint);
    void StartFades(SceneObject& tapped);
    Sequence FadeOut(Ref<SceneObject> target);

    LayerMask rayMask_ = 0;
    std::vector<RaycastHit> hits_;  // the tap's ray, reserved once
    Ref<SceneObject> tappedPart_;   // what the last lift landed on
    int runningFades_ = 0;
    PropTap tap_;
};

}  // namespace lk
