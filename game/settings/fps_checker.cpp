/*
 * Watches the smoothed frame time and swaps a scene that draws too slowly for a static background,
 * once.
 */
#include "game/settings/fps_checker.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(FPSChecker)

void FPSChecker::Reflect(FieldVisitor& v) {
    v.Editor("mainCamera", mainCamera);
    v.Editor("sceneObjects", sceneObjects);
    v.Editor("backgroundCanvas", backgroundCanvas);
    v.State("postProcessVolume", postProcessVolume);
    v.State("deltaTime", deltaTime);
    v.State("fpsDropped", fpsDropped);
}

void FPSChecker::Start() {
    if (mainCamera)
        postProcessVolume = mainCamera->GetComponent<PostProcess>();
    if (backgroundCanvas)
        backgroundCanvas->SetActive(false);
}

void FPSChecker::Update() {
    if (fpsDropped)
        return;
    deltaTime += (GetWorld().GetTime().unscaledDeltaTime - deltaTime) * 0.1f;
    // The limit is a smoothed 0.08 s. Starting from 1/60 s, steady 0.1 s frames cross it on the
    // 14th frame, while a single frame longer than 0.65 s crosses it at once.
    if (2 / deltaTime >= 25)
        return;
    fpsDropped = true;
    Log::Info(
        Format("FPSChecker: {0} frames per second; the scene is replaced by its background", 1 / deltaTime));
    if (postProcessVolume)
        postProcessVolume->SetEnabled(false);
    if (sceneObjects)
        sceneObjects->SetActive(false);
    if (backgroundCanvas)
        backgroundCanvas->SetActive(true);
}

}  // namespace lk
