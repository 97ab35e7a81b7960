// The recipes the game ships under content/sounds must load and sound right.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/audio/sound_recipe.h"

namespace lk {
namespace {

SoundRecipe LoadRecipe(const std::string& path) {
    SoundRecipe recipe;
    std::string error;
    EXPECT_TRUE(LoadSoundRecipe(path, recipe, error)) << error;
    return recipe;
}

TEST(ContentSounds, EveryRecipeSoundsInEveryVariantWithoutClipping) {
    int recipes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(LK_SOURCE_DIR "/content/sounds")) {
        if (entry.path().extension() != ".yaml")
            continue;
        ++recipes;
        const SoundRecipe recipe = LoadRecipe(entry.path().string());
        for (int v = 0; v < recipe.variants; ++v) {
            const std::vector<float> s = SynthesizeSound(recipe, v);
            float peak = 0;
            for (float x : s)
                peak = std::max(peak, std::abs(x));
            EXPECT_GT(peak, 0.1f) << entry.path() << " #" << v;
            EXPECT_LT(peak, 1.0f) << entry.path() << " #" << v;  // below 1: nothing was clamped
        }
    }
    EXPECT_GE(recipes, 1);
}

TEST(ContentSounds, TheSoundsAPlayerMustNoticeCarryCaptionsAndHisOwnDoNot) {
    const struct {
        const char* recipe;
        const char* caption;
    } cases[] = {
        {"enemy_footstep", "Footsteps"},  // his steps on every floor read as one caption
        {"enemy_footstep_grass", "Footsteps"},
        {"enemy_footstep_stone", "Footsteps"},
        {"enemy_detection", "Roar"},
        {"door_creak", "DoorCreaks"},
        {"hatch_open", "HatchOpens"},
        {"safe_alarm", "Alarm"},
        {"panel_siren", "Siren"},
        {"heartbeat", "Heartbeat"},
        {"arrow_shot", "ArrowFlies"},
        {"arrow_hit", "ArrowHits"},
        {"dynamite_explosion", "Explosion"},
        {"enemy_attack", "Knockout"},  // his blow and the player's fall are one event
        {"player_knockout", "Knockout"},
        {"lift_moving", "LiftMoves"},
        {"lift_stop", "LiftStops"},
        {"tripwire_bell", "Bell"},
        {"footstep_wood", ""},  // the player's own steps and the interface's clicks go uncaptioned
        {"footstep_stone", ""},
        {"footstep_grass", ""},
        {"ui_click", ""},
        {"button_click", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadRecipe(LK_SOURCE_DIR "/content/sounds/" + std::string(c.recipe) + ".yaml").caption,
                  c.caption)
            << c.recipe;
}

TEST(ContentSounds, HumLoopsWithoutASeam) {
    // Across the loop point the signal must move no more than it does between neighbouring samples
    // anywhere else.
    const std::vector<float> s = SynthesizeSound(LoadRecipe(LK_SOURCE_DIR "/content/sounds/hum.yaml"), 0);
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
}

}  // namespace
}  // namespace lk
