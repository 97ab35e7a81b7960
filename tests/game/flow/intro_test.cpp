// The intro and the tutorial: the epigraph in each language typed over 17 s, skipping, the
// stand-up and the hand-over 3.8 s after it, each tutorial step and what completes it, and the
// enemy held until the player can move.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/ads.h"
#include "engine/animation.h"
#include "engine/navigation.h"
#include "game/enemy/enemy_patrol.h"
#include "game/flow/intro_controller.h"
#include "game/player/player_movement.h"
#include "game/settings/localization_manager.h"
#include "tests/support/launch.h"
#include "tests/support/temp_folder.h"

namespace lk::test {
namespace {

// Characters, not bytes: the Russian epigraph takes two bytes a letter.
size_t Characters(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

struct IntroSetup {
    const char* language = "en";  // "" for no localization manager
    bool tutorialDone = true;
    const char* scene = "tests/content/flow/intro_room.yaml";
    float frame = 1.0f / 60;
    uint64_t seed = 1;
};

// The intro room (or the game scene) loaded with no advertisement ever ready, so the gate goes
// on after its 3 s of game time, and preferences in the test's own folder.
class IntroWorld {
public:
    explicit IntroWorld(const IntroSetup& setup) : frame(setup.frame) {
        world.GetRandom().Seed(setup.seed);
        PreferenceStore& prefs = world.Preferences();
        if (*setup.language)
            prefs.SetString("SelectedLanguage", setup.language);
        if (setup.tutorialDone)
            prefs.SetInt("TutorialCompleted", 1);
        prefs.Save();
        world.GetService<AdSdk>().StandIn()->Script().interstitial.loadAfter = kNever;
        world.GetService<Navigation>().SetCacheFolder("");
        if (*setup.language) {
            SceneObject& manager = world.CreateObject("LocalizationManager");
            manager.AddComponent<LocalizationManager>();
        }
        std::string error;
        loaded = world.LoadSceneNow(setup.scene, error);
        EXPECT_TRUE(loaded) << error;
    }

    TempFolder folder;
    World world{FrontEndOptions()};
    float frame;
    bool loaded = false;

    IntroController& Intro() { return *world.FindObjectOfType<IntroController>(true); }
    PlayerMovement& Movement() { return *world.FindObjectOfType<PlayerMovement>(true); }
    SceneObject& Find(std::string_view path) { return *world.FindByPath(path); }
    double Now() const { return world.GetTime().time; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(frame);
    }
    void Seconds(float s) { Frames(int(std::lround(s / frame))); }
    /// Frames until `done` holds (at most `seconds`); the game time it first held, or -1.
    double Until(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < int(seconds / frame); ++i) {
            if (done())
                return Now();
            world.Step(frame);
        }
        return done() ? Now() : -1;
    }
    bool Typing() { return !Intro().currentText.empty(); }
    bool StandingUp() { return Intro().playerAnimator && Intro().playerAnimator->Enabled(); }

private:
    WorldOptions FrontEndOptions() { return Launch::Options(folder.File("preferences")); }
};

TEST(Intro, TheEpigraphOfEachLanguageIsTypedOver17SecondsWithItsSound) {
    struct Case {
        const char* language;
        bool english;
        size_t characters;
    };
    // English for "en"; Russian for "ru" and when no manager is there to say.
    const Case cases[] = {{"en", true, 153}, {"ru", false, 158}, {"", false, 158}};
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.language ? c.language : "no manager");
        IntroWorld w({.language = c.language});
        IntroController& intro = w.Intro();
        const std::string& expected = c.english ? intro.fullTextEng : intro.fullTextRus;
        EXPECT_EQ(intro.fullText, expected);
        EXPECT_EQ(Characters(intro.fullText), c.characters);
        EXPECT_EQ(intro.fullText.substr(0, c.english ? 6 : 5), c.english ? "\u201c..." : "\u00ab...");

