/*
 * Reads the stored mode once in Awake and switches each assigned label on or off by comparing its
 * position with that number.
 */
#include "game/flow/game_mode_display.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(GameModeDisplay)

void GameModeDisplay::Reflect(FieldVisitor& v) {
    v.Editor("classicModeText", classicModeText);
    v.Editor("practiceModeText", practiceModeText);
    v.Editor("easyModeText", easyModeText);
    v.Editor("highModeText", highModeText);
    v.Editor("hardModeText", hardModeText);
}

void GameModeDisplay::Awake() {
    const int stored = GetWorld().Preferences().GetInt(ModeKey, int(GameMode::Classic));
    const auto labels = LabelsByMode();
    // A stored 3 activates only highModeText, the label at index 3.
    for (int mode = 0; mode < int(labels.size()); ++mode)
        if (Ref<SceneObject>& label = *labels[size_t(mode)])
            label->SetActive(mode == stored);
}

}  // namespace lk
