#pragma once
// Internal: the painter. Turns the layout's drawing order into overlay quads, making textures for
// sprites and the glyph atlas on first use.
#include <unordered_map>

#include "engine/ui/glyph_atlas.h"
#include "engine/ui/layout_walk.h"

namespace lk::ui {

class InterfaceCore;

/// Textures the interface made on the overlay target, by sprite. When the renderer installs a
/// different target the cache starts over.
class TextureCache {
public:
    TextureId ForSprite(OverlayTarget& target, const Sprite& sprite);
    /// The glyph atlas's texture, sent again when its pixels changed.
    TextureId ForAtlas(OverlayTarget& target, GlyphAtlas& atlas);

private:
    void Follow(OverlayTarget& target);
    struct Entry {
        TextureId id;
        uint32_t revision;
    };
    OverlayTarget* target_ = nullptr;
    std::unordered_map<uint64_t, Entry> sprites_;
    TextureId atlas_;
};

class DrawContext {
public:
    DrawContext(InterfaceCore& core, OverlayTarget& target);
    /// Paints every item of the walk into the target's overlay list (cleared first).
    void Paint(const LayoutWalk& walk);

    const ElementState& State() const { return *state_; }
    /// The colour a graphic draws with: its colour, times its tint, times the groups' alpha.
    Color Shade(const Graphic& graphic, Color color) const;
    /// Adds a quad, clipped by the element's mask; colours are final.
    void Quad(const ScreenRect& rect, const ScreenRect& uv, Color color, TextureId texture);
    TextureId SpriteTexture(const Sprite& sprite);
    TextureId AtlasTexture() const { return atlasTexture_; }
    InterfaceCore& Core() { return core_; }

private:
    InterfaceCore& core_;
    OverlayTarget& target_;
    OverlayDrawList& list_;
    const ElementState* state_ = nullptr;
    TextureId atlasTexture_;
};

}  // namespace lk::ui
