// Audio content in scenes: clips named by path, and a positional loop heard from a moving listener.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/engine/audio/audio_world.h"
#include "tests/engine/audio/signal.h"

namespace lk::test {
namespace {

// Moves its object at a constant velocity, in game time.
class Walker : public Behaviour {
    LK_BEHAVIOUR(Walker)
public:
    Vec3 velocity{0};
    void Reflect(FieldVisitor& v) override { v.Editor("velocity", velocity); }
    void Update() override {
        Object().SetPosition(Object().Position() + velocity * GetWorld().GetTime().deltaTime);
    }
};
LK_REGISTER_BEHAVIOUR(Walker)

TEST(AudioScene, LoopingPositionalSoundFallsOffLinearlyAsTheListenerWalksAway) {
    World world;
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("tests/content/audio/rolloff.yaml", error)) << error;
    Audio& audio = world.GetService<Audio>();
    // Every partial of the hum is a multiple of 50 Hz, so any whole number of 20 ms periods holds
    // its full power: the clip's own RMS is the level heard at gain 1.
    const AudioClip& hum = *world.FindByName("Lamp")->GetComponent<AudioSource>()->Clip();
    const double clipRms = Rms(hum.Data());

    // Listen in windows of 0.1 s (five periods); the listener is 2t away at time t.
    const int frames = int(7.0f / AudioWorld::kFrame);
    std::vector<float> rendered;
    double previous = 2;
    for (int i = 0; i < frames; i += 6) {
        audio.Capture()->Clear();
        for (int k = 0; k < 6; ++k)
            world.Step(AudioWorld::kFrame);
        audio.Capture()->Read(rendered);
        const double t = (i + 3) * double(AudioWorld::kFrame);  // the window's middle
        const double distance = 2 * t;
        // Linear roll-off from 2 to 12: 1 up to 2 units, (12 - d) / 10 between, 0 from 12.
        const double gain = std::clamp((12 - distance) / 10, 0.0, 1.0);
        const double level = ChannelRms(rendered, 0, 0, rendered.size() / 2) / clipRms;
        EXPECT_NEAR(level, gain, 0.02) << "at " << distance << " units";
        EXPECT_LE(level, previous + 0.005) << "at " << distance << " units";  // never louder farther away
        previous = level;
    }
    EXPECT_LT(previous, 1e-6);                                                        // silent at 14 units
    EXPECT_TRUE(world.FindByName("Lamp")->GetComponent<AudioSource>()->IsPlaying());  // still looping
}

TEST(AudioScene, ClipFieldsLoadRecipeVariantsAndSoundFiles) {
    const std::string beep = "/tmp/latchkey-audio-beep.wav";  // the scene names this file
    std::string error;
    ASSERT_TRUE(SaveAudioClip(*SineClip(1000, 0.25f, 22050), beep, error)) << error;
    World world;
    ASSERT_TRUE(world.LoadSceneNow("tests/content/audio/clip_fields.yaml", error)) << error;
    const AudioClip* step = world.FindByName("Step")->GetComponent<AudioSource>()->Clip();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->Name(), "footstep_wood#3");
    EXPECT_EQ(step->Frequency(), 44100);
    EXPECT_EQ(step->Samples(), 11025);  // 0.25 s
    AudioSource* source = world.FindByName("Beep")->GetComponent<AudioSource>();
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_EQ(source->Clip()->Samples(), 5512);
    EXPECT_TRUE(source->IsPlaying());  // play on awake is on by default
    // The same path is one shared clip; another variant is another clip.
    auto again = world.Assets().Load<AudioClip>("sounds/footstep_wood.yaml#3", error);
    EXPECT_EQ(again.get(), step);
    EXPECT_NE(world.Assets().Load<AudioClip>("sounds/footstep_wood.yaml#0", error).get(), step);
    std::filesystem::remove(beep);
}

TEST(AudioScene, BadClipPathsAreContentErrorsNamingTheProblem) {
    struct Case {
        const char* clip;
        const char* error;
    };
    const Case cases[] = {
        {"sounds/footstep_wood.yaml#4", "the recipe has 4 variant(s), #0 to #3, so there is no #4"},
        {"sounds/footstep_wood.yaml#x", "a variant is a whole number after '#'"},
        {"sounds/nothing.yaml", "nothing.yaml:0: cannot open the file"},
        {"sounds/nothing.wav", "nothing.wav: "},
        {"sounds/nothing.wav#1", "only sound recipes (.yaml) have variants"},
    };
    const std::string scene =
        (std::filesystem::temp_directory_path() / "latchkey-audio-bad-clip.yaml").string();
    for (const Case& c : cases) {
        std::ofstream(scene)
            << "objects:\n  - name: A\n    components:\n      - type: AudioSource\n        clip: " << c.clip
            << "\n";
        World world;
        std::string error;
        EXPECT_FALSE(world.LoadSceneNow(scene, error)) << c.clip;
        EXPECT_EQ(error.rfind(scene + ":5: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::filesystem::remove(scene);
}

TEST(AudioScene, ABrokenRecipeNamesItsOwnFileAndLine) {
    const std::string recipe =
        (std::filesystem::temp_directory_path() / "latchkey-broken-recipe.yaml").string();
    std::ofstream(recipe) << "length: 1\nlayers:\n  - type: tone\n    frequncy: 300\n";
    World world;
    std::string error;
    const auto clip = world.Assets().Load<AudioClip>(recipe, error);
    std::filesystem::remove(recipe);
    EXPECT_EQ(clip, nullptr);
    EXPECT_NE(error.find(recipe + ":4: unknown key 'frequncy' in layer"), std::string::npos) << error;
}

}  // namespace
}  // namespace lk::test
