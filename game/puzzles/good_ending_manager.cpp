/*
 * Swaps the live game for a staged closing scene, and that scene for the results. StartGoodEnding
 * makes the first change at once and starts EndAfterDuration, which waits, clears the stage and
 * calls the door's results. Nothing here switches the enemy, the interface or the player's
 * components back on.
 */
#include "game/puzzles/good_ending_manager.h"

#include "game/player/footstep_sound.h"
#include "game/player/player_movement.h"
#include "game/puzzles/ending_staging.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(GoodEndingManager)

void GoodEndingManager::Reflect(FieldVisitor& v) {
    v.Editor("goodEndingScene", goodEndingScene);
    v.Editor("goodEndingCanvas", goodEndingCanvas);
    v.Editor("player", player);
    v.Editor("realEnemy", realEnemy);
    v.Editor("realCanvas", realCanvas);
    v.Editor("goodEndingSound", goodEndingSound);
    v.Editor("endingDuration", endingDuration);
    v.State("isEndingStarted", isEndingStarted);
}

void GoodEndingManager::StartGoodEnding() {
    if (isEndingStarted)
        return;
    // Set before the staging, so a repeated call returns above and cannot start a second wait with
    // a second results screen.
    isEndingStarted = true;
    Log::Info("The good ending starts.");
    SetActiveIfSet(goodEndingScene, true);
    SetActiveIfSet(goodEndingCanvas, true);
    if (player) {
        if (auto* movement = player->GetComponent<PlayerMovement>())
            movement->SetEnabled(false);
        if (auto* footsteps = player->GetComponent<FootstepSound>())
            footsteps->SetEnabled(false);
    }
    SetActiveIfSet(realEnemy, false);
    SetActiveIfSet(realCanvas, false);
    PlayAtMainCamera(GetWorld(), goodEndingSound);
    StartSequence(EndAfterDuration());
}

// Game time: the staged scene stands still with the game.
Sequence GoodEndingManager::EndAfterDuration() {
    co_await WaitSeconds(endingDuration);
    SetActiveIfSet(goodEndingScene, false);
    SetActiveIfSet(goodEndingCanvas, false);
    // `false` is the knockedOut argument: the player got out.
    ShowResultsOfScene(GetWorld(), false);
}

}  // namespace lk
