// Footsteps: when they come, which floor's clips they use, and the draw that never repeats.
#include <cmath>
#include <vector>

#include "player_world.h"

namespace lk::test {
namespace {

// Drives a simulated player over the test room's floors and checks when footsteps come and what
// they sound like. A change in lastFootstepTime is the sign of a step, so the tests advance one
// frame at a time and read the clip index, surface tag, volume and pan right after the frame that
// changed it. The stick and fingers keep their state between calls, so a test that goes on to
// another case must release them.
class Footsteps : public PlayerWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(loaded);
        Settle();
    }
    // Inside this class the bare name Footsteps means the class itself, so the base accessor has
    // to be qualified.
    FootstepSound& f() { return PlayerWorld::Footsteps(); }
    /// Steps frames, noting the game time of every step played (a step sets lastFootstepTime).
    std::vector<float> StepTimes(int frames) {
        std::vector<float> times;
        // Only the latest step time is stored, so advancing several frames at once would merge
        // steps that fall between two readings.
        for (int i = 0; i < frames; ++i) {
            const float before = f().lastFootstepTime;
            Frames(1);
            if (f().lastFootstepTime != before)
                times.push_back(f().lastFootstepTime);
        }
        return times;
    }
    /// A step is due on the first frame at least `interval` after the last one.
    static float Quantised(float interval) { return std::ceil(interval / kFrame) * kFrame; }
};

TEST_F(Footsteps, StandingStillPlaysNoStepsEvenWhileSquatting) {
    Teleport({6, 0.05f, 0});
    EXPECT_TRUE(StepTimes(192).empty());
    // Shows that the silence was measured inside the squat zone and not on ordinary floor beside
    // it.
    EXPECT_TRUE(Movement().inSquatZone);
}

TEST_F(Footsteps, TheIntervalFollowsTheWayOfMoving) {
    PlayerMovement& m = Movement();
    // Walking: from 3 × walkCooldown at minSpeed down to walkCooldown at maxSpeed, linearly in the
    // joystick-scaled speed; half deflection is halfway between speed_Move and speed_Run.
    const float halfSpeed = m.speed_Move + 0.5f * (m.speed_Run - m.speed_Move);
    // t is 0 at minSpeed and 1 at maxSpeed, and the half walk row expects walkCooldown × (1 + 2(1
    // - t)): three times the cooldown at t = 0, twice at 0.5, once at 1.
    const float t = std::clamp((halfSpeed - f().minSpeed) / (f().maxSpeed - f().minSpeed), 0.0f, 1.0f);
    struct Case {
        const char* name;
        Vec3 start;
        Vec2 stick;
        bool sprint;
        float interval;
        int frames;
    };
    const Case cases[] = {
        {"full walk", {2, 0.05f, -8}, {0, 1}, false, f().walkCooldown, 160},
        {"half walk", {2, 0.05f, -8}, {0, 0.5f}, false, f().walkCooldown * (1 + 2 * (1 - t)), 240},
        {"sprint", {2, 0.05f, -8}, {0, 1}, true, f().runCooldown, 120},
        {"squat walk", {6, 0.05f, -7}, {0, 0.3f}, false, f().squatCooldown, 5 * 64},
    };
    for (const Case& c : cases) {
        Teleport(c.start);
        Frames(64);
        if (c.sprint)
            Down(1, kRunPoint);
        Stick(c.stick);
        const std::vector<float> times = StepTimes(c.frames);
        ASSERT_GE(times.size(), 3u) << c.name;
        // Only gaps between steps are compared, since the wait from moving the stick to the first
        // step need not be a full interval.
        for (size_t i = 1; i < times.size(); ++i)
            EXPECT_FLOAT_EQ(times[i] - times[i - 1], Quantised(c.interval)) << c.name << " step " << i;
        // All rows share one world: a stick or run finger left down would carry over into the next
        // row's timing.
        Stick({0, 0});
        if (c.sprint)
            Up(1, kRunPoint);
        Frames(int(std::ceil(3 / kFrame)));
    }
}