        const double start = w.Until([&] { return w.Typing(); }, 5);
        ASSERT_GE(start, 0);
        // The gate waits for the stand-in SDK's initialisation (0.5 s), then 3 s for an ad.
        EXPECT_NEAR(start, 3.5, 2 * w.frame);
        ASSERT_TRUE(intro.tempAudioSource && intro.tempAudioSource->IsPlaying()) << "the typing sound";
        w.Seconds(8.5f);  // half the time: half the letters, to within one
        EXPECT_NEAR(double(Characters(intro.currentText)), double(c.characters) / 2, 1.5);
        // The last letter is due at 152/153 (157/158) of the 17 s; the typing, its sound with it,
        // ends when the last letter's share is over, at 17 s.
        const double done = w.Until([&] { return !intro.tempAudioSource; }, 12);
        EXPECT_EQ(intro.currentText, intro.fullText);
        EXPECT_NEAR(done - start, 17, 1.5 * w.frame);
    }
}

TEST(Intro, TheSkipButtonShowsAfter4SecondsAndTwoTapsPlayOneSkipSound) {
    IntroWorld w({});
    IntroController& intro = w.Intro();
    SceneObject& skip = intro.skipButton->Object();
    const double start = w.Until([&] { return w.Typing(); }, 5);
    const double shown = w.Until([&] { return skip.ActiveSelf(); }, 6);
    EXPECT_NEAR(shown - start, 4, 1.5 * w.frame);

    intro.skipButton->onClick.Raise();
    w.Frames(1);
    ASSERT_TRUE(intro.skipAudioSource->IsPlaying());
    const float heard = intro.skipAudioSource->Time();
    // A second tap within the click's 0.06 s: the sound goes on, it does not start again.
    intro.skipButton->onClick.Raise();
    w.Frames(1);
    EXPECT_GT(intro.skipAudioSource->Time(), heard);
    EXPECT_TRUE(intro.isSkipped);
    EXPECT_FALSE(skip.ActiveSelf());
    EXPECT_EQ(intro.introText->text, intro.fullText) << "the whole text at once";
    EXPECT_FALSE(intro.tempAudioSource) << "no more typing";
    // The text fades over 2 s and then the body stands up.
    const double standUp = w.Until([&] { return w.StandingUp(); }, 3);
    EXPECT_NEAR(standUp - shown, 2, 1.5 * w.frame);
}

TEST(Intro, ASkipDuringTheTextsFadeStartsTheFadeAgainFromFullOpacity) {
    IntroWorld w({});
    IntroController& intro = w.Intro();
    w.Until([&] { return w.Typing(); }, 5);
    w.Until([&] { return intro.currentText == intro.fullText; }, 18);
    w.Seconds(1);  // halfway through the fade
    EXPECT_NEAR(intro.introText->color.a, 0.5f, 0.05f);
    intro.SkipIntro();
    EXPECT_EQ(intro.introText->color.a, 1);
    EXPECT_EQ(intro.introText->text, intro.fullText);
    const double skippedAt = w.Now();
    const double standUp = w.Until([&] { return w.StandingUp(); }, 3);
    EXPECT_NEAR(standUp - skippedAt, 2, 2 * w.frame) << "a whole fade of 2 s again";
}

TEST(Intro, ASecondGameGetsControlAndTheWholeInterface3_8SecondsAfterTheStandUp) {
    IntroWorld w({.tutorialDone = true});
    IntroController& intro = w.Intro();
    SceneObject& joystick = w.Find("HUD/Joystick");
    EXPECT_FALSE(w.Movement().Enabled());
    EXPECT_FALSE(joystick.ActiveSelf());
    w.Until([&] { return w.Typing(); }, 5);
    w.Seconds(4.5f);
    intro.SkipIntro();
    const double standUp = w.Until([&] { return w.StandingUp(); }, 3);
    ASSERT_GE(standUp, 0);
    EXPECT_FALSE(w.Movement().Enabled());
    const double control = w.Until([&] { return w.Movement().Enabled(); }, 5);
    EXPECT_NEAR(control - standUp, 3.8, 1.5 * w.frame);
    EXPECT_FALSE(intro.playerAnimator->Enabled()) << "the body's controller is done";
    for (const Ref<SceneObject>& element : intro.uiObjectsToDisable)
        EXPECT_TRUE(element->ActiveSelf()) << element->Path();
    EXPECT_FALSE(intro.rotationPanel->ActiveSelf()) << "no tutorial in a second game";
    EXPECT_FALSE(intro.canvasImage->raycastTarget) << "the faded backdrop lets touches through";
    EXPECT_NEAR(w.Find("Player/Camera").LocalPosition().y, 1.65f, 1e-3f) << "stood up to eye height";
}

