#pragma once
#include "engine/core.h"
#include "engine/render.h"
#include "engine/ui.h"

namespace lk {

/// The last resort of a device that cannot draw a scene: smooths the real frame time (a tenth of
/// each change) and, the first time the smoothed rate falls under 12.5 frames per second (2 /
/// `deltaTime` below 25), switches the camera's post-processing off, hides `sceneObjects` and
/// shows `backgroundCanvas` in their place. Fires at most once per scene; nothing after.
/// Update: a few additions per frame.
class FPSChecker : public Behaviour {
    LK_BEHAVIOUR(FPSChecker)
public:
    Ref<Camera> mainCamera;
    Ref<SceneObject> sceneObjects;
    Ref<SceneObject> backgroundCanvas;
    Ref<PostProcess> postProcessVolume;
    float deltaTime = 1.0f / 60;
    bool fpsDropped = false;

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
};

}  // namespace lk
