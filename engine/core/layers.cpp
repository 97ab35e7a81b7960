/*
 * Treats layers as bit numbers: a name resolves to an index by linear search, and an index becomes
 * a mask bit. The collision matrix is one 32-bit row per layer; SetCollides writes both halves, so
 * a lookup may take the two layers in either order. Until it is called, every pair collides.
 */
#include "engine/core/layers.h"

namespace lk {

LayerTable::LayerTable() {
    names_[0] = "Default";
    collides_.fill(kAllLayers);
}

int LayerTable::NameToLayer(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (!names_[i].empty() && names_[i] == name)
            return static_cast<int>(i);
    return -1;
}

std::string_view LayerTable::LayerToName(int layer) const {
    if (layer < 0 || layer >= 32)
        return "";
    return names_[size_t(layer)];
}

// An unknown name adds no bit; names on layers 0 and 3 give 1 + 8 = 9.
LayerMask LayerTable::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask = 0;
    for (std::string_view n : names)
        if (int layer = NameToLayer(n); layer >= 0)
            mask |= 1u << layer;
    return mask;
}

bool LayerTable::HasTag(std::string_view tag) const {
    if (tag == "Untagged" || tag == "MainCamera")
        return true;
    for (const std::string& t : tags_)
        if (t == tag)
            return true;
    return false;
}

void LayerTable::SetCollides(int a, int b, bool collide) {
    auto set = [&](int x, int y) {
        if (collide)
            collides_[size_t(x)] |= 1u << y;
        else
            collides_[size_t(x)] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
}

}  // namespace lk
