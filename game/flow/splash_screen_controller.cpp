/*
 * Waits once after starting, then asks the world for the configured scene.
 */
#include "game/flow/splash_screen_controller.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(SplashScreenController)

void SplashScreenController::Reflect(FieldVisitor& v) {
    v.Editor("delayBeforeLoading", delayBeforeLoading);
    v.Editor("sceneToLoad", sceneToLoad);
}

void SplashScreenController::Start() {
    StartSequence(LoadAfterDelay());
}

Sequence SplashScreenController::LoadAfterDelay() {
    co_await WaitSeconds(delayBeforeLoading);
    LoadNextScene();
}

void SplashScreenController::LoadNextScene() {
    // LoadScene reports an unknown name by returning false; the error is logged and nothing here
    // tries again.
    if (!GetWorld().LoadScene(sceneToLoad))
        Log::Error(Format("SplashScreenController: no scene named '{0}'", sceneToLoad));
}

}  // namespace lk
