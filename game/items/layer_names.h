#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core.h"

namespace lk {

/// Content names layers, not bit numbers: `itemLayer: [Item]` reads better than 8192 and survives
/// a renumbering in project.yaml. Turns such a list into a mask once, at creation; an unknown
/// name is logged as an error naming the owner and field, and left out of the mask.
LayerMask MaskFromLayerNames(World& world, const std::vector<std::string>& names, std::string_view owner,
                             std::string_view field);

}  // namespace lk
