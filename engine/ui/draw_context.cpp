/*
 * Paints a laid-out interface by letting its graphics add quads to the overlay list, and keeps the
 * target's textures in step with sprites and the glyph atlas. Paint points state_ at an item's
 * state before calling Populate, and Shade and Quad read alpha and clip through that pointer, so
 * they may be used only while an item is being painted.
 */
#include "engine/ui/draw_context.h"

#include "engine/ui/interface_core.h"
#include "engine/ui/layout_math.h"

namespace lk::ui {

void TextureCache::Follow(OverlayTarget& target) {
    if (target_ == &target)
        return;
    // A new target (the renderer arrived or left) knows none of the old ids.
    target_ = &target;
    sprites_.clear();
    atlas_ = {};
}

TextureId TextureCache::ForSprite(OverlayTarget& target, const Sprite& sprite) {
    Follow(target);
    auto it = sprites_.find(sprite.id);
    if (it == sprites_.end()) {
        it = sprites_.emplace(sprite.id, Entry{target.CreateTexture(sprite.image), sprite.revision}).first;
    } else if (it->second.revision != sprite.revision) {
        // A changed sprite is updated in place, so its texture id stays the same.
        target.UpdateTexture(it->second.id, sprite.image);
        it->second.revision = sprite.revision;
    }
    return it->second.id;
}

TextureId TextureCache::ForAtlas(OverlayTarget& target, GlyphAtlas& atlas) {
    Follow(target);
    if (!atlas_) {
        atlas_ = target.CreateTexture(atlas.Image());
        // The result is ignored: the texture was just created from the current pixels, so this
        // change needs no second upload.
        atlas.TakeChanged();
    } else if (atlas.TakeChanged()) {
        target.UpdateTexture(atlas_, atlas.Image());
    }
    return atlas_;
}

DrawContext::DrawContext(InterfaceCore& core, OverlayTarget& target)
    : core_(core), target_(target), list_(target.Overlay()) {}

void DrawContext::Paint(const LayoutWalk& walk) {
    list_.Clear();
    // The atlas texture's id is fixed before glyphs are added; its pixels are sent once at the end.
    atlasTexture_ = core_.textures.ForAtlas(target_, core_.atlas);
    const auto items = walk.Items();
    for (const CanvasPass& pass : walk.Passes()) {
        for (uint32_t i = pass.first; i < pass.end; ++i) {
            state_ = &items[i].state;
            // A graphic may have been destroyed since the walk collected it.
            if (!items[i].graphic->IsDestroyed())
                items[i].graphic->Populate(*this);
        }
    }
    core_.textures.ForAtlas(target_, core_.atlas);
}

Color DrawContext::Shade(const Graphic& graphic, Color c) const {
    const Color t = graphic.Tint();
    // Alpha is a product of three: 0.8 with a tint of 0.5 under a group alpha of 0.5 gives 0.2.
    return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * state_->alpha};
}

void DrawContext::Quad(const ScreenRect& rect, const ScreenRect& uv, Color color, TextureId texture) {
    if (color.a <= 0 || rect.width <= 0 || rect.height <= 0)
        return;
    OverlayQuad quad{rect, uv, color, texture, {}};
    if (state_->clip.active) {
        const ScreenRect visible = Intersect(rect, state_->clip.rect);
        if (visible.width <= 0 || visible.height <= 0)
            return;
        // The quad keeps its full rectangle and uv and carries the clip along; the intersection
        // only decides whether anything would show. A quad spanning 0 to 100 with a clip starting
        // at 60 is added whole.
        quad.clip = state_->clip.rect;
    }
    list_.Add(quad);
}

TextureId DrawContext::SpriteTexture(const Sprite& sprite) {
    return core_.textures.ForSprite(target_, sprite);
}

}  // namespace lk::ui
