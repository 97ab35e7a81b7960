#include "app/autopilot/front_end_errand.h"

#include "engine/ui.h"
#include "game/flow/loading_screen_controller.h"
#include "game/flow/main_menu_controller.h"
#include "game/flow/terms_and_conditions.h"

namespace lk::autopilot::front_end {

namespace {

// The splash, the menu and the loading together take well under this, in game seconds.
constexpr float kLongestWay = 120;
// A tap's effect (a window closing, a scene starting to load) is given this long to show.
constexpr float kAfterTap = 0.5f;

bool CanTap(const Button* button) {
    return button && button->Object().ActiveInHierarchy() && button->IsInteractable() &&
           button->Object().GetComponent<RectTransform>();
}

// The button a player would press next on the main menu: the terms first, when they show.
const Button* NextButton(World& world) {
    if (const TermsAndConditions* terms = world.FindObjectOfType<TermsAndConditions>();
        terms && CanTap(terms->acceptButton.Get()))
        return terms->acceptButton.Get();
    if (const MainMenuController* menu = world.FindObjectOfType<MainMenuController>();
        menu && !menu->isButtonPressed && CanTap(menu->playButton.Get()))
        return menu->playButton.Get();
    return nullptr;
}

bool LoadingIsReady(World& world) {
    const LoadingScreenController* loading = world.FindObjectOfType<LoadingScreenController>();
    const Text* ready = loading ? loading->continueText.Get() : nullptr;
    return ready && ready->Object().ActiveInHierarchy();
}

}  // namespace

PilotTask IntoTheGame(Pilot& pilot) {
    World& world = pilot.GetWorld();
    if (pilot.HasBody())
        co_return true;
    pilot.Hands().Note("from the main menu into the game");
    const float until = pilot.Time() + kLongestWay;
    while (!pilot.HasBody()) {
        if (pilot.Time() > until)
            co_return false;
        if (const Button* button = NextButton(world)) {
            Log::Info("Autoplay: tapping " + button->Object().Path());
            co_await pilot.TapElement(*button->Object().GetComponent<RectTransform>());
            co_await pilot.Wait(kAfterTap);
        } else if (LoadingIsReady(world)) {
            co_await pilot.TapScreen(pilot.WindowSize() * 0.5f);
            co_await pilot.Wait(kAfterTap);
        } else {
            co_await pilot.Clock().NextFrame();
        }
    }
    co_return true;
}

}  // namespace lk::autopilot::front_end
