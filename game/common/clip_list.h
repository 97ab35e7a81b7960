#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.h"
#include "engine/core.h"

namespace lk {

using ClipList = std::vector<std::shared_ptr<AudioClip>>;

/// Loads the clips that content names by path (a recipe's takes as "sounds/x.yaml#N"), in order.
/// A path that does not load is logged as an error naming `owner` and left out. Allocates; for
/// creation only.
ClipList LoadClipList(World& world, const std::vector<std::string>& paths, std::string_view owner);

}  // namespace lk
