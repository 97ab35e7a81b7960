// The player's voice through a virtual microphone in Hard: the listener's icon and its steer
// towards the player, the detector's bands and hearing distances, a burst heard at once and not
// again, one shared recording, and silence outside Hard, without a microphone or permission.
#include <vector>

#include "engine/audio.h"
#include "game/enemy/enemy_sound_detector.h"
#include "game/enemy/microphone_listener.h"
#include "game/enemy/player_safe_zone.h"
#include "tests/game/enemy/enemy_level.h"

namespace lk::test {
namespace {

constexpr const char* kVoiceLevel = "tests/content/enemy/voice.yaml";
// The listener asks first, for 44100 a second, so the shared ring runs at that rate: a 60 Hz
// frame brings 735 samples.
constexpr int kSamplesPerFrame = 735;

class Voice : public EnemyLevel {
protected:
    void TearDown() override {
        PlayerSafeZone::isInSafeZone = false;
        EnemyLevel::TearDown();
    }
    // The level in `mode`, with a virtual microphone (unless `withMicrophone` is false) plugged
    // in before anything starts, and its first frame run.
    void Start(int mode, bool withMicrophone = true, bool denied = false) {
        Load(mode, kVoiceLevel);
        microphone_ =
            withMicrophone ? &world->GetService<Microphone>().AddVirtualDevice("Test mic") : nullptr;
        if (denied)
            world->GetService<Permissions>().Deny(Permissions::kMicrophone);
        Step();
    }
    // One frame in which the microphone hears a steady tone of this amplitude (0: silence). A
    // square wave: its root mean square and its peak both equal the amplitude.
    void Hear(float amplitude, int frames = 1) {
        for (int f = 0; f < frames; ++f) {
            std::vector<float> samples(kSamplesPerFrame);
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = i % 2 ? amplitude : -amplitude;
            microphone_->Feed(samples);
            Step();
        }
    }
    MicrophoneListener& Listener() { return *Enemy().GetComponent<MicrophoneListener>(); }
    EnemySoundDetector& Detector() { return *Enemy().GetComponent<EnemySoundDetector>(); }
    SceneObject& Icon() { return *world->FindByPath("Voice/MicrophoneIcon"); }
    Image& Indicator() { return *world->FindByPath("Voice/MicIndicator")->GetComponent<Image>(); }

