// The code safe in its test room (tests/content/puzzles/safe_room.yaml): the draw and the letter,
// the way into the dial view and out of it, the dial's two sides, right and wrong codes and the
// alarm, and what a knockout or a pause does to the view.
#include <gtest/gtest.h>

#include <set>

#include "game/enemy/alarm_manager.h"
#include "game/flow/pause_manager.h"
#include "game/items/item_in_hand.h"
#include "game/items/pickup_item.h"
#include "game/player/player_movement.h"
#include "game/puzzles/code_safe.h"
#include "game/settings/localization_manager.h"
#include "tests/game/puzzles/puzzle_room.h"

namespace lk::test {
namespace {

struct AlarmListener : Behaviour {
    LK_BEHAVIOUR(AlarmListener)
public:
    std::vector<AlarmSource> heard;
    void Heard(AlarmSource source) { heard.push_back(source); }
};

class CodeSafe : public ::testing::Test {
protected:
    // Preferences stay in memory: the room writes nothing to disk.
    void SetUp() override { Reload(); }
    void Reload() {
        room_.reset();  // the old scene goes first, as a scene load does, so its safe is no rival
        room_ = std::make_unique<PuzzleRoom>("tests/content/puzzles/safe_room.yaml");
    }

    PuzzleRoom& Room() { return *room_; }
    SafeInteraction& Safe() { return *SafeInteraction::Instance; }
    Camera& View() { return Room().MainCamera(); }
    bool Shown(std::string_view path) { return Room().Find(path).ActiveInHierarchy(); }
    // The dial's centre on screen, which the tap on the safe aims at.
    Vec2 SafeOnScreen() { return Room().ScreenPoint(Safe().dialTransform->Position()); }
    // Either half of the 1280-wide screen, well away from the close button at the top right.
    static constexpr Vec2 kRight{1000, 300};
    static constexpr Vec2 kLeft{300, 300};

    // A tap on the safe, then the 1 s glide and a frame to spare.
    void EnterDial() {
        Room().Tap(SafeOnScreen());
        Room().Wait(Safe().cameraMoveSpeed + 0.1f);
        ASSERT_TRUE(Safe().isInteracting);
    }
    // Turns clockwise (the right side, once the first tap was there) to `number` and enters it.
    void EnterNumber(int number) {
        if (!Safe().isDialRegistered)
            Room().Tap(kRight);
        for (int steps = 0; Safe().NumberUnderDial() != number && steps < 10; ++steps)
            Room().Tap(kRight);
        Room().Tap(kLeft);
    }
    void EnterCode(const std::vector<int>& code) {
        for (int number : code)
            EnterNumber(number);
    }
    // A code that differs from the drawn one in its first place.
    std::vector<int> WrongCode() {
        std::vector<int> code = Safe().correctPassword;
        code[0] = (code[0] + 10) % 100;
        return code;
    }
    bool AnyNumberMessageShown() {
        for (const Ref<SceneObject>& message : Safe().numberUIObjects)
            if (message->ActiveSelf())
                return true;
        return false;
    }

