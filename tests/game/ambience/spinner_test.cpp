// A prop turning steadily about its own axis.
#include "game/ambience/spinner.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace lk::test {
namespace {

constexpr float kFrame = 1.0f / 60;

class Spinning : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!world.LoadSceneNow("tests/content/ambience/spinner.yaml", error))
            throw std::runtime_error(error);
    }
    SceneObject& Record() { return *world.FindByName("Record"); }
    // The record's own X axis in its parent's space.
    Vec3 RecordRight() { return Record().LocalRotation() * Vec3(1, 0, 0); }

    void StepSeconds(float seconds) {
        for (int frame = 0; frame < int(seconds * 60 + 0.5f); ++frame)
            world.Step(kFrame);
    }

    World world;
};

// 90° a second about its own Z (the axis [0, 0, 2] made unit): after one second its X axis
// points along its parent's +Y; after five, 450° wraps to the same quarter turn. The table's own
// turn is the parent's and must not leak into the record's local rotation.
TEST_F(Spinning, TurnsAboutItsOwnAxisAtItsRateAndWrapsWithinATurn) {
    StepSeconds(1);  // the first frame starts it and turns it too
    const Vec3 afterOne = RecordRight();
    EXPECT_NEAR(afterOne.x, 0, 1e-3f);
    EXPECT_NEAR(afterOne.y, 1, 1e-3f);
    StepSeconds(4);
    EXPECT_NEAR(Record().GetComponent<Spinner>()->angle, 90, 1e-2f);
    const Vec3 afterFive = RecordRight();
    EXPECT_NEAR(afterFive.y, 1, 1e-3f);
}

TEST_F(Spinning, APausedGameHoldsItStill) {
    world.Step(kFrame);
    StepSeconds(0.25f);
    world.GetTime().timeScale = 0;
    const Vec3 held = RecordRight();
    for (int frame = 0; frame < 30; ++frame)
        world.Step(kFrame);
    EXPECT_NEAR(glm::distance(RecordRight(), held), 0, 1e-6f);
}

}  // namespace
}  // namespace lk::test
