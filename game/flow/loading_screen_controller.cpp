/*
 * Shows one tip and one picture, then runs a chain of sequences: a delay, the background load with
 * the bar following it, and a wait for a press that lets the loaded scene take over. Awake sets
 * the clock running before Start launches the chain, because the delay and the bar both advance in
 * game time. The load may not activate its scene by itself, so the press is what ends this screen.
 */
#include "game/flow/loading_screen_controller.h"

#include "game/items/item_icon.h"
#include "game/settings/localization_manager.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(LoadingScreenController)

namespace {
constexpr float kHeldProgress = 0.9f;  // a background load holds here until it may activate
constexpr int kPictureSize = 256;
}  // namespace

void LoadingScreenController::Reflect(FieldVisitor& v) {
    v.Editor("loadingBar", loadingBar);
    v.Editor("tipText", tipText);
    v.Editor("tipImage", tipImage);
    v.Editor("continueText", continueText);
    v.Editor("rusTips", rusTips);
    v.Editor("engTips", engTips);
    v.Editor("tipImages", tipImages);
    v.Editor("sceneToLoad", sceneToLoad);
    v.Editor("fillSpeed", fillSpeed);
    v.Editor("delayBeforeLoading", delayBeforeLoading);
}

void LoadingScreenController::Awake() {
    GetWorld().GetTime().timeScale = 1;
}

void LoadingScreenController::Start() {
    if (continueText)
        continueText->Object().SetActive(false);
    ShowTip();
    ShowPicture();
    StartSequence(DelayBeforeLoading());
}

void LoadingScreenController::ShowTip() {
    const LocalizationManager* manager = LocalizationManager::Instance.Get();
    // Without a manager, or in a language other than "en", the Russian tips are used.
    const bool english = manager && manager->CurrentLanguage() == "en";
    const std::vector<std::string>& tips = english ? engTips : rusTips;
    if (tips.empty()) {
        Log::Warning(english ? "Английские советы не заполнены в LoadingScreenController."
                             : "Русские советы не заполнены в LoadingScreenController.");
        return;
    }
    // The index is valid only because Range leaves out its upper bound: three tips give 0, 1 or 2.
    // The empty list has to return first, since no index would fit it.
    const std::string& tip = tips[size_t(GetWorld().GetRandom().Range(0, int(tips.size())))];
    if (tipText)
        tipText->text = tip;
}

void LoadingScreenController::ShowPicture() {
    if (tipImages.empty()) {
        Log::Warning("Массив tipImages пуст в LoadingScreenController.");
        return;
    }
    const Ref<SceneObject>& picture =
        tipImages[size_t(GetWorld().GetRandom().Range(0, int(tipImages.size())))];
    if (!picture || !tipImage)
        return;
    // Drawn once, here: the screen shows one picture per visit.
    if (std::shared_ptr<Sprite> sprite = RenderItemIcon(*picture, kPictureSize))
        tipImage->SetSprite(std::move(sprite));
}

Sequence LoadingScreenController::DelayBeforeLoading() {
    co_await WaitSeconds(delayBeforeLoading);
    StartSequence(LoadSceneAsync(sceneToLoad));
}

// The name is taken by value, so the sequence holds its own copy while it is suspended.
Sequence LoadingScreenController::LoadSceneAsync(std::string sceneName) {
    load_ = GetWorld().LoadSceneAsync(sceneName);
    // Set before the first wait, so that a quick load cannot switch scenes ahead of the player's
    // press.
    load_->allowSceneActivation = false;
    while (load_->progress < kHeldProgress && load_->error.empty()) {
        // Progress is stretched to the whole bar: 0.45 of a possible 0.9 fills it to 0.5.
        // FillBarTo returns without waiting when the bar is missing or already there, so the
        // NextFrame after it is what keeps this loop from spinning within one frame.
        co_await FillBarTo(load_->progress / kHeldProgress);
        co_await NextFrame();
    }
    // Leaving here keeps the continue text hidden and the activation forbidden.
    if (!load_->error.empty())
        co_return;  // the engine has logged the content error
    // The load can be ready while the bar still lags; an empty bar at 0.5 per second needs another
    // 2 s.
    co_await FillBarTo(1);
    if (continueText)
        continueText->Object().SetActive(true);
    co_await WaitUntil([this] { return PlayerPressed(); });
    load_->allowSceneActivation = true;
}

Sequence LoadingScreenController::FillBarTo(float target) {
    if (!loadingBar)
        co_return;
    while (loadingBar->Value() < target) {
        // At a fillSpeed of 0.5, a frame of 0.02 s adds 0.01. The speed must be above 0, or the
        // loop never reaches its target.
        loadingBar->SetValue(loadingBar->Value() + fillSpeed * GetWorld().GetTime().deltaTime);
        co_await NextFrame();
    }
}

bool LoadingScreenController::PlayerPressed() const {
    const Input& input = GetWorld().GetInput();
    if (input.AnyKeyDown())
        return true;
    // Only a touch that begins in this frame counts, so a finger resting on the screen since
    // earlier does not enter the game.
    for (const Touch& touch : input.Touches())
        if (touch.phase == TouchPhase::Began)
            return true;
    return false;
}

}  // namespace lk
