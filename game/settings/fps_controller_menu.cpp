/*
 * Turns post-processing off and on again according to the smoothed frame rate. The smoothing runs
 * every frame, but the decision is taken only when the interval has passed.
 */
#include "game/settings/fps_controller_menu.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(FPSControllerMenu)

void FPSControllerMenu::Reflect(FieldVisitor& v) {
    v.Editor("mainCamera", mainCamera);
    v.Editor("checkInterval", checkInterval);
    v.Editor("fpsThreshold", fpsThreshold);
    v.Editor("fpsRecoverThreshold", fpsRecoverThreshold);
    v.State("deltaTime", deltaTime);
    v.State("timeCounter", timeCounter);
    v.State("ppVolume", ppVolume);
}

void FPSControllerMenu::Start() {
    if (mainCamera)
        ppVolume = mainCamera->GetComponent<PostProcess>();
    if (!ppVolume)
        Log::Warning(
            Format("FPSControllerMenu on '{0}': no post-processing on the main camera", Object().Path()));
}

void FPSControllerMenu::Update() {
    // Real time: the frame rate is what the player sees, whatever the time scale.
    const float frameTime = GetWorld().GetTime().unscaledDeltaTime;
    deltaTime += (frameTime - deltaTime) * 0.1f;
    timeCounter += frameTime;
    if (timeCounter < checkInterval)
        return;
    // Restarting from zero drops the overshoot: with 0.3 s frames and a 1 s interval, checks come
    // every 1.2 s.
    timeCounter = 0;
    if (!ppVolume)
        return;
    const float rate = 1.0f / deltaTime;
    // With the default limits, 24 switches the effect off, 33 switches it on, and 28 leaves it as
    // it is.
    if (rate < fpsThreshold)
        ppVolume->SetEnabled(false);
    else if (rate > fpsRecoverThreshold)
        ppVolume->SetEnabled(true);
}

}  // namespace lk
