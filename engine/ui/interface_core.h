#pragma once
// Internal: the state behind the Interface service, shared with the behaviours' implementations.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/draw_context.h"
#include "engine/ui/font_library.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/layout_walk.h"
#include "engine/ui/pad_focus.h"
#include "engine/ui/pointer_dispatch.h"
#include "engine/ui/text_layout.h"

namespace lk::ui {

class InterfaceCore {
public:
    explicit InterfaceCore(World& world);

    World& world;
    FontLibrary fonts;
    GlyphAtlas atlas;
    LayoutWalk layout;
    PointerDispatch pointers;
    PadFocus padFocus;
    TextureCache textures;
    Ref<SceneObject> selected;
    float dragThreshold = 10;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    /// Lays out now.
    void Layout();
    /// Lays out unless a pass already ran in this frame.
    void EnsureLayout();
    /// The fonts for a family name or a font file path; logs once and falls back to the default
    /// face when it cannot be found.
    FontSet Fonts(const std::string& family);

    void InterfaceEvents();
    void Render();

private:
    struct FamilyFonts {
        std::string family;
        FontSet set;
    };
    std::vector<Ref<Canvas>> canvases_;
    std::vector<FamilyFonts> families_;
    int64_t layoutFrame_ = -1;
};

}  // namespace lk::ui
