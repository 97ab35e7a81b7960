#pragma once
// A headless world holding the escape template (tests/content/escape/door_room.yaml) with
// stand-ins for the player, the enemy and the interface, and the lookups its tests share.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core.h"
#include "engine/ui.h"
#include "game/puzzles/door_interaction_escape.h"
#include "game/puzzles/ending_manager.h"
#include "game/puzzles/good_ending_manager.h"
#include "game/puzzles/indicator.h"
#include "game/puzzles/lever_interaction.h"

namespace lk::test {

/// Counts the raises of the door's class-wide event while it lives.
struct IndicatorsEventCounter {
    int raised = 0;
    Event<>::Token token = DoorInteractionEscape::OnAllIndicatorsActivated.Subscribe([this] { ++raised; });
    ~IndicatorsEventCounter() { DoorInteractionEscape::OnAllIndicatorsActivated.Unsubscribe(token); }
};

class EscapeWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    std::unique_ptr<Log::Capture> logCapture;
    std::unique_ptr<World> worldHolder;

    void SetUp() override {
        Log::SetEcho(false);
        Load();
    }
    void TearDown() override {
        worldHolder.reset();
        logCapture.reset();
        Log::SetEcho(true);
    }
    /// A fresh world with the room, started.
    void Load() {
        worldHolder.reset();
        logCapture.reset();  // captures nest: the old one goes before the new one comes
        logCapture = std::make_unique<Log::Capture>();
        worldHolder = std::make_unique<World>();
        std::string error;
        ASSERT_TRUE(world().LoadSceneNow("tests/content/escape/door_room.yaml", error)) << error;
        Step();  // the starts
    }
    World& world() { return *worldHolder; }
    Log::Capture& log() { return *logCapture; }

    SceneObject& Find(std::string_view path) {
        SceneObject* o = world().FindByPath(path);
        if (!o)
            throw std::runtime_error("no object at " + std::string(path));
        return *o;
    }
    DoorInteractionEscape& Door() { return *world().FindObjectOfType<DoorInteractionEscape>(); }
    GoodEndingManager& GoodEnding() { return *world().FindObjectOfType<GoodEndingManager>(); }
    EndingManager& BadEnding() { return *world().FindObjectOfType<EndingManager>(); }
    std::string TextAt(std::string_view path) { return Find(path).GetComponent<Text>()->text; }
    Color StarColor(int n) {
        return Find("Escape/Results/Panel/Stars/Star" + std::to_string(n)).GetComponent<Image>()->color;
    }

    void Light(bool a, bool b, bool c) {
        IndicatorA::Instance->isActive = a;
        IndicatorB::Instance->isActive = b;
        IndicatorC::Instance->isActive = c;
    }
    /// Puts the player `distance` in front of the door's escape point, on the hall side.
    void StandBeforeDoor(float distance) {
        Find("Player").SetPosition(Door().Object().Position() - Vec3(0, 0, distance));
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world().Step(kFrame);
    }
    void Wait(float seconds) { Step(int(std::lround(seconds / kFrame))); }
    float Now() { return float(world().GetTime().time); }
};

}  // namespace lk::test