    VirtualMicrophone* microphone_ = nullptr;
};

TEST_F(Voice, ALoudVoiceShowsTheIconAndSteersHimUntilHalfASecondAfterItStops) {
    PlayerSafeZone::isInSafeZone = true;  // unseen: only the voice brings him
    Start(4);
    ASSERT_TRUE(Listener().isListening);
    EXPECT_TRUE(world->GetService<Microphone>().IsRecording("Test mic"));
    Hear(0, 10);
    EXPECT_FALSE(Icon().ActiveSelf()) << "silence shows nothing";
    // RMS 0.2, above the threshold 0.1: the icon at once, and a chase step towards the player
    // without a chase.
    Hear(0.2f);
    EXPECT_TRUE(Icon().ActiveSelf());
    EXPECT_LT(glm::distance(Agent().Destination(), Player().Position()), 0.5f);
    EXPECT_FALSE(Enemy().isChasing);
    const float lastLoud = Time();
    // Silent again: the icon stays 0.5 s after the last loud frame, then hides.
    for (int frame = 0; frame < 120 && Icon().ActiveSelf(); ++frame)
        Hear(0);
    EXPECT_FALSE(Icon().ActiveSelf());
    EXPECT_NEAR(Time() - lastLoud, 0.5f, 2 * kFrame);
}

TEST_F(Voice, TheDetectorsBandTintsTheIndicatorAndWithinItsDistanceAsksForAChase) {
    PlayerSafeZone::isInSafeZone = true;  // the chase asked for cannot start, so each ask is seen in the log
    struct Case {
        float peak, distance;
        Color color;
        bool asks;
    };
    const Color yellow{1, 0.92156863f, 0.015686275f, 1}, red{1, 0, 0, 1}, green{0, 1, 0, 1};
    for (const Case c :
         {Case{0.5f, 12, yellow, true}, Case{0.5f, 20, yellow, false}, Case{0.8f, 20, red, true},
          Case{0.15f, 4, green, true}, Case{0.15f, 6, green, false}}) {
        SCOPED_TRACE(testing::Message() << "peak " << c.peak << " at " << c.distance);
        Start(4);
        PlacePlayer(Enemy().Object().Position() + Vec3(c.distance, 0, 0));
        Hear(0, 5);
        EXPECT_FALSE(Indicator().Enabled());
        const size_t asksBefore = log->Count("StartChase() called");
        Hear(c.peak);
        EXPECT_TRUE(Indicator().Enabled());
        EXPECT_EQ(Indicator().color, c.color);
        EXPECT_EQ(Detector().indicatorTimer, 0.5f);
        EXPECT_EQ(log->Count("StartChase() called") > asksBefore, c.asks);
    }
}

TEST_F(Voice, ABurstIsHeardAtOnceAndNotAgainASecondLater) {
    PlayerSafeZone::isInSafeZone = true;
    Start(4);
    Hear(0, 5);
    Hear(0.5f);  // one frame of a shout
    EXPECT_TRUE(Indicator().Enabled()) << "heard in the frame it arrives";
    // Silence for two seconds: the indicator goes after 0.5 s and the ring's wrap past the burst
    // (after 1 s) never brings it back.
    int shownFrames = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Hear(0);
        shownFrames += Indicator().Enabled() ? 1 : 0;
        if (frame > 40) {
            ASSERT_FALSE(Indicator().Enabled()) << frame;
        }
    }
    EXPECT_NEAR(shownFrames, 0.5f / kFrame, 2);
}

TEST_F(Voice, OutsideHardWithoutAMicrophoneOrPermissionNothingListensAndTheGameGoesOn) {
    struct Case {
        const char* what;
        int mode;
        bool microphone, denied;
        const char* line;  // what the log says, if anything
    };
    for (const Case c : {Case{"Classic", 2, true, false, nullptr},
                         Case{"no microphone", 4, false, false, "Микрофон не найден на устройстве!"},
                         Case{"permission denied", 4, true, true,
                              "Разрешение на использование микрофона не предоставлено!"}}) {
        SCOPED_TRACE(c.what);
        PlayerSafeZone::isInSafeZone = true;
        Start(c.mode, c.microphone, c.denied);
        EXPECT_FALSE(Listener().isListening);
        if (c.line) {
            EXPECT_TRUE(log->Contains(c.line, LogLevel::Error));
        }
        if (!c.microphone) {
            EXPECT_TRUE(log->Contains("Микрофон не обнаружен!", LogLevel::Warning));
        }
        if (microphone_) {
            EXPECT_FALSE(world->GetService<Microphone>().IsRecording("Test mic"));
            Hear(0.8f, 10);
        } else {
            Step(10);
        }
        EXPECT_FALSE(Icon().ActiveSelf());
        EXPECT_FALSE(Indicator().Enabled());
        EXPECT_FALSE(Enemy().isChasing);
    }
}

TEST_F(Voice, BothShareOneRecordingThatEndsWithThem) {
    Start(4);
    ASSERT_TRUE(Listener().isListening);
    EXPECT_EQ(Listener().micDevice, "Test mic");
    EXPECT_EQ(Detector().micDevice, "Test mic");
    // One recording at the listener's rate; the detector's start did not end it.
    EXPECT_EQ(microphone_->Frequency(), 44100);
    EXPECT_TRUE(world->GetService<Microphone>().IsRecording("Test mic"));
    world->Destroy(Enemy().Object());
    Step();
    EXPECT_FALSE(world->GetService<Microphone>().IsRecording("Test mic"));
}

TEST_F(Voice, AVoiceIsNotHeardWhileTheEnemyIsStunned) {
    PlayerSafeZone::isInSafeZone = true;
    Start(4);
    Hear(0, 5);
    Enemy().isKnockedOut = true;  // a stun: he must stay where he fell
    const Vec3 before = Agent().Destination();
    const size_t asksBefore = log->Count("StartChase() called");
    Hear(0.8f, 3);
    EXPECT_TRUE(Icon().ActiveSelf()) << "the marks still show what the microphone hears";
    EXPECT_EQ(Agent().Destination(), before);
    EXPECT_EQ(log->Count("StartChase() called"), asksBefore);
}

}  // namespace
}  // namespace lk::test
