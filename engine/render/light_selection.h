#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "engine/render/frame.h"
#include "engine/render/shaders.h"

namespace lk::render {

/// The lights that reach one object, strongest first, at most kMaxLightsPerDraw.
struct LightSet {
    std::array<uint16_t, shaders::kMaxLightsPerDraw> index{};
    int count = 0;
    friend bool operator==(const LightSet& a, const LightSet& b) {
        if (a.count != b.count)
            return false;
        for (int i = 0; i < a.count; ++i)
            if (a.index[size_t(i)] != b.index[size_t(i)])
                return false;
        return true;
    }
};

/// Picks at most `maxCount` (up to kMaxLightsPerDraw) lights for a bounding sphere: directional
/// lights always count; point and spot lights only when the sphere lies within their range (and
/// cone), ranked by the light they would bring to the sphere's nearest point.
LightSet SelectLights(std::span<const LightItem> lights, Vec3 centre, float radius,
                      int maxCount = shaders::kMaxLightsPerDraw);

}  // namespace lk::render