    std::unique_ptr<PuzzleRoom> room_;
};

TEST_F(CodeSafe, DrawsThreeNumbersOfTheDialThatRepeatWithTheSeed) {
    std::set<int> seen[3];
    bool someRepeat = false;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Log::Capture log;
        Safe().GetWorld().GetRandom().Seed(seed);
        Safe().GenerateRandomPassword();
        const std::vector<int> drawn = Safe().correctPassword;
        ASSERT_EQ(drawn.size(), 3u);
        Safe().GetWorld().GetRandom().Seed(seed);
        Safe().GenerateRandomPassword();
        EXPECT_EQ(Safe().correctPassword, drawn) << "seed " << seed;
        for (int place = 0; place < 3; ++place) {
            EXPECT_EQ(drawn[place] % 10, 0);
            seen[place].insert(drawn[place]);
        }
        someRepeat |= drawn[0] == drawn[1] || drawn[1] == drawn[2] || drawn[0] == drawn[2];
        EXPECT_EQ(log.Count(Format("Generated Password: {0}-{1}-{2}", drawn[0], drawn[1], drawn[2])), 2u);
    }
    // Each place is its own uniform draw from ten: in 200 draws a given number is missing with odds
    // 0.9^200, about 1 in 10^9, so every place shows all ten; and a repeat within a code comes up
    // in 28% of draws (1 - 0.9 * 0.8).
    for (int place = 0; place < 3; ++place)
        EXPECT_EQ(seen[place].size(), 10u) << "place " << place;
    EXPECT_TRUE(someRepeat);
}

TEST_F(CodeSafe, TheLetterCarriesTheCombinationInTheCurrentLanguage) {
    auto& letter = Room().Get<Text>("Letter");
    Safe().letterOpeningEn = "Found it: ";
    Safe().letterClosingEn = ". Get out.";
    Safe().letterOpeningRu = "Нашла: ";
    Safe().letterClosingRu = ". Беги.";
    LocalizationManager::Instance->SetLanguage("en");
    Safe().UpdateNoteText();
    EXPECT_EQ(letter.text, "Found it: " + Safe().PasswordText() + ". Get out.");
    // A change of language rewrites the letter at once, with the same combination.
    LocalizationManager::Instance->SetLanguage("ru");
    EXPECT_EQ(letter.text, "Нашла: " + Safe().PasswordText() + ". Беги.");
    // The numbers are plain decimals joined by dashes: 0 is "0", never "00".
    Safe().correctPassword = {0, 40, 90};
    Safe().UpdateNoteText();
    EXPECT_EQ(letter.text, "Нашла: 0-40-90. Беги.");
}

TEST_F(CodeSafe, TheFirstTapFixesWhichHalfTurnsTheDial) {
    // The screen is 1280 wide: half is 640. Column 640 still counts as the left half, 641 as the
    // right. The first tap turns towards its own half (left: counter-clockwise to position 9,
    // right: clockwise to 1); a second tap on that side turns again (to 8, or to 2); a tap on
    // the other side enters the number there: position 8 reads 20, position 2 reads 80.
    struct Case {
        float firstX;
        int afterOne, afterTwo, entered;
        Vec2 otherSide;
    } cases[] = {{640, 9, 8, 20, kRight}, {641, 1, 2, 80, kLeft}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstX);
        Reload();
        EnterDial();
        Room().Tap({c.firstX, 300});
        EXPECT_EQ(Safe().currentDialIndex, c.afterOne);
        EXPECT_TRUE(Safe().enteredCode.empty());
        Room().Tap({c.firstX, 300});
        EXPECT_EQ(Safe().currentDialIndex, c.afterTwo);
        Room().Tap(c.otherSide);
        EXPECT_EQ(Safe().enteredCode, std::vector<int>{c.entered});
        EXPECT_EQ(Safe().currentDialIndex, c.afterTwo) << "entering does not turn";
    }
}

TEST_F(CodeSafe, TheDialWrapsRoundAndComesToRestOnItsAngle) {
    EnterDial();
    for (int i = 0; i < 11; ++i)
        Room().Tap(kRight);
    EXPECT_EQ(Safe().currentDialIndex, 1) << "eleven steps from 0 past 9 lead to 1";
    Room().Tap(kLeft);  // enters 90, the number at position 1
    Room().Wait(Safe().dialRotateSpeed + 0.05f);
    const float z = Safe().dialTransform->LocalEulerAngles().z;
    EXPECT_NEAR(std::remainder(z - 36.0f, 360.0f), 0, 0.5f) << z;
    EXPECT_EQ(Safe().enteredCode, std::vector<int>{90});
}

TEST_F(CodeSafe, TheRightCodeOpensTheDoorAndGivesThePlayerBack) {
    Log::Capture log;
    Safe().correctPassword = {30, 30, 0};  // a repeated number and a full turn back to 0
    EnterDial();
    EXPECT_FALSE(Shown("HUD/Joystick"));
    EXPECT_FALSE(Room().Get<PlayerMovement>("Player").Enabled());
    EnterCode({30, 30, 0});
    EXPECT_TRUE(log.Contains("Safe opened!", LogLevel::Info));
    EXPECT_FALSE(AnyNumberMessageShown()) << "the third number shows no message";
    EXPECT_TRUE(Shown("CodeSafe/SafeHUD/Messages/SafeOpen"));
    // The opening comes 0.5 s later; the glide back takes 0.1 + 1 + 0.1 s.
    Room().Wait(1.4f);
    EXPECT_FALSE(Safe().safeBoxCollider->Enabled());
    EXPECT_FALSE(Safe().isInteracting);
    EXPECT_FALSE(Safe().isTransitioning);
    // Back where it was, give or take the few centimetres the body's own head easing adds again.
    EXPECT_LT(glm::distance(View().Object().Position(), Safe().savedCameraPosition), 0.1f);
    EXPECT_FLOAT_EQ(View().fieldOfView, Safe().savedFieldOfView);
    EXPECT_TRUE(Shown("HUD/Joystick"));
    EXPECT_TRUE(Room().Get<PlayerMovement>("Player").Enabled());
    EXPECT_FALSE(Room().Get<ItemInHand>("Player").isInteractionActive);
    // The door swings out 100 degrees on its hinge over 1.4 s.
    Room().Wait(1.5f);
    EXPECT_NEAR(std::abs(std::remainder(Room().Find("CodeSafe/Door").LocalEulerAngles().y, 360.0f)), 100, 1);
    EXPECT_FALSE(Shown("CodeSafe/SafeHUD/Messages/SafeOpen")) << "the message shows for 2 s";
    // Opened, the safe has no box to tap: the view is never entered again.
    Room().Tap(SafeOnScreen());
    Room().Wait(1.2f);
    EXPECT_FALSE(Safe().isInteracting);
}

