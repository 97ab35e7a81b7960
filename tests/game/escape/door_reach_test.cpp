// The escape door of the game scene can be reached: a player-sized body pressed against it comes
// within the door's escape distance, across its width.
#include "game/puzzles/door_interaction_escape.h"
#include "tests/game/house/house_fixture.h"

namespace house::test {
namespace {

TEST_F(HouseScene, APlayerPressedAgainstTheEscapeDoorIsWithinItsEscapeDistance) {
    lk::DoorInteractionEscape* door = world().FindObjectOfType<lk::DoorInteractionEscape>();
    ASSERT_NE(door, nullptr);
    // Straight at the door and at both ends of its 1.4 width, where a player might walk into it.
    for (float x : {0.0f, -0.45f, 0.45f}) {
        SCOPED_TRACE(x);
        lk::CharacterController& w = Walker({x, 0.05f, 4.4f});
        EXPECT_FALSE(WalkTo(w, {{x, 0, 6.5f}})) << "walked through the escape door";
        const float reach = glm::distance(w.Object().Position(), door->Object().Position());
        // The walker's radius 0.4 plus its skin in front of the door's face, and at most 0.45 aside:
        // sqrt(0.45² + 0.45²) ≈ 0.64 at the far ends.
        EXPECT_LE(reach, door->activationDistance) << Where(w);
        EXPECT_GT(reach, 0.3f) << "the door's face stops the body";
        w.Object().SetActive(false);  // out of the next one's way; the fixture destroys it
        world().Step(kFrame);
    }
}

}  // namespace
}  // namespace house::test
