// Captions read what the mixer makes each ear hear of every captioned voice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/audio/audio_world.h"
#include "tests/engine/audio/signal.h"

namespace lk::test {
namespace {

// The listener "Ears" stands at the origin facing +Z, its right along +X.
class CaptionWorld : public AudioWorld {
public:
    Captions& captions = world.GetService<Captions>();

    CaptionWorld() { captions.SetEnabled(true); }

    /// A looping source of a clip carrying `key`, fully positional unless `flat`.
    AudioSource& Captioned(const char* key, Vec3 position, bool flat = false) {
        AudioSource& source = AddSource(key, position);
        auto clip = ConstantClip(0.1f, 0.5f);
        clip->SetCaptionKey(key);
        source.SetClip(clip);
        source.SetLoop(true);
        source.SetSpatialBlend(flat ? 0.0f : 1.0f);
        source.Play();
        return source;
    }

    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const Captions::Caption& c : captions.Active())
            keys.emplace_back(c.key);
        return keys;
    }
};

TEST(Captions, ShowTheLoudnessAndSideTheEarsHear) {
    const float r = std::sqrt(0.5f);
    struct Case {
        Vec3 position;
        bool flat;
        float loudness, pan, ahead;
        bool positional;
    };
    // Logarithmic roll-off from 1: the gain at distance d is 1 / d. Balance panning keeps the near
    // ear at that gain and scales the far one by 1 - |pan|, pan being the direction along the
    // listener's right.
    const Case cases[] = {
        {{4, 0, 0}, false, 0.25f, 1, 0, true},                // straight right: the left ear hears nothing
        {{-3, 0, -3}, false, 1 / (3 * 2 * r), -r, -r, true},  // behind on the left, 45 degrees off
        {{0, 0, 2}, false, 0.5f, 0, 1, true},                 // straight ahead: both ears alike
        {{30, 0, 0}, true, 1, 0, 0, false},                   // flat: heard at full gain wherever it is
    };
    for (const Case& c : cases) {
        CaptionWorld w;
        w.Captioned("Footsteps", c.position, c.flat);
        w.Run(0.1f);
        ASSERT_EQ(w.Keys(), std::vector<std::string>{"Footsteps"}) << c.position.x;
        const Captions::Caption& caption = w.captions.Active()[0];
        EXPECT_NEAR(caption.loudness, c.loudness, 1e-4f) << c.position.x;
        EXPECT_NEAR(caption.pan, c.pan, 1e-4f) << c.position.x;
        EXPECT_NEAR(caption.ahead, c.ahead, 1e-4f) << c.position.x;
        EXPECT_EQ(caption.positional, c.positional) << c.position.x;
        EXPECT_TRUE(caption.heard);
        EXPECT_FLOAT_EQ(caption.alpha, 1);
    }
}

TEST(Captions, OneCaptionPerKeyAndTheLoudestVoiceSpeaksForIt) {
    CaptionWorld w;
    w.Captioned("Footsteps", {-8, 0, 0});
    w.Run(0.1f);
    w.Captioned("Siren", {0, 0, 3});
    w.Captioned("Footsteps", {2, 0, 0});  // a second walker, nearer, on the right
    w.Run(0.1f);
    // In the order they first sounded; the near walker's 1/2 on the right beats the far one's 1/8.
    EXPECT_EQ(w.Keys(), (std::vector<std::string>{"Footsteps", "Siren"}));
    EXPECT_NEAR(w.captions.Active()[0].loudness, 0.5f, 1e-4f);
    EXPECT_NEAR(w.captions.Active()[0].pan, 1, 1e-4f);
}

TEST(Captions, NothingWhenOffOutOfHearingMutedOrPaused) {
    {
        CaptionWorld w;
        w.captions.SetEnabled(false);
        w.Captioned("Footsteps", {2, 0, 0});
        w.Run(0.1f);
        EXPECT_TRUE(w.captions.Active().empty()) << "off";
        w.captions.SetEnabled(true);
        w.Run(0.1f);
        EXPECT_EQ(w.Keys(), std::vector<std::string>{"Footsteps"}) << "switched on while it plays";
    }
    {
        CaptionWorld w;
        w.Captioned("Footsteps", {20, 0, 0});  // 1/20 = 0.05, under the threshold of 0.1
        w.Captioned("Door", {9, 0, 0});        // 1/9 = 0.11, just heard
        w.Run(0.1f);
        EXPECT_EQ(w.Keys(), std::vector<std::string>{"Door"}) << "out of hearing";
    }
    {
        CaptionWorld w;
        w.Captioned("Footsteps", {2, 0, 0}).SetMute(true);
        w.Run(0.1f);
        EXPECT_TRUE(w.captions.Active().empty()) << "muted";
    }
    {
        CaptionWorld w;
        w.Captioned("Footsteps", {2, 0, 0});
        w.audio.SetPause(true);
        w.Run(0.1f);
        EXPECT_TRUE(w.captions.Active().empty()) << "held by the pause from its start";
    }
}

