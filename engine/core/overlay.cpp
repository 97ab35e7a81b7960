/*
 * Lets interface code paint with or without a renderer. Paint clears the current target's list and
 * runs the painters; the fallback target only stores what they add.
 */
#include "engine/core/overlay.h"

#include <unordered_map>

namespace lk {

namespace {
// Keeps textures as pixels so interface code runs the same with no GPU.
class PixelOverlayTarget : public OverlayTarget {
public:
    TextureId CreateTexture(const ImageData& image) override {
        // Incremented first, so ids start at 1 and 0 stays free for no texture.
        textures_[++last_] = image;
        return TextureId{last_};
    }
    void UpdateTexture(TextureId id, const ImageData& image) override { textures_[id.value] = image; }
    void DestroyTexture(TextureId id) override { textures_.erase(id.value); }
    OverlayDrawList& Overlay() override { return overlay_; }

private:
    std::unordered_map<uint32_t, ImageData> textures_;
    OverlayDrawList overlay_;
    uint32_t last_ = 0;
};
}  // namespace

OverlayService::OverlayService(World& world) : fallback_(std::make_unique<PixelOverlayTarget>()) {
    // With a target installed the hook does nothing, since the renderer calls Paint itself and a
    // second call would run every painter twice.
    world.AddPhaseHook(Phase::Render, [this](float) {
        if (!target_)
            Paint();
    });
}

OverlayService::~OverlayService() = default;

void OverlayService::Paint() {
    Target().Overlay().Clear();
    for (auto& painter : painters_)
        painter();
}

}  // namespace lk