TEST_F(CodeSafe, WhatLiesInsideIsTakenOnlyOnceTheDoorIsOpen) {
    // The game keeps a valve wheel on the safe's floor: the safe's own box must not push it out,
    // and the shut door must keep it out of reach.
    std::string error;
    auto wheel = Room().world.Assets().Load<Template>("templates/items/valve1.yaml", error);
    ASSERT_TRUE(wheel) << error;
    SceneObject* valve = Room().world.Instantiate(
        *wheel, nullptr, Room().Find("CodeSafe/ItemSpot_Safe").Position(), Quat(1, 0, 0, 0));
    ASSERT_NE(valve, nullptr);
    Room().Wait(1);
    PickupItem& item = *valve->GetComponent<PickupItem>();
    const Vec3 resting = valve->Position();
    EXPECT_LT(glm::distance(resting, Room().Find("CodeSafe").Position()), 0.3f) << "still inside";
    Room().Tap(Room().ScreenPoint(resting));
    Room().Wait(0.2f);
    EXPECT_FALSE(item.isPickedUp) << "behind the shut door";
    Safe().correctPassword = {30, 30, 0};
    EnterDial();
    EnterCode({30, 30, 0});
    Room().Wait(3);  // opened, the glide back done, the door swung
    Room().Tap(Room().ScreenPoint(valve->Position()));
    Room().Wait(0.2f);
    EXPECT_TRUE(item.isPickedUp);
}

TEST_F(CodeSafe, EveryThirdWrongCodeRaisesTheAlarmOnceAndTheCountStartsAgain) {
    Log::Capture log;
    auto& listener = Room().world.CreateObject("Enemy").AddComponent<AlarmListener>();
    AlarmManager::Instance->OnAlarmTriggered.Subscribe(&listener, &AlarmListener::Heard);
    auto& dead = Room().world.CreateObject("GoneEnemy").AddComponent<AlarmListener>();
    AlarmManager::Instance->OnAlarmTriggered.Subscribe(&dead, &AlarmListener::Heard);
    Room().world.Destroy(dead.Object());  // never unsubscribes
    EnterDial();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        EnterCode(WrongCode());
        EXPECT_EQ(Safe().incorrectAttempts, attempt);
        EXPECT_TRUE(Shown("CodeSafe/SafeHUD/Messages/WrongCode"));
        EXPECT_FALSE(AnyNumberMessageShown());
        EXPECT_TRUE(Safe().isInteracting) << "the camera stays at the dial";
        EXPECT_TRUE(listener.heard.empty());
    }
    Room().Wait(2.1f);  // the wrong-code message goes
    EnterCode(WrongCode());
    EXPECT_EQ(log.Count("Alarm triggered!"), 1u);
    EXPECT_EQ(listener.heard, std::vector<AlarmSource>{AlarmSource::Safe});
    EXPECT_FALSE(Shown("CodeSafe/SafeHUD/Messages/WrongCode")) << "the alarm shows no wrong-code message";
    EXPECT_FALSE(AnyNumberMessageShown());
    EXPECT_TRUE(Safe().alarmTriggered);
    // The camera goes back; for the alarm's 5.6 s a tap on the safe does nothing.
    Room().Wait(1.5f);
    EXPECT_FALSE(Safe().isInteracting);
    Room().Tap(SafeOnScreen());
    Room().Wait(1.2f);
    EXPECT_FALSE(Safe().isInteracting);
    EXPECT_FALSE(Safe().isTransitioning);
    Room().Wait(3.0f);  // 5.7 s since the alarm
    EXPECT_FALSE(Safe().alarmTriggered);
    EXPECT_EQ(Safe().incorrectAttempts, 0);
    EXPECT_EQ(listener.heard.size(), 1u) << "raised once";
    // The count starts again: the next wrong code is a first one.
    EnterDial();
    EnterCode(WrongCode());
    EXPECT_EQ(Safe().incorrectAttempts, 1);
    EXPECT_EQ(listener.heard.size(), 1u);
}

