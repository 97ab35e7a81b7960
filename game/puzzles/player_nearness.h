#pragma once
// The doors' one test of nearness.
#include "engine/core.h"

namespace lk {

/// Whether `body` is present, active and within `distance` of `from` (straight-line distance).
inline bool IsWithin(const SceneObject& from, const Ref<SceneObject>& body, float distance) {
    return body && body->ActiveInHierarchy() && glm::distance(from.Position(), body->Position()) <= distance;
}

}  // namespace lk
