// Sliders, dropdowns, toggles and button tints in a loaded scene.
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_world.h"

namespace lk::test {
namespace {

using Lines = std::vector<std::string>;

class Controls : public ::testing::Test {
protected:
    UiWorld w{"controls.yaml"};
};

TEST_F(Controls, SliderNotifiesOnlyOnARealChange) {
    Slider& s = w.Get<Slider>("Canvas/Slider");
    s.SetValue(0.5f);
    s.SetValue(0.5f);
    s.SetValueWithoutNotify(0.7f);
    EXPECT_FLOAT_EQ(s.Value(), 0.7f);
    s.SetValue(2);  // clamped to the maximum, 1: a change
    s.SetValue(5);  // clamped to 1 again: none
    EXPECT_EQ(Messages(), (Lines{"Log.Volume(0.5)", "Log.Volume(1)"}));

    Messages().clear();
    s.maxValue = 10;
    s.wholeNumbers = true;
    s.SetValue(3.4f);  // rounds to 3
    s.SetValue(3.2f);  // still 3
    s.SetValue(3.6f);  // 4
    EXPECT_EQ(Messages(), (Lines{"Log.Volume(3)", "Log.Volume(4)"}));
}

TEST_F(Controls, SliderFollowsTheFingerAndPlacesFillAndHandle) {
    Slider& s = w.Get<Slider>("Canvas/Slider");
    // The handle travels over x = 340..940: a press at 490 is a quarter of the way.
    w.Down(0, {490, 600});
    w.Step();
    EXPECT_FLOAT_EQ(s.Value(), 0.25f);
    w.Move(0, {790, 610});
    w.Step();
    EXPECT_FLOAT_EQ(s.Value(), 0.75f);
    w.Step();  // a finger that rests changes nothing
    w.Move(0, {2000, 600});
    w.Step();
    EXPECT_FLOAT_EQ(s.Value(), 1.0f);
    w.Up(0, {2000, 600});
    w.Step();
    EXPECT_EQ(Messages(), (Lines{"Log.Volume(0.25)", "Log.Volume(0.75)", "Log.Volume(1)"}));

    s.SetValue(0.75f);
    w.ui.UpdateLayout();
    // The fill spans the first three quarters of its 600 px area; the handle's centre sits there.
    const ScreenRect fill = w.Get<RectTransform>("Canvas/Slider/Fill Area/Fill").WorldRect();
    EXPECT_FLOAT_EQ(fill.x, 340);
    EXPECT_FLOAT_EQ(fill.width, 450);
    EXPECT_FLOAT_EQ(w.Centre("Canvas/Slider/Handle Slide Area/Handle").x, 340 + 450);

    // Reversed, the same press reads from the other end.
    s.direction = SliderDirection::RightToLeft;
    w.Down(0, {490, 600});
    w.Step();
    EXPECT_FLOAT_EQ(s.Value(), 0.75f);
}

TEST_F(Controls, DropdownNotifiesOnlyOnARealChangeAndShowsTheChoice) {
    Dropdown& d = w.Get<Dropdown>("Canvas/Dropdown");
    Text& caption = w.Get<Text>("Canvas/Dropdown/Label");
    EXPECT_EQ(caption.text, "English");
    d.SetValue(1);
    d.SetValue(1);
    EXPECT_EQ(caption.text, "Русский");
    d.SetValueWithoutNotify(0);
    EXPECT_EQ(caption.text, "English");
    d.SetValue(7);  // clamped to the last option
    EXPECT_EQ(Messages(), (Lines{"Log.Language(1)", "Log.Language(2)"}));
    // New labels show once the shown value is refreshed.
    d.options[2] = "Немецкий";
    d.RefreshShownValue();
    EXPECT_EQ(caption.text, "Немецкий");
    // Options made by code, with and without an image.
    d.ClearOptions();
    EXPECT_EQ(caption.text, "");
    const std::shared_ptr<Sprite> key = Sprite::Make(shapes::Circle(16));
    d.AddOption("Ключ", key);
    d.AddOption("Door");
    d.RefreshShownValue();
    EXPECT_EQ(caption.text, "Ключ");
    EXPECT_EQ(d.OptionImage(0), key);
    EXPECT_EQ(d.OptionImage(1), nullptr);
}

TEST_F(Controls, DropdownOpensAListAndChoosingAnItemClosesIt) {
    Dropdown& d = w.Get<Dropdown>("Canvas/Dropdown");
    w.Tap({640, 400});
    ASSERT_TRUE(d.IsExpanded());
    SceneObject& content = w.Find("Canvas/Dropdown/Dropdown List/Viewport/Content");
    ASSERT_EQ(content.Children().size(), 3u);
    EXPECT_TRUE(content.Child(0)->GetComponent<Toggle>()->isOn);
    EXPECT_EQ(content.Child(1)->FindChild("Item Label")->GetComponent<Text>()->text, "Русский");
    // The list hangs 2 px under the dropdown (whose bottom is at y = 375), inside a 4 px margin,
    // 40 px per item: item 1's centre is at 375 - 2 - 4 - 40 - 20 = 309.
    EXPECT_FLOAT_EQ(w.Centre("Canvas/Dropdown/Dropdown List/Viewport/Content/Item 1: Русский").y, 309);
    w.Tap({640, 309});
    EXPECT_EQ(d.value, 1);
    EXPECT_FALSE(d.IsExpanded());
    EXPECT_EQ(w.world.FindByPath("Canvas/Dropdown/Dropdown List"), nullptr);
    EXPECT_EQ(w.Get<Text>("Canvas/Dropdown/Label").text, "Русский");

    // Choosing the option already chosen, or touching outside the list, closes it silently.
    w.Tap({640, 400});
    ASSERT_TRUE(d.IsExpanded());
    w.Tap({640, 309});
    EXPECT_FALSE(d.IsExpanded());
    w.Tap({640, 400});
    ASSERT_TRUE(d.IsExpanded());
    w.Tap({1200, 680});
    EXPECT_FALSE(d.IsExpanded());
    EXPECT_EQ(w.world.FindByName("Blocker"), nullptr);
    EXPECT_EQ(Messages(), (Lines{"Log.Language(1)"}));
    // Left open, the list goes with its world.
    w.Tap({640, 400});
    EXPECT_TRUE(d.IsExpanded());
}

TEST_F(Controls, AToggleGroupKeepsOneOn) {
    Toggle& a = w.Get<Toggle>("Canvas/Group/ToggleA");
    Toggle& b = w.Get<Toggle>("Canvas/Group/ToggleB");
    w.Tap({500, 200});
    EXPECT_TRUE(b.isOn);
    EXPECT_FALSE(a.isOn);
    w.Tap({500, 200});  // the last one on stays on
    EXPECT_TRUE(b.isOn);
    EXPECT_EQ(Messages(), (Lines{"Log.ToggleA(False)", "Log.ToggleB(True)"}));
    Messages().clear();
    w.Get<ToggleGroup>("Canvas/Group").allowSwitchOff = true;
    w.Tap({500, 200});
    EXPECT_FALSE(b.isOn);
    b.SetIsOnWithoutNotify(true);
    EXPECT_EQ(Messages(), (Lines{"Log.ToggleB(False)"}));
}

TEST_F(Controls, AButtonsTintFollowsItsState) {
    Image& image = w.Get<Image>("Canvas/Tinted");
    const Vec2 at{900, 200};
    w.Step();
    EXPECT_EQ(image.Tint(), (Color{1, 1, 1, 1}));  // normal
    w.Down(0, at);
    w.Step();
    EXPECT_EQ(image.Tint(), (Color{0.5f, 0.5f, 0.5f, 1}));  // pressed
    w.Up(0, at);
    w.Step();
    EXPECT_EQ(image.Tint(), (Color{0.8f, 0.8f, 0.8f, 1}));  // selected: the last control pressed
    w.Tap({1200, 680});                                     // pressing nothing takes the selection away
    EXPECT_EQ(image.Tint(), (Color{1, 1, 1, 1}));
    w.Get<Button>("Canvas/Tinted").interactable = false;
    w.Step();
    EXPECT_EQ(image.Tint(), (Color{0.3f, 0.3f, 0.3f, 0.5f}));  // disabled
    EXPECT_EQ(image.color, (Color{1, 1, 1, 1}));               // the tint never touches the colour itself

    // With a fade of 0.1 s, one 1/60 s frame after the press the tint is a sixth of the way.
    Button& button = w.Get<Button>("Canvas/Tinted");
    button.interactable = true;
    button.fadeDuration = 0.1f;
    w.Step(10);
    w.Down(0, at);
    w.Step();
    EXPECT_NEAR(image.Tint().r, 1 - 0.5f / 6, 1e-4f);
}

// A key bound to the button's action is a finger on the button: it presses while held and
// clicks when let go. Its finger's events land in the frame after the key's.
TEST_F(Controls, AnActionButtonIsPressedAndClickedByItsKey) {
    w.world.GetInput().Bindings().Bind(Action::Drop, {"Q"});
    Image& image = w.Get<Image>("Canvas/Tinted");
    Button& button = w.Get<Button>("Canvas/Tinted");
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });
    auto key = [&](InputEvent::Kind kind) { w.world.GetInput().Queue({kind, 0, Vec2(0), "Q"}); };
    key(InputEvent::Kind::KeyDown);
    w.Step(2);
    EXPECT_EQ(image.Tint(), (Color{0.5f, 0.5f, 0.5f, 1}));  // pressed
    EXPECT_EQ(clicks, 0);
    key(InputEvent::Kind::KeyUp);
    w.Step(2);
    EXPECT_EQ(clicks, 1);
    // A control that cannot be pressed is not pressed by its key either.
    button.interactable = false;
    key(InputEvent::Kind::KeyDown);
    w.Step(2);
    key(InputEvent::Kind::KeyUp);
    w.Step(2);
    EXPECT_EQ(clicks, 1);
}

