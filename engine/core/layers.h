#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace lk {

/// A set of layers as bits: layer n is bit n.
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;

/// The project's named layers (32 at most), its tags and the layer collision matrix, read from
/// content/project.yaml. Layer 0 is "Default".
class LayerTable {
public:
    LayerTable();
    int NameToLayer(std::string_view name) const;   // -1 when there is no such layer
    std::string_view LayerToName(int layer) const;  // "" for an unnamed layer
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;
    bool HasTag(std::string_view tag) const;
    /// Whether colliders on these two layers touch (queries use masks instead).
    bool Collides(int a, int b) const { return (collides_[size_t(a)] >> b) & 1u; }
    LayerMask CollisionMask(int layer) const { return collides_[size_t(layer)]; }

    void SetLayerName(int layer, std::string name) { names_[size_t(layer)] = std::move(name); }
    void AddTag(std::string tag) { tags_.push_back(std::move(tag)); }
    void SetCollides(int a, int b, bool collide);

private:
    std::array<std::string, 32> names_;
    std::vector<std::string> tags_;
    std::array<LayerMask, 32> collides_;
};

}  // namespace lk
