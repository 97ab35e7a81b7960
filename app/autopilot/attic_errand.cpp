/*
 * Runs the trip up to the attic and back as one task that can be started again from the top.
 * FetchTheYellowLever reads the scene, opens the hatch if needed, and uses Climb for both
 * directions, passing the ladder going up and the object tagged Window coming down. Progress is
 * judged from the body's height and the lever's flags, so a second run skips the climb when
 * already upstairs.
 */
#include "app/autopilot/attic_errand.h"

#include <string>

#include "app/autopilot/errands.h"
#include "engine/physics.h"
#include "game/items/pickup_item.h"
#include "game/player/ladder_interaction.h"
#include "game/puzzles/hatch.h"

namespace lk::autopilot::attic {

namespace {

Vec3 MiddleOf(const SceneObject& object) {
    const BoxCollider* box = object.GetComponent<BoxCollider>();
    return box ? object.TransformPoint(box->center) : object.Position();
}

// Taps what is climbed (the ladder, or the handholds at its top) until a climb has carried the
// body past `height` one way or the other.
PilotTask Climb(Pilot& pilot, SceneObject& climbed, bool up, float height) {
    const Vec3 start =
        climbed.FindChild("ClimbStart") ? climbed.FindChild("ClimbStart")->Position() : climbed.Position();
    // Height alone is not enough: the body crosses it mid-climb, so the climb must also have
    // ended.
    auto arrived = [&pilot, up, height] {
        return !LadderInteraction::isClimbing && (up ? pilot.Feet().y > height : pilot.Feet().y < height);
    };
    for (int attempt = 0; attempt < 4 && !arrived(); ++attempt) {
        co_await pilot.WalkTo(start, 0.3f, 20);
        const Vec3 middle = MiddleOf(climbed);
        co_await pilot.LookAt(middle);
        co_await pilot.TapWorld(middle);
        co_await pilot.WaitUntil(arrived, 8);
    }
    co_return arrived();
}

}  // namespace

PilotTask FetchTheYellowLever(Pilot& pilot) {
    World& world = pilot.GetWorld();
    PickupItem* lever = errands::FindItem(world, "YellowLever");
    SceneObject* ladder = world.FindWithTag("Ladder");
    SceneObject* top = world.FindWithTag("Window");
    SceneObject* wire = world.FindByPath("ArrowTraps/HatchWire");
    if (!lever || !ladder || !top)
        co_return false;
    if (lever->isPickedUp || lever->isUsed)
        co_return true;
    // Both height limits hang on the window: with it at y = 3, upstairs begins above 2.5 and the
    // way down ends below 1.0.
    const float attic = top->Position().y - 0.5f;
    if (pilot.Feet().y < attic) {
        Hatch* hatch = world.FindObjectOfType<Hatch>();
        if (hatch && !hatch->IsOpened && wire) {
            pilot.Hands().Note("open the hatch with the scissors");
            const bool holding = co_await errands::TakeIntoHand(pilot, "Scissors");
            if (!holding)
                co_return false;
            co_await pilot.WalkTo(MiddleOf(*wire), 0.2f, 40);
            // The wait's result is not checked; if the hatch stays shut, the climb below decides.
            co_await pilot.WaitUntil([hatch] { return hatch->IsOpened; }, 4);
        }
        pilot.Hands().Note("climb to the attic");
        const bool climbed = co_await Climb(pilot, *ladder, true, attic);
        if (!climbed)
            co_return false;
    }
    const bool picked = co_await errands::PickUp(pilot, "YellowLever");
    if (!picked)
        co_return false;
    pilot.Hands().Note("climb down from the attic");
    co_return co_await Climb(pilot, *top, false, attic - 1.5f);
}

}  // namespace lk::autopilot::attic
