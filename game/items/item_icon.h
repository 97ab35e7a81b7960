#pragma once
#include <memory>
#include <span>
#include <string>

#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// One coloured primitive of an item's model, placed in the item's own frame.
struct IconPart {
    std::string mesh;  // box, cylinder, capsule, sphere, quad or plane, sized as the renderer's
    Mat4 transform{1};
    Color color;
};

/// Draws the parts, z-buffered and lit from the upper left, seen from above and in front as a
/// hand-drawn icon would show a thing on a table, fitted into a `size`×`size` RGBA image with a
/// dark outline so it reads on any tile. Supersampled 3× for smooth edges; a few milliseconds
/// for a 96-pixel icon of a dozen parts. An unknown mesh name draws nothing.
ImageData RasterizeIcon(std::span<const IconPart> parts, int size);

/// The icon of an item drawn from its own model: every enabled mesh renderer on it and on its
/// children that show when the item does, in the item's frame, whether or not the item is
/// active now. Null when the item has no visible parts.
std::shared_ptr<Sprite> RenderItemIcon(const SceneObject& item, int size = 96);

}  // namespace lk
