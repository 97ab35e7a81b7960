#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// The loading screen: a random tip in the current language and a random picture, then the
/// background load of the game scene with a progress bar that never runs ahead of the load and
/// fills at `fillSpeed` per second at most, then the continue text; a key or a touch enters the
/// game. The pictures are objects of the scene (hidden models) drawn once into the tip image.
/// Sets the time scale to 1 on entry, so a game left paused cannot freeze the bar. Owned by the
/// loading scene; a few multiplications per frame while the bar fills.
class LoadingScreenController : public Behaviour {
    LK_BEHAVIOUR(LoadingScreenController)
public:
    Ref<Slider> loadingBar;
    Ref<Text> tipText;
    Ref<Image> tipImage;
    Ref<Text> continueText;
    std::vector<std::string> rusTips;
    std::vector<std::string> engTips;
    std::vector<Ref<SceneObject>> tipImages;
    std::string sceneToLoad = "Scenes/Bazovaya";
    float fillSpeed = 0.5f;
    float delayBeforeLoading = 1.5f;

    Sequence DelayBeforeLoading();
    Sequence LoadSceneAsync(std::string sceneName);

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

private:
    void ShowTip();
    void ShowPicture();
    Sequence FillBarTo(float target);
    bool PlayerPressed() const;

    std::shared_ptr<SceneLoad> load_;
};

}  // namespace lk
