#pragma once
#include "engine/animation.h"
#include "engine/core/content_reader.h"

namespace lk::anim {

using lk::ContentReader;

/// Makes the state machine behaviour a controller file describes at `node` (its `type` and its
/// editor fields) and adds it to the state's prototypes.
bool ReadStateBehaviour(ContentReader& reader, const YAML::Node& node, AnimatorState& state);

}  // namespace lk::anim
