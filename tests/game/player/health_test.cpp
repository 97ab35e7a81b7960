// The player's health on the real player template: the indicator's bands, damage and the faint,
// the slow-down, the recovery after the enemy's blow with its day label, and the knockout limit.
#include "engine/ui.h"
#include "game/enemy/locker_interaction.h"
#include "game/items/item_in_hand.h"
#include "game/player/player_health.h"
#include "game/puzzles/door_interaction_escape.h"
#include "game/puzzles/ending_manager.h"
#include "game/settings/localization_manager.h"
#include "player_world.h"

namespace lk::test {
namespace {

// The knockout recovery's waits add up to 0.1 + 5.3 + 3.3 + 0.5 s and a frame: 9.2 s and a bit.
constexpr float kKnockoutRecoverySeconds = 9.3f;
const Vec3 kRespawn{3, 0.05f, 4};  // House/Ground/Hall/TeleportPoint in the fixture

class Health : public PlayerWorld {
protected:
    Health() : PlayerWorld("tests/content/player/health.yaml") {
        Log::SetEcho(false);
        Frames(2);  // started, and settled on the floor
    }
    ~Health() override {
        LockerInteraction::isPlayerInLocker = false;
        Log::SetEcho(true);
    }

    PlayerHealth& Hp() { return *world.FindObjectOfType<PlayerHealth>(); }
    void Seconds(float s) { Frames(int(s / kFrame + 0.5f)); }
    Color IndicatorColor() { return Hp().healthIndicator->color; }
    bool DayLabelShown() { return Hp().weekDayText->Object().ActiveSelf(); }
    std::string DayLabel() { return Hp().weekDayText->text; }
    /// One knockout by the enemy, run to its end; returns the day shown during the blackout.
    std::string KnockOutAndRecover() {
        Hp().HandleEnemyKnockout();
        Seconds(1);  // into the blackout, the label up
        EXPECT_TRUE(DayLabelShown());
        const std::string day = DayLabel();
        Seconds(kKnockoutRecoverySeconds - 1);
        EXPECT_FALSE(Hp().isRecovering);
        return day;
    }

