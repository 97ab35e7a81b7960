// The game scene itself, under the allocation counter: the scripted walk from the hall (a sprint,
// turns, the crawl with the body's height easing down and up) and the enemy next to an idle
// player. A frame that writes no log line allocates nothing.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/navigation.h"
#include "game/enemy/enemy_patrol.h"
#include "game/flow/intro_controller.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/temp_folder.h"

namespace lk {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kWindowWidth = 1280, kWindowHeight = 720;  // the scripts' pixels

// The game scene as the runner starts it for a second game (the tutorial done), with its input
// script queued frame by frame as the runner queues it.
class GameSceneFrames {
public:
    explicit GameSceneFrames(const std::string& script = "") {
        Log::SetEcho(false);
        {
            PreferenceStore store(prefs_.File("prefs"));
            store.SetInt("TutorialCompleted", 1);
            store.SetInt("ReachCue", 1);  // the reach dot casts its ray every frame too
            store.Save();
        }
        WorldOptions options;
        options.preferencesPath = prefs_.File("prefs");
        options.seed = 7;
        world_ = std::make_unique<World>(options);
        world_->GetService<Navigation>().SetCacheFolder("");
        std::string error;
        if (!script.empty() && !InputScript::Load(script, script_, error))
            throw std::runtime_error(error);
        if (!world_->LoadSceneNow("Scenes/Bazovaya", error))
            throw std::runtime_error(error);
    }
    World& GetWorld() { return *world_; }

    // One frame; the allocations it made, or 0 when it wrote to the log (a line is a new string).
    size_t Frame() {
        const size_t linesBefore = log_.Lines().size();
        size_t allocations = 0;
        {
            test::AllocationCounter counter;
            QueueInput();
            world_->Step(kFrame);
            allocations = counter.Count();
        }
        return log_.Lines().size() == linesBefore ? allocations : 0;
    }
    // Frames until `frame`; the allocations of the frames that logged nothing.
    size_t FramesUntil(int64_t frame) {
        size_t allocations = 0;
        while (world_->GetTime().frameCount < frame)
            allocations += Frame();
        return allocations;
    }
    // Runs to the end of each stretch of frames, counting only inside them: in between, things
    // happen (a door opens, the enemy strikes, a glyph shows for the first time) and may allocate.
    size_t SteadyStretches(std::initializer_list<std::pair<int64_t, int64_t>> stretches) {
        size_t allocations = 0;
        for (const auto& [from, to] : stretches) {
            FramesUntil(from - 1);
            allocations += FramesUntil(to);
        }
        return allocations;
    }

private:
    void QueueInput() {
        const Screen& screen = world_->GetScreen();
        const Vec2 toTouchSpace{float(screen.width) / kWindowWidth, float(screen.height) / kWindowHeight};
        const int64_t frame = world_->GetTime().frameCount + 1;
        while (next_ < script_.entries.size() && script_.entries[next_].frame <= frame) {
            InputEvent event = script_.entries[next_++].event;
            if (event.kind != InputEvent::Kind::Joystick)
                event.position *= toTouchSpace;
            world_->GetInput().Queue(std::move(event));
        }
    }

    test::TempFolder prefs_;
    Log::Capture log_;
    std::unique_ptr<World> world_;
    InputScript script_;
    size_t next_ = 0;
};

TEST(GameSceneSteadyFrame, TheScriptedWalkAllocatesNothing) {
    GameSceneFrames game(LK_SOURCE_DIR "/tests/content/game/walk_to_scissors.input");
    // The script (frames of its events): control at 1010, a sprint from 1030 to 1090, the kitchen
    // door opens at 1165 and closes at 1247, the crawlway's zone is entered at 1331 (the body's
    // height eases down to 0.9) and left at 1642 (it eases back up), a door opens at 1740.
    const size_t allocations = game.SteadyStretches({{1040, 1085}, {1175, 1240}, {1335, 1520}, {1645, 1720}});
    EXPECT_EQ(allocations, 0u);
    const SceneObject& player = *game.GetWorld().FindWithTag("Player");
    // Out of the crawlway's south end, in the storeroom (x -8..-5, z -6..0).
    EXPECT_LT(player.Position().z, 0.0f);
}

TEST(GameSceneSteadyFrame, TheEnemyInReachOfAnIdlePlayerAllocatesNothing) {
    GameSceneFrames game;
    World& world = game.GetWorld();
    world.Step(kFrame);
    // The intro holds the enemy until the player can move; this test does without it.
    if (IntroController* intro = world.FindObjectOfType<IntroController>())
        world.Destroy(intro->Object());
    EnemyPatrol& enemy = *world.FindObjectOfType<EnemyPatrol>(true);
    enemy.SetEnabled(true);
    game.FramesUntil(61);  // the advertising SDK's initialisation is done by then
    // A step in front of the player, facing him.
    SceneObject& player = *world.FindWithTag("Player");
    ASSERT_TRUE(enemy.agent->Warp(player.Position() + Vec3(0, 0, 1.5f)));
    enemy.Object().SetRotation(QuatFromEuler({0, 180, 0}));
    // He strikes at once and holds the blow over the idle player (to about 136); the player goes
    // down and comes to (from about 320; a text on screen shows a new glyph once a second, which
    // enters the font atlas, so the stretches stop short of those frames).
    const size_t allocations = game.SteadyStretches({{70, 130}, {320, 375}, {380, 435}});
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(enemy.totalKnockouts, 1);
}

}  // namespace
}  // namespace lk
