// The house creaking now and then, from one of its places at a time.
#include "game/ambience/random_creaks.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace lk::test {
namespace {

constexpr float kFrame = 1.0f / 10;

class Creaks : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!world.LoadSceneNow("tests/content/ambience/creaks.yaml", error))
            throw std::runtime_error(error);
        world.Step(kFrame);
    }
    RandomCreaks& Creaker() { return *world.FindByName("Creaks")->GetComponent<RandomCreaks>(); }

    Log::Capture log;  // before the world, so the load's warnings are caught
    World world;
};

// Intervals of 5 to 10 s: two minutes hold at least 120 / 10 = 12 creaks and at most
// 120 / 5 = 24. Each comes from one of the three places, and a dozen draws among three use more
// than one of them.
TEST_F(Creaks, ComeNowAndThenFromTheirPlaces) {
    const std::set<std::string> places{"Stairs", "Attic", "Landing"};
    std::set<std::string> heardFrom;
    SceneObject& voice = *world.FindByName("Voice");
    int played = Creaker().creaksPlayed;
    for (int i = 0; i < 1200; ++i) {
        world.Step(kFrame);
        if (Creaker().creaksPlayed == played)
            continue;
        played = Creaker().creaksPlayed;
        EXPECT_TRUE(voice.GetComponent<AudioSource>()->IsPlaying());
        for (const char* place : {"Stairs", "Attic", "Landing"})
            if (voice.Position() == world.FindByName(place)->Position())
                heardFrom.insert(place);
    }
    EXPECT_GE(played, 12);
    EXPECT_LE(played, 24);
    EXPECT_GE(heardFrom.size(), 2u);
    EXPECT_GT(Creaker().timeToNextCreak, 0);
    EXPECT_LE(Creaker().timeToNextCreak, 10);
}

TEST_F(Creaks, APausedGameHoldsThemBack) {
    world.GetTime().timeScale = 0;
    for (int i = 0; i < 300; ++i)
        world.Step(kFrame);
    EXPECT_EQ(Creaker().creaksPlayed, 0);
}

TEST_F(Creaks, WithNowhereToCreakItWarnsAndStaysSilent) {
    EXPECT_EQ(log.Count("RandomCreaks on 'Mute' needs sounds, points and an audio source"), 1u);
    SceneObject& mute = *world.FindByName("Mute");
    for (int i = 0; i < 200; ++i)
        world.Step(kFrame);
    EXPECT_EQ(mute.GetComponent<RandomCreaks>()->creaksPlayed, 0);
}

}  // namespace
}  // namespace lk::test
