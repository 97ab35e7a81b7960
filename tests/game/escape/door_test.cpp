// The escape door: passable once all three indicators are lit, the escape distance, the endings.
#include "tests/game/escape/escape_world.h"

namespace lk::test {
namespace {

struct Lighting {
    bool a, b, c;
};

TEST_F(EscapeWorld, TheDoorTurnsPassableOnlyWithAllThreeIndicatorsLit) {
    IndicatorsEventCounter event;
    // Every partial lighting leaves the door shut, whatever the order they came in.
    for (Lighting l : {Lighting{true, false, false}, Lighting{false, true, true}, Lighting{true, true, false},
                       Lighting{true, false, true}}) {
        Light(l.a, l.b, l.c);
        Step(3);
        EXPECT_FALSE(Door().canEscape) << l.a << l.b << l.c;
        EXPECT_FALSE(DoorInteractionEscape::AreAllIndicatorsActive());
    }
    EXPECT_EQ(event.raised, 0);
    Light(true, true, true);
    Step();
    EXPECT_TRUE(Door().canEscape) << "passable at its first frame step after the last one";
    Step(30);
    EXPECT_EQ(event.raised, 1) << "announced once, not every frame";
}

TEST_F(EscapeWorld, InTestModeTheDoorIsPassableFromItsFirstFrame) {
    IndicatorsEventCounter event;
    World second;
    auto& lamps = second.CreateObject("Lamps");
    lamps.AddComponent<IndicatorA>();
    lamps.AddComponent<IndicatorB>();
    lamps.AddComponent<IndicatorC>();
    DoorInteractionEscape& door = second.CreateObject("Door").AddComponent<DoorInteractionEscape>();
    door.testMode = true;
    second.Step(kFrame);
    EXPECT_TRUE(door.canEscape);
    EXPECT_EQ(event.raised, 1);
    EXPECT_TRUE(DoorInteractionEscape::AreAllIndicatorsActive()) << "test mode lights all three";
}

TEST_F(EscapeWorld, MissingIndicatorsKeepTheDoorShutWithoutFault) {
    worldHolder.reset();  // a game scene without B and C
    World second;
    second.CreateObject("Lamps").AddComponent<IndicatorA>().isActive = true;
    EXPECT_FALSE(DoorInteractionEscape::AreAllIndicatorsActive()) << "B and C are not in the scene";
}

TEST_F(EscapeWorld, AnIndicatorLightsWithoutItsLampAndItsLampGlowsWhenThere) {
    // The fixture has no house, so every lamp reference is empty: lighting goes on regardless.
    IndicatorA::Instance->isActive = true;
    Step();
    EXPECT_TRUE(IndicatorA::Instance->IsLampLit());

    SceneObject& lampObject = world().CreateObject("Lamp");
    MeshRenderer& lamp = lampObject.AddComponent<MeshRenderer>();
    IndicatorB::Instance->lampRenderer = &lamp;
    IndicatorB::Instance->emissionColor = {0, 2, 0, 1};
    Step();
    EXPECT_FALSE(lamp.GetMaterial().IsKeywordEnabled("_EMISSION")) << "dark while the indicator is";
    IndicatorB::Instance->isActive = true;
    Step();
    EXPECT_TRUE(lamp.GetMaterial().IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(lamp.GetMaterial().GetColor("_EmissionColor"), (Color{0, 2, 0, 1}));
}

TEST_F(EscapeWorld, StandingAtTheDoorStartsTheGoodEndingOnceItIsPassable) {
    StandBeforeDoor(0.9f);  // within the 1 unit, before anything is lit
    Step(10);
    EXPECT_FALSE(GoodEnding().isEndingStarted);
    Light(true, true, true);
    Step();  // the door turns passable; the distance is first measured in the next frame
    EXPECT_FALSE(GoodEnding().isEndingStarted);
    Step();
    EXPECT_TRUE(GoodEnding().isEndingStarted);
    Step(60);  // the door keeps asking while the player stands there
    EXPECT_EQ(log().Count("The good ending starts."), 1u);
    EXPECT_TRUE(Find("Escape/GoodEnding/Yard").ActiveSelf());
    EXPECT_FALSE(Find("Enemy").ActiveSelf());
    EXPECT_FALSE(Find("HUD").ActiveSelf());
}

TEST_F(EscapeWorld, APlayerBeyondTheEscapeDistanceDoesNotEscape) {
    Light(true, true, true);
    StandBeforeDoor(1.05f);
    Step(10);
    EXPECT_FALSE(GoodEnding().isEndingStarted);
    StandBeforeDoor(1.0f);  // "at most" the distance
    Step();
    EXPECT_TRUE(GoodEnding().isEndingStarted);
}

// Either ending's staged scene lasts 6.3 s of game time and hides before the results; the
// completion time counts those seconds. The bad one swaps the body for its own camera and ears.
TEST_F(EscapeWorld, EachEndingHandsOverToTheResultsAfterItsDuration) {
    for (bool knockedOut : {false, true}) {
        SCOPED_TRACE(knockedOut ? "bad ending" : "good ending");
        Load();
        Wait(2);
        Door().TriggerEscape(knockedOut);
        const float started = Now();
        SceneObject& staged = Find(knockedOut ? "Escape/BadEnding/Cellar" : "Escape/GoodEnding/Yard");
        EXPECT_TRUE(staged.ActiveSelf());
        if (knockedOut) {
            EXPECT_FALSE(Find("Player").ActiveSelf());
            Camera* main = Camera::Main(world());
            ASSERT_NE(main, nullptr) << "the staged scene brings its own main camera";
            EXPECT_EQ(&main->Object(), &Find("Escape/BadEnding/Cellar/Camera"));
            EXPECT_NE(main->Object().GetComponent<AudioListener>(), nullptr);
        } else {
            EXPECT_TRUE(Find("Player").ActiveSelf()) << "only the movement stops";
        }
        Wait(6.2f);
        EXPECT_FALSE(Door().resultsDisplayed);
        Wait(0.2f);
        EXPECT_TRUE(Door().resultsDisplayed);
        EXPECT_FALSE(staged.ActiveSelf());
        EXPECT_TRUE(Find("Escape/Results").ActiveSelf());
        EXPECT_EQ(Door().isKnockedOut, knockedOut);
        // Started 2 s after the door did, 6.3 s of staged scene: about 8.3 s.
        EXPECT_NEAR(Door().finalCompletionTime, started - Door().startTime + 6.3f, 0.05f);
        EXPECT_FALSE(Find("Enemy").ActiveSelf());
        EXPECT_FALSE(Find("InventoryHUD").ActiveSelf());
    }
}

TEST_F(EscapeWorld, TheBadEndingRunsOnceWhoeverAsksForIt) {
    // The enemy's last knockout and the player's count may both end the game.
    Door().TriggerEscape(true);
    Wait(1);
    BadEnding().StartEnding();
    Door().TriggerEscape(true);
    Wait(6);
    EXPECT_EQ(log().Count("The bad ending starts."), 1u);
    EXPECT_EQ(log().Count("Results: "), 1u);
}

}  // namespace
}  // namespace lk::test
