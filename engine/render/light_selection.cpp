/*
 * Ranks lights by how strongly they reach a bounding sphere and keeps the best few. SelectLights
 * asks Strength for a score per light, skips those at 0, and inserts the rest into a small sorted
 * array that runs parallel to the indices in the result.
 */
#include "engine/render/light_selection.h"

#include <algorithm>
#include <cmath>

namespace lk::render {

namespace {

float Luminance(Vec3 c) {
    return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z;
}

// The shader's falloff (window × inverse square) at the distance of the sphere's nearest point.
float Strength(const LightItem& light, Vec3 centre, float radius) {
    // A score this large puts directional lights ahead of ordinary lamps, whatever their colour.
    if (light.kind == LightKind::Directional)
        return 1e30f;
    Vec3 toCentre = centre - light.position;
    float centreDistance = glm::length(toCentre);
    float d = std::max(0.0f, centreDistance - radius);
    if (d >= light.range)
        return 0;
    // With the light inside the sphere the cone test is skipped, which also avoids dividing by a
    // zero distance.
    if (light.kind == LightKind::Spot && centreDistance > radius) {
        // The sphere is outside the cone when its angular radius cannot reach the cone's edge.
        float half = glm::radians(std::min(light.spotAngle, 179.0f) * 0.5f);
        float toAxis =
            std::acos(std::clamp(glm::dot(toCentre / centreDistance, light.direction), -1.0f, 1.0f));
        float angularRadius = std::asin(std::min(1.0f, radius / centreDistance));
        // For a spotAngle of 60 the half angle is 30°. A sphere of radius 1 at distance 2 spans
        // another 30°, so it passes up to 60° off the axis.
        if (toAxis - angularRadius > half)
            return 0;
    }
    // At d = 5 and range 10, x is 0.25 and window 0.9375, so the luminance is scaled by about
    // 0.034.
    float x = (d * d) / (light.range * light.range);
    float window = (1 - x * x);
    return Luminance(light.color) * window * window / (1 + d * d);
}

}  // namespace

LightSet SelectLights(std::span<const LightItem> lights, Vec3 centre, float radius, int maxCount) {
    const int limit = std::clamp(maxCount, 0, shaders::kMaxLightsPerDraw);
    LightSet set;
    std::array<float, shaders::kMaxLightsPerDraw> strength{};
    for (size_t i = 0; i < lights.size(); ++i) {
        float s = Strength(lights[i], centre, radius);
        if (s <= 0)
            continue;
        int slot = set.count;
        if (slot == limit) {
            if (limit == 0)
                break;
            // When full, a newcomer must beat the weakest entry and takes its slot; a tie keeps
            // the earlier light. With a limit of 2, strengths 1, 3, 2 end as 3, 2.
            if (s <= strength[size_t(slot - 1)])
                continue;
            --slot;
        } else {
            ++set.count;
        }
        // Insertion keeps the set sorted, strongest first.
        while (slot > 0 && strength[size_t(slot - 1)] < s) {
            strength[size_t(slot)] = strength[size_t(slot - 1)];
            set.index[size_t(slot)] = set.index[size_t(slot - 1)];
            --slot;
        }
        strength[size_t(slot)] = s;
        set.index[size_t(slot)] = uint16_t(i);
    }
    return set;
}

}  // namespace lk::render
