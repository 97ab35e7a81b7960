#include "game/puzzles/ending_manager.h"

#include "game/puzzles/ending_staging.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(EndingManager)

void EndingManager::Reflect(FieldVisitor& v) {
    v.Editor("enemyScene", enemyScene);
    v.Editor("canvasScene", canvasScene);
    v.Editor("player", player);
    v.Editor("realEnemy", realEnemy);
    v.Editor("realCanvas", realCanvas);
    v.Editor("endingSound", endingSound);
    v.Editor("endingDuration", endingDuration);
    v.State("isEndingStarted", isEndingStarted_);
}

// Both the enemy's last knockout and the player's own count can end the game in one frame; one
// staged scene and one results screen, whoever asks first.
void EndingManager::StartEnding() {
    if (isEndingStarted_)
        return;
    isEndingStarted_ = true;
    Log::Info("The bad ending starts.");
    SetActiveIfSet(enemyScene, true);
    SetActiveIfSet(canvasScene, true);
    SetActiveIfSet(player, false);
    SetActiveIfSet(realEnemy, false);
    SetActiveIfSet(realCanvas, false);
    // After the swap: the staged scene's own camera is the main one now.
    PlayAtMainCamera(GetWorld(), endingSound);
    StartSequence(EndAfterDuration());
}

// Game time: the staged scene stands still with the game.
Sequence EndingManager::EndAfterDuration() {
    co_await WaitSeconds(endingDuration);
    SetActiveIfSet(enemyScene, false);
    SetActiveIfSet(canvasScene, false);
    ShowResultsOfScene(GetWorld(), true);
}

}  // namespace lk
