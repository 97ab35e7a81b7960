// The class-wide pause signal: the order of flag and events, and listeners that die.
#include <gtest/gtest.h>

#include "game/flow/pause_manager.h"

namespace lk {
namespace {

struct PauseListener : Behaviour {
    LK_BEHAVIOUR(PauseListener)
public:
    std::vector<std::string> heard;
    void OnPaused() { heard.push_back(PauseManager::IsPaused() ? "pause:paused" : "pause:running"); }
    void OnResumed() { heard.push_back(PauseManager::IsPaused() ? "resume:paused" : "resume:running"); }
    void OnEnable() override {
        PauseManager::OnPause.Subscribe(this, &PauseListener::OnPaused);
        PauseManager::OnResume.Subscribe(this, &PauseListener::OnResumed);
    }
};

TEST(PauseSignal, HandlersOfBothEventsSeeThePausedFlag) {
    World world;
    auto& listener = world.CreateObject("L").AddComponent<PauseListener>();
    PauseManager::SignalPause();
    PauseManager::SignalResume();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"pause:paused", "resume:paused"}));
    EXPECT_FALSE(PauseManager::IsPaused());
}

TEST(PauseSignal, ListenersOfAnUnloadedSceneAreSkippedAndANewMenuStartsUnpaused) {
    {
        World world;
        world.CreateObject("L").AddComponent<PauseListener>();  // never unsubscribes
        PauseManager::SignalPause();
    }  // the scene is gone while paused
    EXPECT_EQ(PauseManager::OnPause.SubscriberCount(), 0u);
    World world;
    world.CreateObject("Menu").AddComponent<PauseManager>();
    EXPECT_FALSE(PauseManager::IsPaused());
    PauseManager::SignalPause();  // no live subscribers: nothing happens, nothing breaks
    PauseManager::SignalResume();
    EXPECT_FALSE(PauseManager::IsPaused());
}

}  // namespace
}  // namespace lk
