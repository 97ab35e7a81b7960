#pragma once
#include <memory>

#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// The icon of an item drawn from its own model by the renderer (ModelPictures): a size×size
/// sprite, transparent until the Display draws it at the start of its next frame (before the
/// interface paints, so an icon asked for during a frame shows in it). Without a Display it stays
/// transparent. Null when the item has no visible parts.
std::shared_ptr<Sprite> RenderItemIcon(const SceneObject& item, int size = 96);

}  // namespace lk