// The D-pad moves the focus and A presses the focused button. The first press takes the button
// nearest the screen's centre (640, 360): Left, 240 away, before Right, 320 away. From Left,
// right finds Right (560 ahead, none aside) before Up (560 ahead, 240 aside, counted twice).
TEST(PadFocus, TheDPadMovesTheFocusAndTheTapPressesIt) {
    UiWorld w{"pad_focus.yaml"};
    ActionMap& map = w.world.GetInput().Bindings();
    map.Bind(Action::FocusRight, {"PadRight"});
    map.Bind(Action::FocusUp, {"PadUp"});
    map.Bind(Action::Tap, {"PadA"});
    auto press = [&](const char* button) {
        w.world.GetInput().Queue({InputEvent::Kind::KeyDown, 0, Vec2(0), button});
        w.Step();
        w.world.GetInput().Queue({InputEvent::Kind::KeyUp, 0, Vec2(0), button});
        w.Step(2);
    };
    int clicks = 0;
    w.Get<Button>("Canvas/Up").onClick.Subscribe([&] { ++clicks; });
    const std::pair<const char*, const char*> steps[] = {{"PadRight", "Canvas/Left"},
                                                         {"PadRight", "Canvas/Right"},
                                                         {"PadUp", "Canvas/Up"},
                                                         {"PadRight", "Canvas/Up"}};
    for (const auto& [button, focused] : steps) {
        press(button);
        ASSERT_NE(w.ui.CurrentSelected(), nullptr) << button;
        EXPECT_EQ(w.ui.CurrentSelected()->Path(), focused) << button;
    }
    press("PadA");
    EXPECT_EQ(clicks, 1);
    // Walking hands the tap back to the crosshair: the screen's centre is no button.
    w.world.GetInput().SetJoystickOverride({0, 1});
    w.Step();
    w.world.GetInput().SetJoystickOverride({0, 0});
    press("PadA");
    EXPECT_EQ(clicks, 1);
}

