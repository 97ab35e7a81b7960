/*
 * Ends the game by itself after a delay, with a chosen outcome, by driving the scene's escape
 * door.
 */
#include "game/puzzles/ending_preview.h"

#include "game/puzzles/door_interaction_escape.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(EndingPreview)

void EndingPreview::Reflect(FieldVisitor& v) {
    v.Editor("knockedOut", knockedOut);
    v.Editor("startAfter", startAfter);
    v.Editor("knockouts", knockouts);
}

void EndingPreview::Start() {
    StartSequence(EndTheGame());
}

Sequence EndingPreview::EndTheGame() {
    co_await WaitSeconds(startAfter);
    DoorInteractionEscape* door = GetWorld().FindObjectOfType<DoorInteractionEscape>();
    if (!door) {
        Log::Warning("EndingPreview: no escape door in the scene; nothing ends.");
        co_return;
    }
    // Set before the ending is triggered, so the count is in place when ShowResults writes it.
    door->SetKnockouts(knockouts);
    door->TriggerEscape(knockedOut);
}

}  // namespace lk
