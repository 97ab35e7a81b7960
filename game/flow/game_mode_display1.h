#pragma once
#include "game/flow/game_mode_display.h"

namespace lk {

/// The same label switch as GameModeDisplay, for screens whose editor lists the labels in the
/// order of the modes (practice first). No frame work.
class GameModeDisplay1 : public GameModeDisplay {
    LK_BEHAVIOUR(GameModeDisplay1)
public:
    void Reflect(FieldVisitor& v) override;
};

}  // namespace lk
