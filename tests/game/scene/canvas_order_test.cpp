// The game scene's canvases in their drawing order: the pause window over everything the player
// can pause over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/ui.h"

namespace lk::test {
namespace {

// A canvas sorts on its own when it is a root or overrides its parent's order.
bool SortsOnItsOwn(const Canvas& canvas) {
    const SceneObject* parent = canvas.Object().Parent();
    return canvas.overrideSorting || !parent || !parent->GetComponentInParent<Canvas>();
}

// Paused inside a barrel, the hiding interface's "Get out" drew over the pause window and took
// its taps: every canvas but the results screen (shown once the game is over, when there is no
// pause) must sort below the pause menu's. Equal orders are not enough: ties go to the later
// object in the scene, which the pause menu is not.
TEST(GameScene, ThePauseWindowDrawsOverEveryCanvasOfAGameInPlay) {
    World world;
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("Scenes/Bazovaya", error)) << error;
    std::vector<Canvas*> canvases;
    world.FindObjectsOfType(canvases, true);
    const Canvas* pause = world.FindByName("PauseMenu")->GetComponent<Canvas>();
    ASSERT_NE(pause, nullptr);
    int compared = 0;
    for (const Canvas* c : canvases) {
        const std::string path = c->Object().Path();
        if (c == pause || !SortsOnItsOwn(*c) || path == "Escape/Results")
            continue;
        ++compared;
        EXPECT_LT(c->sortingOrder, pause->sortingOrder) << path;
    }
    EXPECT_GE(compared, 5) << "the HUD, the inventory, the intro, the health HUD and the hiding HUD at least";
}

}  // namespace
}  // namespace lk::test
