#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core.h"
#include "engine/render.h"

namespace lk {

/// The graphics quality of a scene: selects the engine's rendering-quality level of the chosen
/// name and swaps every renderer's main texture for the copy made for that level
/// ("1ATextures/{level}/{name}"). At its start it applies the stored "GraphicsQuality" without
/// storing it; a scene is built with the Standard textures, so a stored Standard changes nothing.
/// Lives with its scene; no frame work. A change walks every renderer once, and each (level,
/// name) pair is loaded at most once per manager.
class GraphicsQualityManager : public Behaviour {
    LK_BEHAVIOUR(GraphicsQualityManager)
public:
    enum class GraphicsQuality { Ultra = 0, High = 1, Standard = 2 };
    static constexpr std::string_view GraphicsQualityKey = "GraphicsQuality";

    int currentQuality = 2;
    /// Copies by "{level}/{name}", also when the level has none (null): keyed by the level too,
    /// so a second change of level swaps the textures again instead of reusing the first level's.
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textureCache;
    int swappedTextures = 0;  // how many materials the last change gave a new texture

    static std::string_view QualityName(int qualityIndex);
    void ChangeGraphicsQuality(int qualityIndex, bool save);
    int GetQualityLevelIndexByName(std::string_view name) const;
    void UpdateTextures();

    void Reflect(FieldVisitor& v) override;
    void Start() override;

private:
    std::shared_ptr<Texture> CachedCopy(std::string_view textureName);
};

}  // namespace lk
