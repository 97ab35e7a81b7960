// Methods bound by name in content.
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_world.h"

namespace lk::test {
namespace {

using Lines = std::vector<std::string>;

TEST(Bindings, ArgumentsAreTypedAndTheEventsValueFillsTheGaps) {
    Log::Capture capture;
    UiWorld w("bindings.yaml");
    w.Tap({640, 360});
    w.Tap({640, 360});
    // Booleans print as the game prints them; an empty argument passes the click's (no) value.
    const Lines once{"Log.Flag(True)", "Log.Count(3)", "Log.Amount(0.5)", "Log.Word(basement)",
                     "Log.Nothing()"};
    Lines twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(Messages(), twice);
    EXPECT_FALSE(w.Find("Lamp").ActiveSelf());  // SetActive switches the object itself
    // A target without the method is reported once, naming the binding, the target and the method.
    EXPECT_EQ(capture.Count("Button.onClick of 'Canvas/Go': no behaviour of 'Door' has a method 'Open'"), 1u);

    Messages().clear();
    w.Get<Slider>("Canvas/Volume").SetValue(0.25f);
    EXPECT_EQ(Messages(), (Lines{"Log.Changed(0.25)", "Log.Fixed(7)"}));
}

TEST(Bindings, ListsOfDifferentLengthsAreAnError) {
    Log::Capture capture;
    UiWorld w("bindings.yaml");
    EXPECT_TRUE(capture.Contains("Button.onClick of 'Canvas/Broken': 2 targets, 1 methods and 0 arguments",
                                 LogLevel::Error));
    // The complete entries still work.
    w.Get<Button>("Canvas/Broken").onClick.Raise();
    EXPECT_EQ(Messages(), (Lines{"Log.One()"}));
}

TEST(Bindings, ArgumentsReadAsTheirType) {
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ParseMessageArg("")));
    EXPECT_EQ(std::get<bool>(ParseMessageArg("false")), false);
    EXPECT_EQ(std::get<int>(ParseMessageArg("-12")), -12);
    EXPECT_EQ(std::get<float>(ParseMessageArg("2.5")), 2.5f);
    EXPECT_EQ(std::get<std::string>(ParseMessageArg("12 monkeys")), "12 monkeys");
}

}  // namespace
}  // namespace lk::test
