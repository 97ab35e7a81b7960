/*
 * Applies a quality level to the renderer and to the textures of the scene's materials. A change
 * is checked, recorded in `currentQuality`, passed to the graphics service, carried out on the
 * materials and, on request, saved. The texture steps read the level from `currentQuality` rather
 * than from an argument.
 */
#include "game/settings/graphics_quality_manager.h"

#include <array>
#include <vector>

namespace lk {

namespace {
// The position is the stored index and must agree with `GraphicsQuality`; the same names also
// select the engine's level and the texture copies.
constexpr std::array<std::string_view, 3> kQualityNames{"Ultra", "High", "Standard"};
}

LK_REGISTER_BEHAVIOUR(GraphicsQualityManager)

void GraphicsQualityManager::Reflect(FieldVisitor& v) {
    v.State("currentQuality", currentQuality);
    v.State("swappedTextures", swappedTextures);
}

// An empty name marks an index out of range, which callers use as their validity check.
std::string_view GraphicsQualityManager::QualityName(int qualityIndex) {
    return qualityIndex >= 0 && qualityIndex < int(kQualityNames.size()) ? kQualityNames[size_t(qualityIndex)]
                                                                         : std::string_view{};
}

void GraphicsQualityManager::Start() {
    ChangeGraphicsQuality(GetWorld().Preferences().GetInt(GraphicsQualityKey, 2), false);
}

void GraphicsQualityManager::ChangeGraphicsQuality(int qualityIndex, bool save) {
    if (QualityName(qualityIndex).empty()) {
        Log::Warning("Некорректный индекс уровня графики.");
        return;
    }
    if (qualityIndex == currentQuality)
        return;
    // Must come before UpdateTextures, which builds its cache keys from this field; otherwise the
    // previous level's copies would be fetched.
    currentQuality = qualityIndex;
    GetWorld().GetService<Graphics>().SetQualityLevel(GetQualityLevelIndexByName(QualityName(qualityIndex)));
    UpdateTextures();
    if (save) {
        PreferenceStore& prefs = GetWorld().Preferences();
        prefs.SetInt(GraphicsQualityKey, currentQuality);
        prefs.Save();
    }
}

int GraphicsQualityManager::GetQualityLevelIndexByName(std::string_view name) const {
    const int index = Graphics::FindQualityLevel(name);
    if (index >= 0)
        return index;
    // Falling back to the level in force means the caller sets that same level again, and only the
    // textures change.
    Log::Warning(Format("The rendering-quality level '{0}' is missing from the quality settings", name));
    return GetWorld().GetService<Graphics>().QualityLevel();
}

void GraphicsQualityManager::UpdateTextures() {
    std::vector<MeshRenderer*> renderers;
    GetWorld().FindObjectsOfType(renderers, true);
    swappedTextures = 0;
    for (MeshRenderer* renderer : renderers)
        for (Material& material : renderer->Materials()) {
            if (!material.MainTexture())
                continue;
            // The name is copied: setting the texture releases the old one, which owns it.
            const std::string name = material.MainTexture()->Name();
            // A null copy leaves the material with the texture it has, and one that already holds
            // the copy is not counted as swapped.
            if (std::shared_ptr<Texture> copy = CachedCopy(name); copy && copy != material.MainTexture()) {
                material.SetMainTexture(std::move(copy));
                ++swappedTextures;
            }
        }
    Log::Info(Format("Текстуры обновлены до уровня графики: {0}", QualityName(currentQuality)));
}

std::shared_ptr<Texture> GraphicsQualityManager::CachedCopy(std::string_view textureName) {
    std::string key(QualityName(currentQuality));
    key.append("/").append(textureName);
    auto found = textureCache.find(key);
    // Looked up first because emplace evaluates its arguments even when the key exists, which
    // would search for the texture each time. At level High a texture named "wall" has the key
    // "High/wall".
    if (found == textureCache.end())
        found = textureCache
                    .emplace(key, FindQualityTexture(GetWorld(), QualityName(currentQuality), textureName))
                    .first;
    return found->second;
}

}  // namespace lk
