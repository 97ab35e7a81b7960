/*
 * Folds a list of layer names into one bit mask.
 */
#include "game/items/layer_names.h"

namespace lk {

LayerMask MaskFromLayerNames(World& world, const std::vector<std::string>& names, std::string_view owner,
                             std::string_view field) {
    LayerMask mask = 0;
    for (const std::string& name : names) {
        const int layer = world.Layers().NameToLayer(name);
        if (layer < 0) {
            Log::Error(Format("{0}.{1}: unknown layer '{2}' (see content/project.yaml)", owner, field, name));
            continue;
        }
        // Layer 3 adds 1 << 3 = 8; a repeated name sets the same bit again, and an empty list
        // gives 0.
        mask |= LayerMask(1) << layer;
    }
    return mask;
}

}  // namespace lk
