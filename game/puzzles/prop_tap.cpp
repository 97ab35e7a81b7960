/*
 * Gives PropTap::Completed the frame's first touch, or null under the pause or without touches,
 * and tells whether a point lies over the interface.
 */
#include "game/puzzles/prop_tap.h"

#include "engine/ui.h"
#include "game/flow/pause_manager.h"

namespace lk {

const Touch* PropTap::PrimaryTouch(World& world) {
    if (PauseManager::IsPaused()) {
        pressed_ = false;
        return nullptr;
    }
    Input& input = world.GetInput();
    return input.TouchCount() > 0 ? &input.GetTouch(0) : nullptr;
}

bool PropTap::IsOverInterface(World& world, Vec2 screenPoint) {
    return world.GetService<Interface>().IsPointerOverInterface(screenPoint);
}

}  // namespace lk
