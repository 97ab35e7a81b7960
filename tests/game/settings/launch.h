#pragma once
// One launch of the game for the localization tests: a world whose preferences live in a file
// that the next launch reads again, on a system whose locale the test chooses.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core.h"
#include "engine/system_language.h"
#include "engine/ui.h"
#include "game/settings/localization_manager.h"
#include "tests/support/temp_folder.h"

namespace lk::test {

/// A preference file of its own for each test, removed when the test begins.
inline std::string FreshPreferencesPath() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string path =
        ProcessTempFolder().File(std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove(path);
    return path;
}

struct Launch {
    Launch(const std::string& preferencesPath, const char* systemLocale) : world(Options(preferencesPath)) {
        world.GetService<SystemLanguage>().SetLocale(systemLocale);
    }

    static WorldOptions Options(const std::string& preferencesPath) {
        WorldOptions options;
        options.preferencesPath = preferencesPath;
        return options;
    }

    /// Loads a scene file under tests/content/settings; fails the test when it does not load.
    void Load(const std::string& name) {
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow("tests/content/settings/" + name, error)) << error;
    }

    LocalizationManager& AddManager(const char* name = "LocalizationManager") {
        return world.CreateObject(name).AddComponent<LocalizationManager>();
    }

    SceneObject& Find(std::string_view path) {
        SceneObject* object = world.FindByPath(path);
        if (!object)
            throw std::logic_error("no object at " + std::string(path));  // gtest reports it
        return *object;
    }

    template <class T>
    T& Get(std::string_view path) {
        T* behaviour = Find(path).GetComponent<T>();
        if (!behaviour)
            throw std::logic_error("no " + std::string(T::kTypeName) + " on " + std::string(path));
        return *behaviour;
    }

    /// What the text element at `path` shows.
    const std::string& TextOf(std::string_view path) { return Get<Text>(path).text; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(1.0f / 60.0f);
    }

    /// A finger down on the middle of an element in one frame and up in the next.
    void Tap(std::string_view path) {
        const ScreenRect& r = Get<RectTransform>(path).WorldRect();
        const Vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        world.GetInput().Queue({InputEvent::Kind::Down, 0, at, {}});
        Step();
        world.GetInput().Queue({InputEvent::Kind::Up, 0, at, {}});
        Step();
    }

    World world;
};

}  // namespace lk::test
