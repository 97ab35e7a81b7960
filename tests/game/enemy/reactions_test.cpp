// What the house tells the enemy: a fired arrow trap, a door the player opens near him, the alarm
// of the panel and of the safe, and the dynamite's stun with its countdown, which nothing else
// cuts short.
#include "engine/ui.h"
#include "game/enemy/alarm_manager.h"
#include "game/enemy/arrow_trap.h"
#include "game/puzzles/door_controller.h"
#include "tests/game/enemy/enemy_level.h"

namespace lk::test {
namespace {

class Reactions : public EnemyLevel {
protected:
    /// The level with an alarm manager, a seventh patrol point (the safe's alarm point is 6) and a
    /// countdown panel; started, the enemy held at the origin facing +Z, the player unseen behind.
    void LoadHouse() {
        Load(2);
        world->CreateObject("Alarm").AddComponent<AlarmManager>();
        SceneObject& g = world->CreateObject("G", world->FindByPath("Points"));
        g.SetPosition({-6, 0, 62});
        Enemy().patrolPoints.push_back(&g);
        SceneObject& panel = world->CreateObject("Countdown");
        Enemy().timerUI = &panel;
        Enemy().timerText = &world->CreateObject("Text", &panel).AddComponent<Text>();
        panel.SetActive(false);
        Step();
        HoldEnemy({0, 0, 0});
        PlacePlayer({0, 0, -5.9f});
    }
    AlarmManager& Alarm() { return *AlarmManager::Instance; }
    bool Countdown() { return Enemy().timerUI->ActiveSelf(); }
    std::string CountdownText() { return Enemy().timerText->text; }
};

// Fired while he patrols: he runs to the trap at attackSpeed, looks around there for 6 s and then
// heads for one other patrol point, once. While he chases, nothing changes.
TEST_F(Reactions, AnArrowTrapCallsHimThereAndSixSecondsLaterToOneOtherPoint) {
    LoadHouse();
    const Vec3 trap{4, 0, 6};
    ArrowTrap::OnTrapTriggered.Raise(trap);
    EXPECT_TRUE(Enemy().reactingToTrap);
    EXPECT_FLOAT_EQ(Agent().speed, Enemy().attackSpeed);
    EXPECT_LT(glm::distance(Agent().Destination(), trap), 0.2f);
    EXPECT_TRUE(log->Contains("Враг реагирует на ловушку. Направляется к позиции: (4.00, 0.00, 6.00)",
                              LogLevel::Info));
    ASSERT_TRUE(StepUntil([&] { return !Enemy().reactingToTrap; }, 6));
    EXPECT_LT(glm::distance(Enemy().Object().Position(), trap), 0.5f);
    const int pointBefore = Enemy().currentPointIndex;
    const float arrived = Time();
    int changes = 0;
    float changedAt = -1;
    for (int previous = pointBefore; Time() - arrived < 9;) {
        Step();
        if (Enemy().currentPointIndex != previous) {
            ++changes;
            changedAt = Time() - arrived;
            previous = Enemy().currentPointIndex;
        }
    }
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(changedAt, 6, 2 * kFrame);

    LoadHouse();
    PlacePlayer({0, 0, 20});
    Step();
    ASSERT_TRUE(Enemy().isChasing);
    Enemy().OnTrapTriggered(trap);
    EXPECT_FALSE(Enemy().reactingToTrap) << "a chase goes on";
}

// The panel's alarm point is patrol point 3, the safe's 6. He runs there, looks around 8 s and
// patrols again; the next trap waits at least 60 s more than the mode's 30..60.
TEST_F(Reactions, EachAlarmSendsHimToItsPointAndPutsTheNextTrapOff) {
    const struct {
        AlarmSource source;
        int point;
    } cases[] = {{AlarmSource::Panel, 3}, {AlarmSource::Safe, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        LoadHouse();
        const float now = Time();
        Alarm().TriggerAlarm(c.source);
        EXPECT_TRUE(Enemy().isHandlingAlarm);
        EXPECT_EQ(Enemy().currentPointIndex, c.point);
        EXPECT_FLOAT_EQ(Agent().speed, Enemy().attackSpeed);
        const Vec3 point = Enemy().patrolPoints[size_t(c.point)]->Position();
        EXPECT_LT(glm::distance(Agent().Destination(), point), 0.2f);
        EXPECT_GE(Enemy().nextTrapSetupTime, now + 60 + 30);
        EXPECT_LE(Enemy().nextTrapSetupTime, now + 60 + 60);
        ASSERT_TRUE(StepUntil([&] { return Agent().IsStopped(); }, 30));
        const float arrived = Time();
        EXPECT_LT(glm::distance(Enemy().Object().Position(), point), 0.5f);
        ASSERT_TRUE(StepUntil([&] { return !Enemy().isHandlingAlarm; }, 9));
        EXPECT_NEAR(Time() - arrived, 8, 2 * kFrame);
        EXPECT_FALSE(Agent().IsStopped());
    }
}

// A door opened by the player 3.9 from him draws him towards the player (4 is the reach); at 4.1,
// or opened by anything else, nothing happens.
TEST_F(Reactions, ADoorOpenedByThePlayerWithinReachDrawsHimToThePlayer) {
    const struct {
        float distance;
        bool byPlayer;
        bool drawn;
    } cases[] = {{3.9f, true, true}, {4.1f, true, false}, {3.9f, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        SCOPED_TRACE(c.byPlayer);
        LoadHouse();
        PlacePlayer({8, 0, 30});
        SceneObject& door = world->CreateObject("Door");
        door.SetPosition({c.distance, 0, 0});
        const Vec3 before = Agent().Destination();
        DoorController::OnDoorOpened.Raise(door, c.byPlayer);
        const Vec3 after = Agent().Destination();
        EXPECT_EQ(glm::distance(after, Player().Position()) < 0.2f, c.drawn);
        if (!c.drawn) {
            EXPECT_LT(glm::distance(after, before), 1e-4f);
        }
        EXPECT_FALSE(Enemy().isChasing) << "a walk towards the player, not a chase";
    }
}

// The blast throws him down for 15 s with the countdown from 15 to 1; an arrow trap and an alarm
// 5 s in change nothing; he then gets up and patrols. A second blast 10 s in starts the 15 s
// afresh, and the first stun's end does not cut the second short.
TEST_F(Reactions, TheStunCountsDownFromFifteenAndNothingCutsItShort) {
    LoadHouse();
    Enemy().OnExplosionHit({0, 0, -2});
    EXPECT_TRUE(Enemy().isKnockedOut);
    EXPECT_FALSE(Agent().Enabled());
    EXPECT_TRUE(Countdown());
    std::vector<std::string> shown{CountdownText()};
    const float hit = Time();
    while (Time() - hit < 15.5f) {
        Step();
        if (Time() - hit > 5 && Time() - hit < 5 + kFrame * 1.5f) {
            Enemy().OnTrapTriggered({4, 0, 6});
            Alarm().TriggerAlarm(AlarmSource::Panel);
            EXPECT_FALSE(Enemy().reactingToTrap);
            EXPECT_FALSE(Enemy().isHandlingAlarm);
        }
        if (Enemy().isKnockedOut) {
            EXPECT_FALSE(Agent().Enabled()) << "the agent stays off until he gets up";
        }
        if (Countdown() && CountdownText() != shown.back())
            shown.push_back(CountdownText());
    }
    const std::vector<std::string> fifteenToOne{"15", "14", "13", "12", "11", "10", "9", "8",
                                                "7",  "6",  "5",  "4",  "3",  "2",  "1"};
    EXPECT_EQ(shown, fifteenToOne);
    EXPECT_FALSE(Enemy().isKnockedOut);
    EXPECT_TRUE(Agent().Enabled());
    EXPECT_FALSE(Agent().IsStopped());
    EXPECT_FALSE(Countdown());

    LoadHouse();
    Enemy().isChasing = true;
    Enemy().OnExplosionHit({0, 0, -2});
    EXPECT_FALSE(Enemy().isChasing) << "the stun ends a chase";
    Step(int(10 / kFrame));
    Enemy().OnExplosionHit({0, 0, -2});
    EXPECT_EQ(CountdownText(), "15");
    Step(int(6 / kFrame));  // 16 s after the first blast, 6 after the second
    EXPECT_TRUE(Enemy().isKnockedOut);
    EXPECT_TRUE(Countdown());
    Step(int(9.5f / kFrame));
    EXPECT_FALSE(Enemy().isKnockedOut);
}

}  // namespace
}  // namespace lk::test
