/*
 * Registers the variant and lists its label fields in mode order; the switching itself is the
 * inherited Awake.
 */
#include "game/flow/game_mode_display1.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(GameModeDisplay1)

void GameModeDisplay1::Reflect(FieldVisitor& v) {
    v.Editor("practiceModeText", practiceModeText);
    v.Editor("easyModeText", easyModeText);
    v.Editor("classicModeText", classicModeText);
    v.Editor("highModeText", highModeText);
    v.Editor("hardModeText", hardModeText);
}

}  // namespace lk
