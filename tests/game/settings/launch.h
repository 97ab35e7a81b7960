#pragma once
// One launch of the game for the localization tests: a world whose preferences live in a file
// that the next launch reads again, on a system whose locale the test chooses.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core.h"
#include "engine/system_language.h"
#include "game/settings/localization_manager.h"

namespace lk::test {

/// A preference file of its own for each test, removed when the test begins.
inline std::string FreshPreferencesPath() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto dir =
        std::filesystem::temp_directory_path() / ("latchkey-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove(path);
    return path.string();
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

    World world;
};

}  // namespace lk::test