TEST_F(CodeSafe, DynamiteInHandKeepsTheSafeShut) {
    auto& dynamite = Room().Get<PickupItem>("Dynamite");
    Room().Get<ItemInHand>("Player").ShowItemInHand(dynamite);
    Room().Tap(SafeOnScreen());
    Room().Wait(1.2f);
    EXPECT_FALSE(Safe().isInteracting);
    EXPECT_FALSE(Safe().isTransitioning);
}

TEST_F(CodeSafe, OnlyAPressOnTheExitButtonReleasedOnItLeavesTheView) {
    Log::Capture log;
    EnterDial();
    const Vec2 close = Room().Centre("CodeSafe/SafeHUD/DialView/Close");
    // Pressed on the left half, slid onto the button and lifted there: the button never had the
    // press, and a lift over the interface is no tap on the dial either.
    Room().Down(kLeft);
    Room().Step();
    Room().Move(close);
    Room().Step();
    Room().Up(close);
    Room().Step();
    Room().Wait(1.3f);
    EXPECT_TRUE(Safe().isInteracting);
    EXPECT_FALSE(Safe().isDialRegistered) << "no dial tap";
    // A tap on the button itself leaves, turning nothing.
    Room().Tap(close);
    Room().Wait(1.3f);
    EXPECT_FALSE(Safe().isInteracting);
    EXPECT_FALSE(Safe().isDialRegistered);
    EXPECT_EQ(log.Count("Exit button pressed down"), 1u);
    EXPECT_TRUE(Shown("HUD/Joystick"));
}

TEST_F(CodeSafe, AKnockoutDuringTheGlideToTheDialPutsTheCameraBack) {
    const Vec3 start = View().Object().Position();
    Room().Tap(SafeOnScreen());
    Room().Wait(0.5f);  // halfway there
    ASSERT_TRUE(Safe().isTransitioning);
    ASSERT_GT(glm::distance(View().Object().Position(), start), 0.05f);
    Safe().SetInteractionEnabled(false);
    EXPECT_NEAR(glm::distance(View().Object().Position(), start), 0, 1e-4f);
    EXPECT_FLOAT_EQ(View().fieldOfView, Safe().savedFieldOfView);
    EXPECT_FALSE(Safe().isTransitioning);
    EXPECT_FALSE(Safe().isInteracting);
    Room().Wait(1.5f);  // the glide would have arrived by now
    EXPECT_FALSE(Safe().isInteracting);
    EXPECT_NEAR(glm::distance(View().Object().Position(), start), 0, 1e-4f);
    // Awake again, the player reaches the dial as before.
    Safe().SetInteractionEnabled(true);
    Room().Get<PlayerMovement>("Player").SetEnabled(true);
    EnterDial();
}

TEST_F(CodeSafe, SwitchedOffAtTheDialTheCameraGoesBackAndTheSafeWaitsForTheWakeUp) {
    EnterDial();
    Room().Get<PlayerMovement>("Player").SetEnabled(false);  // the knockout has the body
    Safe().SetInteractionEnabled(false);
    Safe().ReturnCameraToSavedPosition();  // the knockout asks too: one glide only
    Room().Wait(1.4f);
    EXPECT_FALSE(Safe().isInteracting);
    EXPECT_FALSE(Safe().isTransitioning);
    EXPECT_FLOAT_EQ(View().fieldOfView, Safe().savedFieldOfView);
    EXPECT_FALSE(Room().Get<PlayerMovement>("Player").Enabled()) << "the body stays the knockout's";
    EXPECT_FALSE(Shown("HUD/Joystick"));
}

TEST_F(CodeSafe, ResumingFromThePauseAtTheDialKeepsTheInterfaceHiddenAndTheHandLocked) {
    EnterDial();
    PauseManager::SignalPause();
    Room().Tap(kRight);
    EXPECT_FALSE(Safe().isDialRegistered) << "taps while paused are ignored";
    // A pause menu that shows the playing interface again as it closes.
    PauseManager::SignalResume();
    Room().Find("HUD/Joystick").SetActive(true);
    Room().Get<ItemInHand>("Player").SetInteractionActive(false);
    Room().Step();
    EXPECT_FALSE(Shown("HUD/Joystick"));
    EXPECT_TRUE(Room().Get<ItemInHand>("Player").isInteractionActive);
    Room().Tap(kRight);
    EXPECT_TRUE(Safe().isDialRegistered);
}

}  // namespace
}  // namespace lk::test