TEST_F(Footsteps, EachFloorUsesItsOwnClipsVolumeAndPanAnyOtherTagGrass) {
    // From the wood (z < 10) over the stone (10..20) onto the untagged strip (20..30).
    Teleport({2, 0.05f, 5});
    Frames(8);
    Stick({0, 1});
    AudioSource& source = *f().audioSource;
    struct Heard {
        float z;
        std::string tag;
        float volume, pan;
    };
    std::vector<Heard> heard;
    for (int i = 0; i < 64 * 9; ++i) {
        const float before = f().lastFootstepTime;
        Frames(1);
        if (f().lastFootstepTime != before)
            heard.push_back(
                {Body().Position().z, f().currentSurfaceTag, source.Volume(), source.PanStereo()});
    }
    // The walk must get well past z = 20, or the untagged strip would go unchecked.
    ASSERT_GT(Body().Position().z, 22);
    int floors[3] = {0, 0, 0};
    for (const Heard& h : heard) {
        const int floor = h.z < 10 ? 0 : h.z < 20 ? 1 : 2;
        ++floors[floor];
        const char* tags[] = {"Wood", "Stone", "Untagged"};
        // The third entry is the grass setting, because an untagged floor is expected to fall back
        // to grass.
        const float volumes[] = {f().woodVolume, f().stoneVolume, f().grassVolume};
        const float pans[] = {f().woodPan, f().stonePan, f().grassPan};
        EXPECT_EQ(h.tag, tags[floor]) << h.z;
        EXPECT_EQ(h.volume, volumes[floor]) << h.z;
        EXPECT_EQ(h.pan, pans[floor]) << h.z;
    }
    EXPECT_GT(floors[0], 0);
    EXPECT_GT(floors[1], 0);
    EXPECT_GT(floors[2], 0);
    EXPECT_GE(f().lastGrassIndex, 0) << "the untagged strip drew from the grass clips";
}

TEST_F(Footsteps, TwoClipsOnOneFloorAlternateStrictly) {
    ASSERT_EQ(f().woodWalkSounds.size(), 2u);  // the room cuts the wood takes to two
    Teleport({2, 0.05f, -8});
    Frames(8);
    Stick({0, 1});
    std::vector<int> drawn;
    for (int i = 0; i < 64 * 5; ++i) {
        const float before = f().lastFootstepTime;
        Frames(1);
        if (f().lastFootstepTime != before)
            drawn.push_back(f().lastWoodIndex);
    }
    ASSERT_GE(drawn.size(), 6u);
    // With two clips and no repeats the next index is forced: after 0 comes 1, after 1 comes 0.
    for (size_t i = 1; i < drawn.size(); ++i)
        EXPECT_EQ(drawn[i], 1 - drawn[i - 1]) << i;
}

TEST_F(Footsteps, TheDrawNeverRepeatsNeedsTwoClipsAndGivesNothingFromAnEmptyList) {
    world.GetRandom().Seed(7);
    using Clips = std::vector<std::shared_ptr<AudioClip>>;
    Clips three;
    for (const char* name : {"a", "b", "c"})
        three.push_back(AudioClip::Create(name, 10, 1, 44100));
    // The call updates last through its argument; -1 matches no index, so the first draw has
    // nothing to avoid.
    int last = -1;
    int used[3] = {0, 0, 0};
    for (int i = 0; i < 300; ++i) {
        const int previous = last;
        const std::shared_ptr<AudioClip> clip = f().GetRandomFootstepSound(three, last);
        ASSERT_NE(last, previous) << i;
        ASSERT_EQ(clip, three[size_t(last)]);
        ++used[last];
    }
    for (int n : used)
        EXPECT_GT(n, 60) << "a uniform draw of the two others: about 100 each";
    const Clips one{three[0]};
    // Index 0 is already the last one drawn, so this is the one case where a repeat is allowed.
    last = 0;
    EXPECT_EQ(f().GetRandomFootstepSound(one, last), three[0]) << "a lone clip plays every time";
    EXPECT_EQ(f().GetRandomFootstepSound(Clips{}, last), nullptr);
}

TEST_F(Footsteps, PausedTheyStopAndResumedTheFirstStepComesAtOnce) {
    Teleport({2, 0.05f, -8});
    Frames(8);
    Stick({0, 1});
    Frames(40);
    f().PauseFootsteps();
    EXPECT_FALSE(f().audioSource->IsPlaying());
    EXPECT_FALSE(f().Enabled());
    EXPECT_TRUE(StepTimes(128).empty());
    f().ResumeFootsteps();
    // The stick is still forward, and the 128 paused frames outlast a full-walk interval (three
    // steps fit in 160 frames, so a gap is under 80), which makes a step due on the very first
    // frame.
    const std::vector<float> times = StepTimes(1);
    ASSERT_EQ(times.size(), 1u) << "the last step was long ago";
}

}  // namespace
}  // namespace lk::test
