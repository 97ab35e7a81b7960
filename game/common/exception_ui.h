#pragma once
#include <vector>

#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// The exception-interface test of world taps: whether an interface element under `screenPoint`
/// is one of `exceptions` or lies inside one. `scratch` is the caller's buffer for the hit test,
/// reserved once, so the test does not allocate.
bool IsOverExceptionObject(World& world, Vec2 screenPoint, const std::vector<Ref<SceneObject>>& exceptions,
                           std::vector<RaycastResult>& scratch);

}  // namespace lk
