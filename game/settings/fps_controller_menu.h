#pragma once
#include "engine/core.h"
#include "engine/render.h"

namespace lk {

/// Keeps a scene smooth on a slow device: smooths the real frame time (a tenth of each change)
/// and once per `checkInterval` real seconds switches the main camera's post-processing off when
/// the smoothed rate is below `fpsThreshold`, and on again only once it is above
/// `fpsRecoverThreshold`. The gap between the two keeps a rate near the threshold from toggling
/// the effect, and with it the rate, every interval. Update: a few additions per frame.
class FPSControllerMenu : public Behaviour {
    LK_BEHAVIOUR(FPSControllerMenu)
public:
    Ref<Camera> mainCamera;
    float checkInterval = 1;
    float fpsThreshold = 25;
    float fpsRecoverThreshold = 32;
    float deltaTime = 1.0f / 60;
    float timeCounter = 0;
    Ref<PostProcess> ppVolume;

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
};

}  // namespace lk