    Log::Capture log;
};

// Bands: ratio <= 0.25 red, <= 0.5 yellow, <= 0.75 green, above white; maxHealth 100, so the
// health left after one hit is the ratio in hundredths. The fade takes 1 / lerpSpeed = 0.5 s.
TEST_F(Health, TheIndicatorSettlesOnTheBandOfTheHealthLeft) {
    const Color white{1, 1, 1, 1}, green{0, 1, 0, 1}, yellow{1, 0.92156863f, 0.015686275f, 1},
        red{1, 0, 0, 1};
    const struct {
        int damage;
        Color band;
    } cases[] = {
        {24, white}, {25, green}, {49, green}, {50, yellow}, {74, yellow}, {75, red}, {99, red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        Hp().currentHealth = Hp().maxHealth;
        Hp().healthIndicator->color = white;
        Hp().TakeDamage(c.damage);
        EXPECT_EQ(Hp().currentHealth, 100 - c.damage);
        Seconds(0.25f);  // half way: not there yet unless the band did not change
        if (!(c.band == white)) {
            EXPECT_FALSE(IndicatorColor() == c.band);
        }
        Seconds(0.3f);
        EXPECT_EQ(IndicatorColor(), c.band);
        Seconds(3.1f);  // the slow-down of this hit ends before the next
    }
}

TEST_F(Health, HealthStopsAtZeroAndDamageWhileDownIsIgnored) {
    Hp().TakeDamage(60);
    EXPECT_EQ(Hp().currentHealth, 40);
    EXPECT_FALSE(Hp().isUnconscious);
    Hp().TakeDamage(60);
    EXPECT_EQ(Hp().currentHealth, 0) << "40 - 60 stops at 0";
    EXPECT_TRUE(Hp().isUnconscious) << "the faint begins";
    EXPECT_EQ(Hp().currentKnockouts, 1);
    Hp().TakeDamage(30);
    EXPECT_EQ(Hp().currentHealth, 0);
    EXPECT_EQ(Hp().currentKnockouts, 1);
    // The faint: 3 s down, 2 s of fading, then the blackout restores health.
    Seconds(5.2f);
    EXPECT_EQ(Hp().currentHealth, 100);
    EXPECT_FALSE(Hp().isUnconscious);
}

// slowFactor 0.4 on both speeds for slowDuration 3 s from the first hit; the second hit at 1 s
// neither deepens nor extends it.
TEST_F(Health, TwoHitsOneSecondApartSlowOnceForThreeSecondsFromTheFirst) {
    const float walk = Movement().speed_Move, run = Movement().speed_Run;
    Hp().TakeDamage(10);
    EXPECT_FLOAT_EQ(Movement().speed_Move, walk * 0.4f);
    EXPECT_FLOAT_EQ(Movement().speed_Run, run * 0.4f);
    Seconds(1);
    Hp().TakeDamage(10);
    EXPECT_FLOAT_EQ(Movement().speed_Move, walk * 0.4f);
    Seconds(1.9f);  // 2.9 s after the first hit
    EXPECT_TRUE(Hp().isSlowed);
    Seconds(0.2f);  // 3.1 s
    EXPECT_FALSE(Hp().isSlowed);
    EXPECT_FLOAT_EQ(Movement().speed_Move, walk);
    EXPECT_FLOAT_EQ(Movement().speed_Run, run);
}

TEST_F(Health, AfterTheBlowThePlayerComesRoundAtTheRespawnPointWithEverythingBack) {
    Hp().currentHealth = 30;
    Hp().HandleEnemyKnockout();
    EXPECT_TRUE(Hp().isUnconscious);
    EXPECT_TRUE(Hp().isKnockedOut);
    ItemInHand& hand = *world.FindObjectOfType<ItemInHand>();
    EXPECT_TRUE(hand.isInteractionActive) << "the hand is locked from the first moment";
    Seconds(1);
    EXPECT_FALSE(Movement().Enabled());
    EXPECT_FLOAT_EQ(Hp().blackoutCanvasGroup->alpha, 1);
    EXPECT_FALSE(Hp().uiElementsToDisable.front()->ActiveSelf()) << "the joystick is hidden";
    Seconds(7);  // standing up: health is back, but the hand stays locked until control returns
    EXPECT_FALSE(Hp().isUnconscious);
    EXPECT_TRUE(hand.isInteractionActive);
    Seconds(kKnockoutRecoverySeconds - 8);
    EXPECT_FALSE(Hp().isRecovering);
    EXPECT_FALSE(Hp().isKnockedOut);
    EXPECT_FALSE(hand.isInteractionActive);
    EXPECT_TRUE(Movement().Enabled());
    EXPECT_EQ(Hp().currentHealth, 100);
    EXPECT_FLOAT_EQ(Hp().blackoutCanvasGroup->alpha, 0);
    for (const Ref<SceneObject>& element : Hp().uiElementsToDisable)
        EXPECT_TRUE(element->ActiveSelf()) << element->Path();
    EXPECT_LT(glm::distance(Body().Position(), kRespawn), 0.1f);
    EXPECT_EQ(Hp().currentKnockouts, 1);
}

TEST_F(Health, ASecondFallWhileRecoveringCountsNothing) {
    Hp().HandleEnemyKnockout();
    Seconds(0.5f);
    Hp().HandleEnemyKnockout();
    Hp().HandleUnconsciousness();
    Hp().TakeDamage(200);
    EXPECT_EQ(Hp().currentKnockouts, 1);
    Seconds(kKnockoutRecoverySeconds);
    EXPECT_FALSE(Hp().isRecovering);
    EXPECT_EQ(Hp().currentKnockouts, 1);
}

// Each later blackout shows the day after the last; Sunday is followed by Monday. Anything other
// than "en" reads the Russian names.
TEST_F(Health, TheDayLabelFollowsTheLastDayAndWrapsInEitherLanguage) {
    Hp().maxKnockouts = 10;
    const struct {
        const char* language;
        const char* sunday;
        const char* monday;
    } cases[] = {{"en", "Sunday", "Monday"},
                 {"ru", "Воскресенье", "Понедельник"},
                 {"de", "Воскресенье", "Понедельник"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        LocalizationManager::Instance->SetLanguage(c.language);
        Hp().previousDayIndex = 5;  // Saturday shown last
        EXPECT_EQ(KnockOutAndRecover(), c.sunday);
        EXPECT_EQ(KnockOutAndRecover(), c.monday);
        EXPECT_EQ(Hp().previousDayIndex, 0);
    }
}

TEST_F(Health, TheFirstBlackoutShowsADayOfTheListAndAnEmptyListShowsNone) {
    const std::string first = KnockOutAndRecover();
    const auto& days = Hp().weekDaysEn;
    EXPECT_NE(std::find(days.begin(), days.end(), first), days.end()) << first;
    EXPECT_EQ(days[size_t(Hp().previousDayIndex)], first);

    Hp().weekDaysEn.clear();
    Hp().HandleEnemyKnockout();
    Seconds(1);
    EXPECT_FALSE(DayLabelShown());
    Seconds(kKnockoutRecoverySeconds);
    EXPECT_FALSE(Hp().isRecovering) << "the recovery goes on without a label";
}

// maxKnockouts 2: the first two falls are survived, the third passes the limit. Without an
// escape door in the scene to end the game the player still gets up, never left in the dark.
TEST_F(Health, TheThirdFallPassesTheLimitAndThePlayerIsNeverLeftWithoutControl) {
    KnockOutAndRecover();
    KnockOutAndRecover();
    EXPECT_EQ(log.Count("knockout limit passed"), 0u);
    KnockOutAndRecover();
    EXPECT_EQ(Hp().currentKnockouts, 3);
    EXPECT_EQ(log.Count("knockout limit passed (3 of 2)"), 1u);
    EXPECT_TRUE(Movement().Enabled());
    EXPECT_FALSE(Hp().isUnconscious);
}

// With the escape door and its ending in the scene, the third fall ends the game at once: the
// door learns the count, the player stays down, and a player hidden when it fell is hidden no more.
TEST_F(Health, PastTheLimitTheEscapeDoorEndsTheGame) {
    SceneObject& door = world.CreateObject("EscapeDoor");
    DoorInteractionEscape& escape = door.AddComponent<DoorInteractionEscape>();
    door.AddComponent<EndingManager>();
    Hp().doorInteraction = &escape;
    Hp().triggerEscape = &escape;
    KnockOutAndRecover();
    KnockOutAndRecover();
    EXPECT_EQ(escape.currentKnockouts, 2);
    EXPECT_FALSE(escape.isKnockedOut);
    LockerInteraction::isPlayerInLocker = true;
    Hp().HandleEnemyKnockout();
    EXPECT_EQ(escape.currentKnockouts, 3);
    EXPECT_TRUE(escape.isKnockedOut) << "TriggerEscape(true)";
    EXPECT_FALSE(LockerInteraction::isPlayerInLocker);
    Seconds(kKnockoutRecoverySeconds);
    EXPECT_TRUE(Hp().isUnconscious) << "the ending takes over; the player does not get up";
    EXPECT_EQ(log.Count("knockout limit passed"), 0u);
}

// A body with nothing around it: no HUD, no hand, no sounds, no animators, no points.
TEST(HealthAlone, FallsAndGetsUpWithoutAnyOfItsReferences) {
    Log::Capture log;
    Log::SetEcho(false);
    World world;
    SceneObject& body = world.CreateObject("Player");
    PlayerHealth& hp = body.AddComponent<PlayerHealth>();
    world.Step(kFrame);
    hp.TakeDamage(100);
    EXPECT_TRUE(hp.isUnconscious);
    for (int i = 0; i < int(20 / kFrame); ++i)
        world.Step(kFrame);
    EXPECT_FALSE(hp.isRecovering);
    EXPECT_EQ(hp.currentHealth, 100);
    hp.HandleEnemyKnockout();
    for (int i = 0; i < int(kKnockoutRecoverySeconds / kFrame); ++i)
        world.Step(kFrame);
    EXPECT_FALSE(hp.isRecovering);
    EXPECT_EQ(hp.currentKnockouts, 2);
    EXPECT_EQ(log.Count("ItemInHand не найден в сцене!"), 1u);
    EXPECT_GE(log.Count("Heartbeat sound is not assigned!"), 1u);
    Log::SetEcho(true);
}

}  // namespace
}  // namespace lk::test
