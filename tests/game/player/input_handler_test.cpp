// The input hooks: whether the latest press began on an interface element, and which element.
#include "game/player/input_handler.h"
#include "game/player/global_input_handler.h"
#include "player_world.h"

namespace lk::test {
namespace {

class InputHooks : public PlayerWorld {
protected:
    InputHooks() : PlayerWorld("tests/content/player/buttons.yaml") {}
    void Press(int finger, Vec2 at) {
        Down(finger, at);
        Frames(1);
    }
    InputHandler& handler() { return *world.FindObjectOfType<InputHandler>(); }
};

TEST_F(InputHooks, ThePressDecidesTheFlagAndTheElementUnderIt) {
    ASSERT_TRUE(loaded);
    Frames(1);  // lay the buttons out
    Log::Capture log;
    Press(1, {200, 200});  // Button1
    EXPECT_TRUE(GlobalInputHandler::InputBlocked);
    EXPECT_EQ(log.Count("Нажатие на UI элементе"), 1u);
    EXPECT_EQ(handler().HandleUIObject(handler().GetUIObjectUnderPointer()),
              InputHandler::NamedButton::Button1);
    Frames(5);  // a finger held down is no new press
    EXPECT_EQ(log.Count("Нажатие на UI элементе"), 1u);
    EXPECT_EQ(handler().GetUIObjectUnderPointer(), nullptr);
    Press(2, {1000, 600});  // a second finger, on nothing
    EXPECT_FALSE(GlobalInputHandler::InputBlocked);
    Press(3, {600, 200});
    EXPECT_EQ(handler().HandleUIObject(handler().GetUIObjectUnderPointer()),
              InputHandler::NamedButton::Button2);
    EXPECT_TRUE(GlobalInputHandler::InputBlocked);
}

}  // namespace
}  // namespace lk::test
