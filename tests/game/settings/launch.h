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
#include "tests/support/launch.h"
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

/// The localization manager on an object of its own, as the game's scenes carry it.
inline LocalizationManager& AddManager(Launch& launch, const char* name = "LocalizationManager") {
    return launch.world.CreateObject(name).AddComponent<LocalizationManager>();
}

}  // namespace lk::test
