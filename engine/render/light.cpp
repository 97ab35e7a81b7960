#include "engine/render.h"
#include "engine/render/named_choice.h"
#include "engine/render/render_registry.h"

namespace lk {

namespace {
constexpr std::string_view kLightNames[] = {"point", "spot", "directional"};
}

LK_REGISTER_BEHAVIOUR(Light)

void Light::Reflect(FieldVisitor& v) {
    v.Editor("lightType", typeName_);
    v.Editor("color", color);
    v.Editor("intensity", intensity);
    v.Editor("range", range);
    v.Editor("spotAngle", spotAngle);
    v.Editor("shadows", shadows);
}

void Light::Awake() {
    int choice = render::ChooseByName(typeName_, kLightNames, "light type", Object());
    if (choice >= 0)
        type_ = LightType(choice);
}

void Light::OnEnable() {
    render::RenderRegistry::Add(GetWorld().GetService<render::RenderRegistry>().lights, this);
}

void Light::OnDisable() {
    render::RenderRegistry::Remove(GetWorld().GetService<render::RenderRegistry>().lights, this);
}

void Light::SetType(LightType type) {
    type_ = type;
    typeName_ = kLightNames[size_t(type)];
}

}  // namespace lk
