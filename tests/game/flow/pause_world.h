#pragma once
// A headless world holding tests/content/flow/pause_room.yaml (the game's pause menu over the
// real player, HUD and hand) with its preferences in a temporary folder of its own, removed with
// the world. Frames are 1/60 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/ads.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"
#include "game/flow/pause_manager.h"
#include "tests/support/temp_folder.h"

namespace lk::test {

inline WorldOptions WithPreferences(const std::string& path) {
    WorldOptions o;
    o.preferencesPath = path;
    return o;
}

class PauseWorld {
public:
    static constexpr float kFrame = 1.0f / 60;

    /// `prepare` runs after the scene is built and before its first frame (before any Start).
    template <class Prepare>
    explicit PauseWorld(Prepare prepare, const std::string& scene = "tests/content/flow/pause_room.yaml") {
        std::string error;
        loaded = world.LoadSceneNow(scene, error);
        EXPECT_TRUE(loaded) << error;
        if (loaded)
            prepare(*this);
        Frames(1);
    }
    PauseWorld() : PauseWorld([](PauseWorld&) {}) {}

    TempFolder folder;
    World world{WithPreferences(folder.File("preferences"))};
    bool loaded = false;

    PauseManager& Menu() { return *world.FindObjectOfType<PauseManager>(); }
    SceneObject& Find(std::string_view path) { return *world.FindByPath(path); }
    template <class T>
    T& Get(std::string_view path) {
        return *Find(path).GetComponent<T>();
    }
    float TimeScale() { return world.GetTime().timeScale; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(kFrame);
    }
    /// Whole frames covering `seconds` of real time.
    void Seconds(float seconds) { Frames(int(std::lround(seconds / kFrame))); }
    void Press(std::string_view key) {
        world.GetInput().Queue({InputEvent::Kind::KeyDown, 0, Vec2(0), std::string(key)});
        Frames(1);
        world.GetInput().Queue({InputEvent::Kind::KeyUp, 0, Vec2(0), std::string(key)});
    }
};

}  // namespace lk::test