TEST(Intro, AnIntroRemovedBeforeItHandedOverLeavesThePlayerInControl) {
    IntroWorld w({});
    w.Seconds(5);  // typing
    ASSERT_FALSE(w.Movement().Enabled());
    w.world.Destroy(w.Find("IntroCanvas"));
    w.Frames(1);
    EXPECT_TRUE(w.Movement().Enabled());
    EXPECT_TRUE(w.Find("HUD/Joystick").ActiveSelf());
    EXPECT_TRUE(w.Find("InventoryHUD/InventoryPanel").ActiveSelf());
}

// From the hand-over of a first game: the tutorial's three steps, each completed only by its
// action, then the two hints, and "TutorialCompleted" saved at the end.
TEST(Intro, EachTutorialStepCompletesOnItsActionAndNotBefore) {
    IntroWorld w({.language = "en", .tutorialDone = false});
    IntroController& intro = w.Intro();
    PlayerMovement& movement = w.Movement();
    w.Until([&] { return w.Typing(); }, 5);
    w.Seconds(4.5f);
    intro.SkipIntro();
    ASSERT_GE(w.Until([&] { return movement.Enabled(); }, 10), 0);
    w.Frames(1);

    // Looking: 14 degrees either way never completes it; 16 does, 2 s later.
    ASSERT_TRUE(intro.rotationPanel->ActiveSelf());
    EXPECT_TRUE(intro.rotationTextEng->ActiveSelf());
    EXPECT_FALSE(intro.rotationText->ActiveSelf()) << "the English text only";
    EXPECT_FALSE(w.Find("HUD/Joystick").ActiveSelf()) << "no joystick before its step";
    w.Frames(2);
    EXPECT_TRUE(intro.rotationPanel->FindChild("WhiteFrame")->ActiveSelf());
    const float yaw = movement.rotation.y;
    for (float turn : {14.0f, -14.0f}) {
        movement.SetRotation({0, yaw + turn});
        w.Seconds(3);
        EXPECT_TRUE(intro.rotationPanel->ActiveSelf()) << turn;
        EXPECT_FALSE(intro.joystickTextEng->ActiveSelf()) << turn;
    }
    movement.SetRotation({0, yaw - 16});
    w.Frames(3);
    EXPECT_TRUE(intro.rotationPanel->FindChild("GreenFrame")->ActiveSelf());
    w.Seconds(2);

    // Walking: the joystick shows and breathes until the body walks.
    SceneObject& joystick = w.Find("HUD/Joystick");
    EXPECT_FALSE(intro.rotationPanel->ActiveSelf());
    EXPECT_TRUE(joystick.ActiveSelf());
    EXPECT_TRUE(intro.joystickTextEng->ActiveSelf());
    Animator& hint = *joystick.GetComponent<Animator>();
    EXPECT_TRUE(hint.Enabled());
    w.Seconds(3);
    EXPECT_TRUE(intro.joystickTextEng->ActiveSelf()) << "standing still completes nothing";
    w.world.GetInput().SetJoystickOverride({0, 1});
    w.Until([&] { return movement.isWalking; }, 1);
    w.Seconds(2.1f);
    EXPECT_FALSE(intro.joystickTextEng->ActiveSelf());
    EXPECT_FALSE(hint.Enabled()) << "the hint is switched off";
    EXPECT_EQ(joystick.LocalScale(), Vec3(1)) << "and leaves the joystick at its own size";

    // Running: a finger in the run area with the stick pushed.
    EXPECT_TRUE(intro.sprintPanel->ActiveSelf());
    EXPECT_TRUE(intro.sprintTextEng->ActiveSelf());
    w.Seconds(1);
    EXPECT_TRUE(intro.sprintPanel->ActiveSelf()) << "walking is not running";
    w.world.GetInput().Queue({InputEvent::Kind::Down, 5, {1152, 108}, {}});
    ASSERT_GE(w.Until([&] { return movement.isRunning; }, 1), 0);
    w.Seconds(0.5f);
    // The hands swing with the sprint on their own controller, whatever the stand-up did.
    Animator& hands = *movement.playerAnimator;
    EXPECT_TRUE(hands.Enabled());
    EXPECT_TRUE(hands.GetBool("isRunning"));
    w.world.GetInput().Queue({InputEvent::Kind::Up, 5, {1152, 108}, {}});
    w.world.GetInput().SetJoystickOverride({0, 0});
    w.Seconds(1.6f);

    // The whole interface, the encouragement for 5 s, 4 s of nothing, the stairs hint for 9 s.
    EXPECT_FALSE(intro.sprintPanel->ActiveSelf());
    for (const Ref<SceneObject>& element : intro.uiObjectsToDisable)
        EXPECT_TRUE(element->ActiveSelf()) << element->Path();
    EXPECT_TRUE(intro.encouragementTextEng->ActiveSelf());
    w.Seconds(5.2f);
    EXPECT_FALSE(intro.encouragementTextEng->ActiveSelf());
    EXPECT_FALSE(intro.stairsInfoTextEng->ActiveSelf());
    w.Seconds(4);
    EXPECT_TRUE(intro.stairsInfoTextEng->ActiveSelf());
    EXPECT_EQ(w.world.Preferences().GetInt("TutorialCompleted"), 0) << "not before its end";
    w.Seconds(9.1f);
    EXPECT_FALSE(intro.stairsInfoTextEng->ActiveSelf());
    EXPECT_EQ(PreferenceStore(w.world.Preferences().Path()).GetInt("TutorialCompleted"), 1);
}