TEST(Joystick, DeflectionFollowsTheFingerWithinTheBackground) {
    UiWorld w("joystick.yaml");
    Joystick& stick = w.Get<Joystick>("Canvas/Stick");
    // The background is 200 px wide centred at (300, 300): 100 px of travel each way.
    struct Case {
        Vec2 finger;
        Vec2 expected;
    };
    const Case cases[] = {
        {{350, 300}, {0.5f, 0}},
        {{300, 200}, {0, -1}},
        {{300, 500}, {0, 1}},        // twice the radius: cut to length 1
        {{360, 380}, {0.6f, 0.8f}},  // exactly length 1
        {{200, 400}, {-0.70710677f, 0.70710677f}},
    };
    w.Down(0, {300, 300});
    w.Step();
    for (const Case& c : cases) {
        w.Move(0, c.finger);
        w.Step();
        EXPECT_NEAR(stick.Horizontal(), c.expected.x, 1e-5f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(stick.Vertical(), c.expected.y, 1e-5f) << c.finger.x << "," << c.finger.y;
    }
    // The handle follows: at (0.6, 0.8) of the 100 px radius.
    w.Move(0, {360, 380});
    w.Step();
    EXPECT_NEAR(w.Get<RectTransform>("Canvas/Stick/Handle").anchoredPosition.x, 60, 1e-3f);
    EXPECT_NEAR(w.Get<RectTransform>("Canvas/Stick/Handle").anchoredPosition.y, 80, 1e-3f);
    // Lifting the finger centres it.
    w.Up(0, {360, 380});
    w.Step();
    EXPECT_EQ(stick.Direction(), Vec2(0));
    EXPECT_EQ(w.Get<RectTransform>("Canvas/Stick/Handle").anchoredPosition, Vec2(0));
}

TEST(Joystick, DeadZoneAxisOptionsAndTheInputOverride) {
    UiWorld w("joystick.yaml");
    Joystick& stick = w.Get<Joystick>("Canvas/Stick");
    stick.deadZone = 0.2f;
    w.Down(0, {310, 300});  // 0.1: inside the dead zone
    w.Step();
    EXPECT_EQ(stick.Direction(), Vec2(0));
    w.Move(0, {350, 350});
    w.Step();
    EXPECT_NEAR(stick.Horizontal(), 0.5f, 1e-5f);
    stick.axisOptions = AxisOptions::Horizontal;
    EXPECT_EQ(stick.Vertical(), 0);
    stick.axisOptions = AxisOptions::Both;
    // The keyboard or a script adds its deflection to the finger's.
    w.world.GetInput().SetJoystickOverride({0.3f, -0.5f});
    EXPECT_NEAR(stick.Horizontal(), 0.8f, 1e-5f);
    EXPECT_NEAR(stick.Vertical(), 0, 1e-5f);
    w.Up(0, {350, 350});
    w.Step();
    EXPECT_NEAR(stick.Horizontal(), 0.3f, 1e-5f);
    EXPECT_NEAR(stick.Vertical(), -0.5f, 1e-5f);
    w.world.GetInput().SetJoystickOverride({0, 0});
    EXPECT_EQ(stick.Direction(), Vec2(0));
}

TEST(Joystick, ResetToCentreDropsTheFinger) {
    UiWorld w("joystick.yaml");
    Joystick& stick = w.Get<Joystick>("Canvas/Stick");
    w.Down(0, {350, 300});
    w.Step();
    ASSERT_NEAR(stick.Horizontal(), 0.5f, 1e-5f);
    stick.ResetToCentre();
    EXPECT_EQ(stick.Direction(), Vec2(0));
    EXPECT_EQ(w.Get<RectTransform>("Canvas/Stick/Handle").anchoredPosition, Vec2(0));
    // The finger that was on it no longer drives it; the next press does.
    w.Move(0, {400, 300});
    w.Step();
    EXPECT_EQ(stick.Direction(), Vec2(0));
    w.Down(1, {300, 250});
    w.Step();
    EXPECT_NEAR(stick.Vertical(), -0.5f, 1e-5f);
    w.Move(0, {400, 400});  // still ignored
    w.Step();
    EXPECT_NEAR(stick.Vertical(), -0.5f, 1e-5f);
}

}  // namespace
}  // namespace lk::test
