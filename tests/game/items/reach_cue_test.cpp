// The reach dot in the game scene: shown only when the player chose it and the mode gives help,
// bright only when the view's first collider within reach belongs to an interactive object.
#include "game/items/reach_cue.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render.h"
#include "game/common/game_mode.h"
#include "tests/support/temp_folder.h"

namespace lk::test {
namespace {

class ReachDot : public ::testing::Test {
protected:
    void Load(GameMode mode, bool chosen, uint64_t seed = 1) {
        {
            PreferenceStore prefs(folder.File("preferences"));
            StoreGameMode(prefs, mode);
            prefs.SetInt("TutorialCompleted", 1);
            prefs.SetInt(ReachCue::kPreferenceKey, chosen ? 1 : 0);
            prefs.Save();
        }
        WorldOptions o;
        o.preferencesPath = folder.File("preferences");
        o.seed = seed;
        world = std::make_unique<World>(o);
        std::string error;
        ASSERT_TRUE(world->LoadSceneNow("Scenes/Bazovaya", error)) << error;
        world->Step(1.0f / 30);
        cue = world->FindObjectOfType<ReachCue>();
        ASSERT_NE(cue, nullptr);
    }
    SceneObject& Dot() { return cue->cueImage->Object(); }

    TempFolder folder;
    std::unique_ptr<World> world;
    ReachCue* cue = nullptr;
};

// Off unless chosen; chosen, it shows in the modes with hints and never in High or Hard.
TEST_F(ReachDot, ShowsOnlyWhenChosenAndTheModeGivesHelp) {
    struct Case {
        GameMode mode;
        bool chosen;
        bool shown;
    };
    const Case cases[] = {
        {GameMode::Classic, false, false}, {GameMode::Classic, true, true}, {GameMode::Practice, true, true},
        {GameMode::High, true, false},     {GameMode::Hard, true, false},
    };
    for (const Case& c : cases) {
        Load(c.mode, c.chosen);
        EXPECT_EQ(cue->isShown, c.shown) << int(c.mode) << (c.chosen ? " chosen" : "");
        EXPECT_EQ(Dot().ActiveInHierarchy(), c.shown) << int(c.mode);
    }
}

TEST_F(ReachDot, TheSettingSwitchesItAtOnce) {
    Load(GameMode::Classic, false);
    cue->SetCueOn(true);
    EXPECT_TRUE(Dot().ActiveInHierarchy());
    cue->SetCueOn(false);
    EXPECT_FALSE(Dot().ActiveInHierarchy());
}

// The scissors on the storeroom shelf (seed 4 draws the first item layout), looked at from 0.9
// west and 0.5 above their centre (1.03 away): within a reach of 2, not of 0.5; the hall's floor
// seen from above is nothing to tap.
TEST_F(ReachDot, ReachesAnInteractiveObjectFirstInViewWithinReach) {
    Load(GameMode::Practice, true, 4);
    SceneObject& scissors = *world->FindByName("Scissors");
    Vec3 centre;
    float radius = 0;
    scissors.GetComponentInChildren<MeshRenderer>()->GetBounds(centre, radius);
    const Vec3 eye = centre + Vec3(-0.9f, 0.5f, 0);
    const Vec3 toward = glm::normalize(centre - eye);
    EXPECT_TRUE(cue->Reaches({eye, toward}, 2));
    EXPECT_FALSE(cue->Reaches({eye, toward}, 0.5f));
    EXPECT_FALSE(cue->Reaches({{0, 1.6f, -1}, {0, -1, 0}}, 2));
}

}  // namespace
}  // namespace lk::test
