// The enemy's presence by mode and his footsteps: the pace of each mode walking and chasing,
// silence standing, the level by the player's distance, and the draw that never repeats a clip.
#include <set>

#include "engine/core/dump.h"
#include "game/enemy/enemy_footstep_sound.h"
#include "game/enemy/player_safe_zone.h"
#include "tests/game/enemy/enemy_level.h"

namespace lk::test {
namespace {

constexpr const char* kVoiceLevel = "tests/content/enemy/voice.yaml";

class Footsteps : public EnemyLevel {
protected:
    void TearDown() override {
        PlayerSafeZone::isInSafeZone = false;
        EnemyLevel::TearDown();
    }
    EnemyFootstepSound& Steps() { return *Enemy().GetComponent<EnemyFootstepSound>(); }
    // The game times of the steps taken while stepping `seconds`.
    std::vector<float> StepTimes(float seconds) {
        std::vector<float> times;
        float last = Steps().lastFootstepTime;
        StepUntil(
            [&] {
                if (Steps().lastFootstepTime != last)
                    times.push_back(last = Steps().lastFootstepTime);
                return false;
            },
            seconds);
        return times;
    }
};

TEST_F(Footsteps, InPracticeTheEnemyIsInactiveFromTheFirstFrameAndInEveryOtherModeHeIsThere) {
    struct Case {
        std::optional<int> mode;
        bool present;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{4, true}, Case{7, true},
                         Case{-1, true}, Case{std::nullopt, true}}) {
        SCOPED_TRACE(c.mode ? *c.mode : 99);
        World w;
        if (c.mode)
            w.Preferences().SetInt("GameMode", *c.mode);
        w.GetService<Navigation>().SetCacheFolder("");
        Log::Capture capture;
        std::string error;
        ASSERT_TRUE(w.LoadSceneNow(kVoiceLevel, error)) << error;
        SceneObject* enemy = w.FindByPath("Enemy");
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->ActiveSelf(), c.present) << "before the first frame";
        w.Step(kFrame);
        EXPECT_EQ(enemy->ActiveSelf(), c.present);
        // Started only when present: his first line is "Start() called".
        EXPECT_EQ(capture.Contains("Start() called", LogLevel::Info), c.present);
    }
}

TEST_F(Footsteps, StepsComeAtTheModesPaceWalkingAndChasing) {
    struct Case {
        int mode;
        bool chasing;
        float interval;  // the design's table
    };
    for (const Case c : {Case{4, false, 0.6f}, Case{4, true, 0.2f}, Case{1, false, 1.2f}, Case{1, true, 0.6f},
                         Case{2, false, 1.0f}, Case{2, true, 0.4f}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.chasing ? " chasing" : " walking"));
        // Unseen in a safe zone he patrols; in the open ahead of him he is seen and chased.
        PlayerSafeZone::isInSafeZone = !c.chasing;
        Load(c.mode, kVoiceLevel);
        Step();
        if (c.chasing) {
            PlacePlayer({0, 0, 30});  // ahead of him, seen
            ASSERT_TRUE(StepUntil([&] { return Enemy().isChasing; }, 1));
        }
        ASSERT_TRUE(StepUntil([&] { return glm::length(Agent().Velocity()) > 0.5f; }, 2));
        const std::vector<float> times = StepTimes(3);
        ASSERT_GE(times.size(), size_t(3 / c.interval) - 1);
        // Each step on the first frame at or after the interval: within one frame of it.
        for (size_t i = 1; i < times.size(); ++i) {
            EXPECT_GE(times[i] - times[i - 1], c.interval - 1e-4f);
            EXPECT_LE(times[i] - times[i - 1], c.interval + kFrame + 1e-4f);
        }
    }
}

TEST_F(Footsteps, AStandingEnemyMakesNoSteps) {
    PlayerSafeZone::isInSafeZone = true;
    Load(4, kVoiceLevel);
    Step();
    const float last = Steps().lastFootstepTime;
    for (int frame = 0; frame < 120; ++frame) {
        HoldEnemy({0, 0, 0});  // the agent's path dropped every frame: he never gets going
        Step();
        ASSERT_LE(glm::dot(Agent().Velocity(), Agent().Velocity()), 0.1f);
    }
    EXPECT_EQ(Steps().lastFootstepTime, last);
}

TEST_F(Footsteps, TheLevelFallsWithThePlayersDistanceToSilenceAtTen) {
    Load(2, kVoiceLevel);
    Step();
    EnemyFootstepSound& steps = Steps();
    steps.baseVolume = 0.8f;
    // (1 − d / 10) × baseVolume, within 0..baseVolume: 0.8 at 0, 0.4 at 5, 0 at 10 and beyond.
    struct Case {
        float distance, volume;
    };
    for (const Case c : {Case{0, 0.8f}, Case{5, 0.4f}, Case{10, 0}, Case{14, 0}}) {
        PlacePlayer(Enemy().Object().Position() + Vec3(0, 0, -c.distance));
        steps.PlayFootstepSound();
        EXPECT_NEAR(steps.audioSource->Volume(), c.volume, 1e-5f) << c.distance;
    }
    // The steps sound from his own source, on the level's untagged floor the grass takes, named
    // in the dump.
    const std::string json = DumpSceneJson(*world);
    EXPECT_NE(json.find(R"("oneShots":["enemy_footstep_grass#)"), std::string::npos) << json;
}

TEST_F(Footsteps, HisStepsAreHeardFromHisSideAtTheirOwnLevel) {
    Load(2, kVoiceLevel);
    Player().AddComponent<AudioListener>();
    Captions& captions = world->GetService<Captions>();
    captions.SetEnabled(true);
    Step();
    // He stands 5 units to the right of the player, who faces +Z: the step's volume is (1 - 5 / 10)
    // and only the right ear hears it (the balance law leaves the far ear nothing at a pan of 1).
    PlacePlayer(Enemy().Object().Position() - Vec3(5, 0, 0));
    Player().SetRotation(Quat(1, 0, 0, 0));
    Steps().PlayFootstepSound();
    Step(2);
    ASSERT_FALSE(captions.Active().empty());
    const Captions::Caption& heard = captions.Active()[0];
    EXPECT_EQ(heard.key, "Footsteps");
    EXPECT_NEAR(heard.loudness, 0.5f * Steps().baseVolume, 1e-3f);
    EXPECT_NEAR(heard.pan, 1, 1e-3f);
    EXPECT_TRUE(heard.positional);
}

TEST_F(Footsteps, NoClipPlaysTwiceInARowAndEveryClipIsDrawn) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (int i = 0; i < 4; ++i)
        clips.push_back(AudioClip::Create("take" + std::to_string(i), 10, 1, 44100));
    Random random(1);
    for (const size_t count : {size_t(2), size_t(4)}) {
        const ClipList list(clips.begin(), clips.begin() + long(count));
        int last = -1;
        std::shared_ptr<AudioClip> previous;
        std::set<AudioClip*> drawn;
        for (int draw = 0; draw < 200; ++draw) {
            auto clip = EnemyFootstepSound::GetRandomFootstepSound(random, list, last);
            ASSERT_NE(clip, previous) << count << " clips, draw " << draw;
            drawn.insert(clip.get());
            previous = clip;
        }
        EXPECT_EQ(drawn.size(), count);
    }
    // One clip is played every time; none, nothing.
    int last = 0;
    EXPECT_EQ(EnemyFootstepSound::GetRandomFootstepSound(random, {clips[0]}, last), clips[0]);
    EXPECT_EQ(EnemyFootstepSound::GetRandomFootstepSound(random, {}, last), nullptr);
}

}  // namespace
}  // namespace lk::test
