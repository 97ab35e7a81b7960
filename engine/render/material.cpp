/*
 * Keeps a surface's settings in plain fields and lets callers reach them by property name or
 * keyword. The setters warn about a name they don't know and change nothing, while the getters
 * fall back silently. Emission is a keyword to callers but a flag inside, so Reflect can expose
 * it; other keywords are kept as a list of strings that Reflect leaves out.
 */
#include <algorithm>

#include "engine/render.h"

namespace lk {

namespace {
constexpr std::string_view kEmissionKeyword = "_EMISSION";
}

void Material::Reflect(FieldVisitor& v) {
    v.Editor("color", color_);
    v.Editor("texture", texture_);
    v.Editor("tiling", tiling_);
    v.Editor("uvInMetres", uvInMetres_);
    v.Editor("glossiness", glossiness_);
    v.Editor("specular", specular_);
    v.Editor("transparent", transparent_);
    v.Editor("doubleSided", doubleSided_);
    v.Editor("emission", emission_);
    v.Editor("emissionColor", emissionColor_);
}

void Material::SetColor(std::string_view property, Color value) {
    if (property == "_Color") {
        color_ = value;
    } else if (property == "_EmissionColor") {
        emissionColor_ = value;
    } else {
        Log::Warning(Format("Material has no colour property '{0}' (_Color, _EmissionColor)", property));
    }
}

Color Material::GetColor(std::string_view property) const {
    // Any other name, even a misspelt one, yields the main colour.
    if (property == "_EmissionColor")
        return emissionColor_;
    return color_;
}

void Material::SetFloat(std::string_view property, float value) {
    if (property == "_Glossiness") {
        glossiness_ = value;
    } else if (property == "_Specular") {
        specular_ = value;
    } else if (property == "_Alpha") {
        // Alpha lives in the main colour, so the two setters overwrite each other: _Alpha 0.5
        // followed by a _Color with alpha 1 leaves 1.
        color_.a = value;
    } else {
        Log::Warning(
            Format("Material has no float property '{0}' (_Glossiness, _Specular, _Alpha)", property));
    }
}

float Material::GetFloat(std::string_view property) const {
    if (property == "_Glossiness")
        return glossiness_;
    if (property == "_Specular")
        return specular_;
    if (property == "_Alpha")
        return color_.a;
    // An unknown name looks the same as a property set to 0; HasProperty tells them apart.
    return 0;
}

bool Material::HasProperty(std::string_view property) const {
    for (std::string_view known :
         {"_Color", "_EmissionColor", "_MainTex", "_Glossiness", "_Specular", "_Alpha"})
        if (property == known)
            return true;
    return false;
}

void Material::EnableKeyword(std::string_view keyword) {
    if (keyword == kEmissionKeyword) {
        // The check below keeps a keyword from being listed twice when it is enabled again.
        emission_ = true;
    } else if (!IsKeywordEnabled(keyword)) {
        otherKeywords_.emplace_back(keyword);
    }
}

void Material::DisableKeyword(std::string_view keyword) {
    if (keyword == kEmissionKeyword) {
        emission_ = false;
    } else {
        // Does nothing when the keyword was not enabled.
        std::erase(otherKeywords_, keyword);
    }
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    if (keyword == kEmissionKeyword)
        return emission_;
    return std::find(otherKeywords_.begin(), otherKeywords_.end(), keyword) != otherKeywords_.end();
}

void Material::SetMainTexture(std::shared_ptr<Texture> texture) {
    // The path has to be read before the move, which empties the pointer. A null texture clears
    // both path and data.
    texture_.path = texture ? texture->Path() : std::string();
    texture_.data = std::move(texture);
}

}  // namespace lk
