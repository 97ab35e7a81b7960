/*
 * Describes the scene-wide render settings and post-processing behaviours to the editor and keeps
 * the world's registry in step with which of them are enabled. OnEnable and OnDisable must stay
 * paired, since the registry holds plain pointers.
 */
#include "engine/render.h"
#include "engine/render/render_registry.h"

namespace lk {

namespace {
constexpr std::string_view kFogModes[] = {"linear", "exponential"};
}

LK_REGISTER_BEHAVIOUR(RenderSettings)
LK_REGISTER_BEHAVIOUR(PostProcess)

void RenderSettings::Reflect(FieldVisitor& v) {
    v.Editor("fog", fog);
    v.Editor("fogMode", Choice(exponential_, kFogModes));
    v.Editor("fogColor", fogColor);
    v.Editor("fogDensity", fogDensity);
    v.Editor("fogStartDistance", fogStartDistance);
    v.Editor("fogEndDistance", fogEndDistance);
    v.Editor("ambientLight", ambientLight);
}

void RenderSettings::OnEnable() {
    render::RenderRegistry::Add(GetWorld().GetService<render::RenderRegistry>().settings, this);
}

void RenderSettings::OnDisable() {
    render::RenderRegistry::Remove(GetWorld().GetService<render::RenderRegistry>().settings, this);
}

// The one enabled earliest wins, and the result is null when none is enabled. If A and then B are
// enabled, A is returned; disabling A gives B, and enabling A again puts it behind B.
RenderSettings* RenderSettings::Find(World& world) {
    auto& list = world.GetService<render::RenderRegistry>().settings;
    return list.empty() ? nullptr : list.front();
}

void PostProcess::Reflect(FieldVisitor& v) {
    v.Editor("exposure", exposure);
    v.Editor("ambientOcclusion", ambientOcclusion);
    v.Editor("aoIntensity", aoIntensity);
    v.Editor("aoRadius", aoRadius);
    v.Editor("vignette", vignette);
}

void PostProcess::OnEnable() {
    render::RenderRegistry::Add(GetWorld().GetService<render::RenderRegistry>().postProcesses, this);
}

void PostProcess::OnDisable() {
    render::RenderRegistry::Remove(GetWorld().GetService<render::RenderRegistry>().postProcesses, this);
}

}  // namespace lk
