// The alarm: one manager per scene claimed at creation, a synchronous event, dead listeners skipped.
#include <gtest/gtest.h>

#include "game/enemy/alarm_manager.h"

namespace lk {
namespace {

// Keeps the sources in the order they arrive, so a test can check the sequence as well as the
// count. It has no unsubscribe of its own.
struct AlarmListener : Behaviour {
    LK_BEHAVIOUR(AlarmListener)
public:
    std::vector<AlarmSource> heard;
    void Heard(AlarmSource source) { heard.push_back(source); }
    // Goes through Instance, so a manager must exist before this is called.
    void Listen() { AlarmManager::Instance->OnAlarmTriggered.Subscribe(this, &AlarmListener::Heard); }
};

TEST(Alarm, ASecondManagerDestroysItsOwnObjectAndTheFirstStaysInCharge) {
    World world;
    auto& first = world.CreateObject("Alarm").AddComponent<AlarmManager>();
    SceneObject& second = world.CreateObject("Alarm2");
    second.AddComponent<AlarmManager>();
    // No frame has run since the second manager was added, so both the claim and the removal must
    // be settled within AddComponent.
    EXPECT_EQ(AlarmManager::Instance.Get(), &first);
    EXPECT_EQ(world.FindByName("Alarm2"), nullptr) << "the copy's object is gone";
}

TEST(Alarm, EverySourceReachesTheListenerBeforeTriggerReturns) {
    World world;
    world.CreateObject("Alarm").AddComponent<AlarmManager>();
    auto& listener = world.CreateObject("Enemy").AddComponent<AlarmListener>();
    listener.Listen();
    // No Step separates the trigger from the check, so an event queued for the next frame would
    // fail here.
    AlarmManager::Instance->TriggerAlarm(AlarmSource::Safe);
    EXPECT_EQ(listener.heard, std::vector<AlarmSource>{AlarmSource::Safe}) << "heard synchronously";
    AlarmManager::Instance->TriggerAlarm(AlarmSource::Panel);
    EXPECT_EQ(listener.heard, (std::vector<AlarmSource>{AlarmSource::Safe, AlarmSource::Panel}));
    EXPECT_EQ(AlarmManager::Instance->alarmsTriggered, 2);
    EXPECT_EQ(AlarmManager::Instance->lastSource, int(AlarmSource::Panel));
}

TEST(Alarm, AListenerDestroyedWithoutUnsubscribingIsSkippedAndTheOthersStillHear) {
    World world;
    world.CreateObject("Alarm").AddComponent<AlarmManager>();
    auto& dead = world.CreateObject("Dead").AddComponent<AlarmListener>();
    auto& alive = world.CreateObject("Alive").AddComponent<AlarmListener>();
    dead.Listen();
    alive.Listen();
    // The two triggers meet the dead listener in both states: destroyed but still in memory, then
    // freed by Step. Only the living one may be read afterwards, with one entry per trigger.
    world.Destroy(dead.Object());  // reads as destroyed from now on, freed at the frame's end
    AlarmManager::Instance->TriggerAlarm(AlarmSource::Safe);
    world.Step(1.0f / 60);  // the dead listener's memory goes
    AlarmManager::Instance->TriggerAlarm(AlarmSource::Safe);
    EXPECT_EQ(alive.heard.size(), 2u);
}

TEST(Alarm, ANewSceneHasNoManagerOfTheOldOne) {
    {
        World world;
        world.CreateObject("Alarm").AddComponent<AlarmManager>();
        // Shows that Instance was set, so the check after the block proves that the world's end
        // cleared it.
        ASSERT_TRUE(AlarmManager::Instance);
    }
    EXPECT_FALSE(AlarmManager::Instance) << "a scene without a manager has no alarms";
}

}  // namespace
}  // namespace lk
