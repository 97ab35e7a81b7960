// A sighting starts a chase with the detection sound (at a volume that falls with distance, at
// most once in 10 s); a chase unseen for 10 s ends in a 5 s pause and a return to the patrol.
#include <cmath>

#include "engine/audio.h"
#include "game/enemy/player_safe_zone.h"
#include "tests/game/enemy/enemy_level.h"

namespace lk::test {
namespace {

class Chase : public EnemyLevel {
protected:
    // The loudest sample mixed so far.
    float MixedPeak() {
        std::vector<float> samples;
        world->GetService<Audio>().Capture()->Read(samples);
        float peak = 0;
        for (float s : samples)
            peak = std::max(peak, std::abs(s));
        return peak;
    }
    float ClipPeak() {
        const AudioClip& clip = *Enemy().detectionSound.get();
        std::vector<float> samples(size_t(clip.Samples() * clip.Channels()));
        clip.GetData(samples, 0);
        float peak = 0;
        for (float s : samples)
            peak = std::max(peak, std::abs(s));
        return peak;
    }
};

struct SightingCase {
    float distance;  // straight ahead
    float volume;    // 0.6 − distance / viewDistance (60), at least 0
};

const SightingCase kSightings[] = {{20, 0.6f - 20.0f / 60}, {30, 0.1f}, {37, 0}};

TEST_F(Chase, ASightingStartsAChaseAndTheDetectionSound) {
    for (const SightingCase& c : kSightings) {
        SCOPED_TRACE(c.distance);
        LoadAndStart();
        HoldEnemy({0, 0, 0});
        // Heard flat, so the mix's level is the clip's times the one-shot's volume.
        Enemy().audioSource->SetSpatialBlend(0);
        world->CreateObject("Ears").AddComponent<AudioListener>();
        PlacePlayer({0, 0, c.distance});
        Step();
        const float seen = Time();
        EXPECT_TRUE(Enemy().isChasing);
        EXPECT_FLOAT_EQ(Agent().speed, Enemy().attackSpeed);
        EXPECT_LT(glm::distance(Agent().Destination(), Player().Position()), 0.2f) << "runs at the player";
        EXPECT_FLOAT_EQ(Enemy().lastDetectionSoundTime, seen);
        Step(120);  // the 1.8 s clip, mixed
        EXPECT_NEAR(MixedPeak(), ClipPeak() * c.volume, 0.03f * ClipPeak() * c.volume + 1e-4f);
    }
}

TEST_F(Chase, TheDetectionSoundWaitsTenSecondsBetweenPlays) {
    LoadAndStart();
    HoldEnemy({0, 0, 0});
    PlacePlayer({0, 0, 20});
    Step();
    const float first = Enemy().lastDetectionSoundTime;
    ASSERT_FLOAT_EQ(first, Time());
    // The clock moved by hand, so no frame step plays it meanwhile.
    world->GetTime().time += 9.5;
    Enemy().PlayDetectionSound();
    EXPECT_FLOAT_EQ(Enemy().lastDetectionSoundTime, first) << "9.5 s: too soon";
    world->GetTime().time += 0.51;  // past 10 s, clear of the float clock's rounding
    Enemy().PlayDetectionSound();
    EXPECT_FLOAT_EQ(Enemy().lastDetectionSoundTime, Time()) << "10.01 s";
}

TEST_F(Chase, UnseenForTenSecondsTheEnemyPausesThenPatrolsAgain) {
    constexpr float dt = 0.05f;
    LoadAndStart();
    HoldEnemy({0, 0, 0});
    const int patrolPoint = Enemy().currentPointIndex;
    PlacePlayer({0, 0, 50});  // seen, and too far to be reached in 10 s at 2.7 a second
    Step(1, dt);
    ASSERT_TRUE(Enemy().isChasing);
    PlayerSafeZone::isInSafeZone = true;  // out of sight from the next frame on
    Step(198, dt);                        // 9.9 s unseen
    EXPECT_TRUE(Enemy().isChasing) << "9.9 s unseen";
    Step(4, dt);  // 10.1 s
    EXPECT_FALSE(Enemy().isChasing) << "10 s unseen";
    EXPECT_TRUE(Enemy().waiting);
    EXPECT_TRUE(Agent().IsStopped());
    const float paused = Time();
    ASSERT_TRUE(StepUntil([&] { return !Enemy().waiting; }, 6, dt));
    EXPECT_NEAR(Time() - paused, 5, 0.15f);
    EXPECT_EQ(Enemy().currentPointIndex, patrolPoint) << "back to the point it walked to before";
    EXPECT_FALSE(Agent().IsStopped());
    EXPECT_FLOAT_EQ(Agent().speed, Enemy().patrolSpeed);
}

}  // namespace
}  // namespace lk::test
