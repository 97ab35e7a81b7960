// Squat and stand zones: the values a zone gives (or their absence), standing up after it, the
// recovery after a forced stand-up inside one, and zones seen while the behaviour is off.
#include <cmath>

#include "player_world.h"

namespace lk::test {
namespace {

class Squat : public PlayerWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(loaded);
        Settle();
    }
    PlayerMovement& m() { return Movement(); }
    // Two seconds: enough for every easing (the slowest, standing up at 5/3 units a second,
    // covers the 1.6 units from 0.2 to 1.8 in under one).
    void Ease() { Frames(128); }
};

TEST_F(Squat, AZoneGivesItsValuesAndAZoneWithoutItsBehaviourHalfTheHeight) {
    const float standing = m().originalHeight;
    const float eyes = m().defaultCameraY;
    struct Case {
        Vec3 inside;
        float height;
        float cameraOffset;
        const char* line;
    };
    const Case cases[] = {
        {{6, 0.05f, 0}, 0.2f, -0.5f, "Entered SquatZone: height=0.2, camOffset=-0.5"},
        {{-6, 0.05f, 0}, standing / 2, 0, "Entered SquatZone: height=0.9, camOffset=0"},
    };
    for (const Case& c : cases) {
        Log::Capture log;
        Teleport(c.inside);
        Ease();
        EXPECT_EQ(log.Count(c.line), 1u) << c.line;
        EXPECT_TRUE(m().inSquatZone);
        EXPECT_NEAR(Controller().height, c.height, 0.01f) << c.line;
        EXPECT_NEAR(Camera().LocalPosition().y, eyes + c.cameraOffset, 1e-3f) << c.line;
        EXPECT_TRUE(m().squatSoundPlayed);
        Teleport({0, 0.05f, 0});
        Ease();
        EXPECT_EQ(log.Count("Exited SquatZone: restoring height and camera"), 1u);
        EXPECT_FALSE(m().inSquatZone);
        EXPECT_EQ(Controller().height, standing) << "set exactly once within 0.01";
        EXPECT_FALSE(m().shouldStandUp);
        EXPECT_NEAR(Camera().LocalPosition().y, eyes, 1e-3f);
    }
}

TEST_F(Squat, AForcedStandUpInsideAZoneSquatsAgainWithTheZonesLastValues) {
    Teleport({6, 0.05f, 0});
    Ease();
    Log::Capture log;
    m().ForceStandUp();
    EXPECT_FALSE(m().inSquatZone);
    EXPECT_EQ(Controller().height, m().originalHeight);
    Frames(4);  // the next fixed step's stay
    EXPECT_EQ(log.Count("Entered Squat Zone (recovered)"), 1u);
    EXPECT_TRUE(m().inSquatZone);
    Ease();
    EXPECT_NEAR(Controller().height, 0.2f, 0.01f);
}

TEST_F(Squat, ZonesAreSeenWhileTheBehaviourIsOffButNothingMoves) {
    m().SetEnabled(false);
    Stick({0, 1});
    Teleport({6, 0.05f, 0});
    Frames(8);
    EXPECT_TRUE(m().inSquatZone);
    EXPECT_EQ(Controller().height, m().originalHeight) << "the height eases only in the walking step";
    EXPECT_NEAR(Body().Position().z, 0, 1e-4f) << "no walking";
}

TEST_F(Squat, AStandZoneSetsTheHeightTo2point4AndLeavingItStandsBackUp) {
    Teleport({0, 0.05f, -6});
    Frames(8);
    EXPECT_EQ(Controller().height, 2.4f);
    Teleport({0, 0.05f, 0});
    Frames(8);
    EXPECT_TRUE(m().shouldStandUp);
    Ease();
    EXPECT_EQ(Controller().height, m().originalHeight);
}

}  // namespace
}  // namespace lk::test
