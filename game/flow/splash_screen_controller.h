#pragma once
#include <string>

#include "engine/core.h"

namespace lk {

/// The title card of the first scene: loads `sceneToLoad` `delayBeforeLoading` seconds after it
/// first runs. Owned by the splash scene; one wait, no frame work.
class SplashScreenController : public Behaviour {
    LK_BEHAVIOUR(SplashScreenController)
public:
    float delayBeforeLoading = 3;
    std::string sceneToLoad = "MainMenu";

    void LoadNextScene();

    void Reflect(FieldVisitor& v) override;
    void Start() override;

private:
    Sequence LoadAfterDelay();
};

}  // namespace lk
