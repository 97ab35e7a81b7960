#pragma once
#include "engine/core.h"

namespace lk {

/// Ends the game `startAfter` seconds of game time after its scene starts, through the escape
/// door as the player's side would (`TriggerEscape`): a preview of either ending and its results
/// for scripted runs (tests/content/escape/). The game's own scenes do not use it. No frame work.
class EndingPreview : public Behaviour {
    LK_BEHAVIOUR(EndingPreview)
public:
    bool knockedOut = true;
    float startAfter = 1;
    int knockouts = 0;  // written to the door as the player's health would have

    void Reflect(FieldVisitor& v) override;
    void Start() override;

private:
    Sequence EndTheGame();
};

}  // namespace lk
