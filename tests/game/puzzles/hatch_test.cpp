// The nailed hatch: the nail gun's third hit opens it, and nothing after that counts.
#include <gtest/gtest.h>

#include "game/puzzles/hatch.h"
#include "tests/game/items/items_world.h"

namespace lk::test {
namespace {

TEST(Hatch, TheNailGunsThirdHitOpensItAndLaterHitsAreIgnored) {
    ItemsWorld w;  // the board 6 ahead under the screen centre becomes the hatch
    SceneObject& board = w.Find("Target");
    board.SetTag("Hatch");
    Hatch& hatch = board.AddComponent<Hatch>();
    Log::Capture log;
    w.PickUp({"Nailgun"});
    w.Tap(w.Centre("InventoryHUD/InventoryPanel/Slot1"));
    // The room's gun has no animation, so each shot lands at once and the next follows 0.2 s
    // later: three hits well within a second, then the board's collider is off and out of aim.
    w.Wait(1.5f);
    EXPECT_TRUE(hatch.IsOpened);
    EXPECT_EQ(hatch.hitCount, 3);
    for (const char* line :
         {"Hatch hit 1 times.", "Hatch hit 2 times.", "Hatch hit 3 times.", "Hatch opened successfully."})
        EXPECT_EQ(log.Count(line), 1u) << line;
    EXPECT_FALSE(board.GetComponent<BoxCollider>()->Enabled());
    hatch.RegisterHit();
    EXPECT_EQ(hatch.hitCount, 3);
    EXPECT_EQ(log.Count("Hatch hit 4 times."), 0u);
    EXPECT_FALSE(w.Item("Nailgun").isUsed) << "the nail gun is never spent";
}

}  // namespace
}  // namespace lk::test