TEST(Intro, AListWithoutTheJoystickIsReportedAndTheTutorialStillGoesOn) {
    Log::Capture log;
    IntroWorld w({.tutorialDone = false, .scene = "tests/content/flow/intro_short_list.yaml"});
    IntroController& intro = w.Intro();
    w.Until([&] { return w.Typing(); }, 5);
    w.Seconds(4.5f);
    intro.SkipIntro();
    ASSERT_GE(w.Until([&] { return w.Movement().Enabled(); }, 10), 0);
    w.Frames(2);
    EXPECT_EQ(log.Count("the joystick is the fifth"), 1u);
    w.Movement().SetRotation({0, w.Movement().rotation.y + 20});
    w.Seconds(2.2f);
    w.world.GetInput().SetJoystickOverride({0, 1});  // the keyboard still walks
    w.Until([&] { return w.Movement().isWalking; }, 1);
    w.Seconds(2.2f);
    EXPECT_TRUE(intro.sprintPanel->ActiveSelf()) << "the walking step completed without a joystick";
}

// The enemy spawns upstairs; left alone he finds an idle player at the spawn within half a minute
// on some seeds. Held until the hand-over, he has not moved by then, whatever the seed.
TEST(Intro, TheEnemyIsHeldUntilThePlayerHasControl) {
    for (uint64_t seed : {3u, 11u}) {
        SCOPED_TRACE(seed);
        IntroWorld w({.scene = "Scenes/Bazovaya", .frame = 1.0f / 30, .seed = seed});
        IntroController& intro = w.Intro();
        EnemyPatrol& enemy = *w.world.FindObjectOfType<EnemyPatrol>(true);
        const Vec3 spawn = enemy.Object().Position();
        const double control = w.Until(
            [&] {
                if (intro.HasHandedOver())
                    return true;
                EXPECT_FALSE(enemy.Enabled());
                EXPECT_LT(glm::distance(enemy.Object().Position(), spawn), 1e-3f);
                return false;
            },
            40);
        ASSERT_GE(control, 0);
        EXPECT_TRUE(enemy.Enabled()) << "let go with the hand-over";
        EXPECT_TRUE(w.Movement().Enabled());
        EXPECT_FALSE(enemy.isPerformingKnockout);
    }
}

}  // namespace
}  // namespace lk::test