TEST(Captions, HoldThenFadeOnceTheSoundStopsAndRefreshWhenItComesAgain) {
    CaptionWorld w;
    AudioSource& steps = w.Captioned("Footsteps", {0, 0, 2});
    w.Run(0.1f);
    steps.Stop();
    // Frame k after the stop has been silent k/60 s: held at 1 up to 0.6 s (36 frames), then down
    // by 1/30 a frame (0.5 s of fading) and gone once it reaches 0 at 0.6 + 0.5 s, frame 66.
    auto stepFrames = [&](int n) {
        for (int i = 0; i < n; ++i)
            w.world.Step(AudioWorld::kFrame);
    };
    stepFrames(36);
    ASSERT_EQ(w.captions.Active().size(), 1u);
    EXPECT_FALSE(w.captions.Active()[0].heard);
    EXPECT_FLOAT_EQ(w.captions.Active()[0].alpha, 1);
    stepFrames(15);  // 51/60 = 0.85 s: a quarter second into the half second of fading
    ASSERT_EQ(w.captions.Active().size(), 1u);
    EXPECT_NEAR(w.captions.Active()[0].alpha, 0.5f, 1e-3f);
    EXPECT_NEAR(w.captions.Active()[0].loudness, 0.5f, 1e-4f) << "keeps its loudness as it fades";
    steps.Play();  // the same sound again: the same caption, bright again
    stepFrames(2);
    ASSERT_EQ(w.captions.Active().size(), 1u);
    EXPECT_FLOAT_EQ(w.captions.Active()[0].alpha, 1);
    steps.Stop();
    stepFrames(67);
    EXPECT_TRUE(w.captions.Active().empty());
}

TEST(Captions, TheSourcesKeyComesBeforeItsClips) {
    CaptionWorld w;
    AudioSource& source = w.Captioned("Footsteps", {0, 0, 2});
    source.SetCaption("Knock");
    w.Run(0.1f);
    EXPECT_EQ(w.Keys(), std::vector<std::string>{"Knock"});
    source.SetCaption("");
    source.PlayOneShot(ConstantClip(0.1f, 0.5f));  // a one-shot without a key of its own: uncaptioned
    w.Run(0.1f);
    EXPECT_EQ(w.Keys(), (std::vector<std::string>{"Knock", "Footsteps"})) << "the knock still holds";
}

TEST(Captions, AFullStackGivesASilentCaptionsPlaceToANewSound) {
    CaptionWorld w;
    std::vector<AudioSource*> sources;
    const std::vector<std::string> keys = {"A", "B", "C", "D", "E", "F", "G"};
    for (const std::string& key : keys)
        sources.push_back(&w.Captioned(key.c_str(), {0, 0, 2}));
    w.Run(0.1f);
    ASSERT_EQ(Captions::kMaxCaptions, 6);
    EXPECT_EQ(w.Keys(), (std::vector<std::string>{"A", "B", "C", "D", "E", "F"})) << "G waits for a place";
    sources[2]->Stop();
    w.Run(0.1f);
    EXPECT_EQ(w.Keys(), (std::vector<std::string>{"A", "B", "D", "E", "F", "G"}));
}

TEST(Captions, ContentGivesKeysThroughRecipesAndSources) {
    World world;
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("tests/content/audio/captioned.yaml", error)) << error;
    Captions& captions = world.GetService<Captions>();
    captions.SetEnabled(true);
    for (int i = 0; i < 6; ++i)
        world.Step(AudioWorld::kFrame);
    std::vector<std::string> keys;
    for (const Captions::Caption& c : captions.Active())
        keys.emplace_back(c.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"DoorCreaks", "Knock"}));
}

TEST(Captions, BrightnessRisesWithTheDecibelsAboveTheThreshold) {
    CaptionWorld w;
    // Threshold 0.1 is -20 dB: full gain is 20 dB above it, so each 10 dB is half the way.
    const struct {
        float loudness, brightness;
    } cases[] = {{0.05f, 0}, {0.1f, 0}, {std::sqrt(0.1f), 0.5f}, {1, 1}};
    for (const auto& c : cases)
        EXPECT_NEAR(w.captions.Brightness(c.loudness), c.brightness, 1e-5f) << c.loudness;
}

}  // namespace
}  // namespace lk::test
