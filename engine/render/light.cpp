/*
 * Exposes a light's settings and keeps the light listed in the world's RenderRegistry while it is
 * enabled.
 */
#include "engine/render.h"
#include "engine/render/render_registry.h"

namespace lk {

namespace {
// Reflect pairs these words with type_, so their order matters.
constexpr std::string_view kLightNames[] = {"point", "spot", "directional"};
}

LK_REGISTER_BEHAVIOUR(Light)

void Light::Reflect(FieldVisitor& v) {
    v.Editor("lightType", Choice(type_, kLightNames));
    v.Editor("color", color);
    v.Editor("intensity", intensity);
    v.Editor("range", range);
    v.Editor("spotAngle", spotAngle);
    v.Editor("shadows", shadows);
}

void Light::OnEnable() {
    render::RenderRegistry::Add(GetWorld().GetService<render::RenderRegistry>().lights, this);
}

// The list was given a bare `this`, so it has to be taken out again here.
void Light::OnDisable() {
    render::RenderRegistry::Remove(GetWorld().GetService<render::RenderRegistry>().lights, this);
}

void Light::SetType(LightType type) {
    type_ = type;
}

}  // namespace lk
