// The game scene between footsteps: never silent, and each room's loop belongs to its room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio.h"
#include "engine/core.h"
#include "game/ambience/random_creaks.h"
#include "game/settings/background_music_manager.h"
#include "tests/support/temp_folder.h"

namespace lk::test {
namespace {

// Long frames: the house only has to be heard, and three minutes of them stay quick.
constexpr float kStep = 1.0f / 10;

// Practice (no enemy), the tutorial done, the intro and the music gone: what is left to hear
// is the house itself.
class HouseSound : public ::testing::Test {
protected:
    void SetUp() override {
        {
            PreferenceStore prefs(folder.File("preferences"));
            prefs.SetInt("GameMode", 0);
            prefs.SetInt("TutorialCompleted", 1);
            prefs.Save();
        }
        WorldOptions o;
        o.preferencesPath = folder.File("preferences");
        world = std::make_unique<World>(o);
        std::string error;
        ASSERT_TRUE(world->LoadSceneNow("Scenes/Bazovaya", error)) << error;
        world->Destroy(*world->FindByName("IntroCanvas"));
        world->Step(kStep);
        ASSERT_NE(BackgroundMusicManager::Instance, nullptr);
        BackgroundMusicManager::Instance->StopMusic();
        world->Step(kStep);
    }
    // The RMS of what the listener hears over `seconds`.
    double Loudness(float seconds) {
        AudioCapture& capture = *world->GetService<Audio>().Capture();
        capture.Clear();
        for (int i = 0; i < int(seconds / kStep); ++i)
            world->Step(kStep);
        capture.Read(heard);
        double sum = 0;
        for (float x : heard)
            sum += double(x) * x;
        return std::sqrt(sum / double(std::max<size_t>(heard.size(), 1)));
    }
    void PutPlayerAt(Vec3 feet) { world->FindByName("Player")->SetPosition(feet); }

    TempFolder folder;
    std::unique_ptr<World> world;
    std::vector<float> heard;
};

// The room tone alone (RMS about 0.12 at volume 0.05: 0.006) is heard everywhere, so no
// 5-second window of three minutes standing in the hall falls below a third of it.
TEST_F(HouseSound, ThreeMinutesInTheHallHaveSoundInEveryFiveSeconds) {
    for (int window = 0; window < 36; ++window)
        EXPECT_GT(Loudness(5), 0.002) << "window " << window;
    // And the house creaked now and then: at most 18 s apart, so 180 s hold at least ten.
    std::vector<RandomCreaks*> creaks;
    world->FindObjectsOfType(creaks);
    ASSERT_EQ(creaks.size(), 1u);
    EXPECT_GE(creaks[0]->creaksPlayed, 10);
}

// By the boiler (1.5 away: 15/16 of its 0.45 × 0.25 RMS, about 0.1) the cellar is far louder
// than the hall, where the boiler, 8 away through the floor, is 1/8 of that and the clock and
// the room tone add little: at least three times. The valves' leaking steam hisses by the boiler
// too, and a creak may come at any time; both are stopped, so the boiler's hum alone is measured.
TEST_F(HouseSound, TheBoilerIsHeardInTheCellarNotInTheHall) {
    std::vector<AudioSource*> sources;
    world->FindObjectsOfType(sources);
    int steam = 0;
    for (AudioSource* source : sources)
        if (source->Object().Name() == "Steam") {
            source->Stop();
            ++steam;
        }
    ASSERT_GT(steam, 0) << "the valves' steam, which would be heard by the boiler as well";
    std::vector<RandomCreaks*> creaks;
    world->FindObjectsOfType(creaks);
    ASSERT_EQ(creaks.size(), 1u) << "the house's creaks, which could fall in either measure";
    creaks[0]->SetEnabled(false);
    PutPlayerAt({-0.4f, 0.05f, -4.6f});
    const double hall = Loudness(2);
    PutPlayerAt({-4.0f, -2.7f, 2.3f});
    world->Step(kStep);
    const double cellar = Loudness(2);
    EXPECT_GT(cellar, 3 * hall) << "hall " << hall << ", cellar " << cellar;
}

}  // namespace
}  // namespace lk::test
