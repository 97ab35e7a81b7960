/*
 * Lays out styled text, draws its glyphs, and can size a rectangle to fit it. OnLayout and Measure
 * both go through TextCache::Update, which shapes the text again only when its content, font or
 * scale changes and otherwise at most rearranges lines. Populate only reads the cached glyphs and
 * runs, so the cache has to be brought up to date before drawing. ContentSizeFitter measures
 * through that same cache and writes the result into sizeDelta.
 */
#include <cmath>

#include "engine/ui/bindings.h"
#include "engine/ui/draw_context.h"
#include "engine/ui/graphics.h"
#include "engine/ui/interface_core.h"
#include "engine/ui/text_cache.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(Text)
LK_REGISTER_BEHAVIOUR(ContentSizeFitter)

namespace ui {

void TextCache::Update(InterfaceCore& core, const Text& text, Vec2 size, float pixelsPerUnit) {
    const FontSet set = core.Fonts(text.font);
    if (set.regular < 0)
        return;  // no font at all: logged when it was looked for
    // The Text's colour is not compared, because Populate applies it while drawing; a colour
    // change costs no shaping.
    if (!shaped_ || text.text != source_ || text.font != font_ || text.fontSize != fontSize_ ||
        text.richText != rich_ || pixelsPerUnit != pixelsPerUnit_) {
        source_ = text.text;
        font_ = text.font;
        fontSize_ = text.fontSize;
        rich_ = text.richText;
        pixelsPerUnit_ = pixelsPerUnit;
        // Only the style gets the minimum size of 1. fontSize_ keeps the raw value, or a size
        // below 1 would look changed on each call.
        ParseRichText(source_, TextStyle{false, false, Color{}, std::max(1.0f, fontSize_)}, rich_, plain_,
                      runs_);
        layout_.Shape(core.fonts, set, plain_, runs_, pixelsPerUnit_);
        shaped_ = true;
        // The arranged lines refer to the glyphs just replaced, so they must be rebuilt even if
        // the box is the same.
        arranged_ = false;
    }
    const TextBox box{size.x, size.y, text.alignment, text.wrapping, text.lineSpacing};
    if (!arranged_ || !(box == box_)) {
        layout_.Arrange(box);
        box_ = box;
        arranged_ = true;
    }
}

}  // namespace ui

Text::Text() : cache_(std::make_unique<ui::TextCache>()) {
    raycastTarget = false;
}
// Defaulted here, where TextCache is a complete type, as deleting it through unique_ptr requires.
Text::~Text() = default;

void Text::Reflect(FieldVisitor& v) {
    ReflectGraphic(v);
    v.Editor("text", text);
    v.Editor("font", font);
    v.Editor("fontSize", fontSize);
    v.Editor("alignment", Choice(alignment, kTextAnchorNames));
    v.Editor("wrapping", wrapping);
    v.Editor("lineSpacing", lineSpacing);
    v.Editor("richText", richText);
}

bool Text::ReceiveMessage(std::string_view method, const MessageArg& arg) {
    // Writing the field is enough: the next Update sees that it differs from source_ and shapes
    // again.
    return Dispatch(method, arg, {{"SetText", [this](const MessageArg& a) { ArgToString(a, text); }}});
}

void Text::OnLayout(const ui::ElementState& state) {
    // Layout works in units, not pixels: 300 px at 2 pixels per unit is a 150 unit box.
    const Vec2 size = Vec2(state.rect.width, state.rect.height) / state.pixelsPerUnit;
    cache_->Update(GetInterface().Core(), *this, size, state.pixelsPerUnit.y);
}

Vec2 Text::Measure(Vec2 box, float pixelsPerUnit) {
    // This rearranges the layout that drawing uses. The next OnLayout restores its own box, which
    // takes only an Arrange if the scale is the same.
    cache_->Update(GetInterface().Core(), *this, box, pixelsPerUnit);
    return {cache_->Layout().PreferredWidth(), cache_->Layout().PreferredHeight()};
}

float Text::PreferredWidth() {
    const RectTransform* rect = GetRectTransform();
    return Measure(rect ? rect->Size() : Vec2(0), rect ? rect->PixelsPerUnit().y : 1).x;
}

float Text::PreferredHeight() {
    const RectTransform* rect = GetRectTransform();
    return Measure(rect ? rect->Size() : Vec2(0), rect ? rect->PixelsPerUnit().y : 1).y;
}

void ContentSizeFitter::Reflect(FieldVisitor& v) {
    v.Editor("horizontalFit", Choice(horizontalFit, kFitModeNames));
    v.Editor("verticalFit", Choice(verticalFit, kFitModeNames));
}

bool ContentSizeFitter::Fit(RectTransform& rect, Vec2 parentUnits, Vec2 currentSize, float pixelsPerUnit) {
    Text* text = GetComponent<Text>();
    if (!text || !text->Enabled())
        return false;
    // The part of the size the anchors already give; sizeDelta holds the rest. Anchors 0 to 1 in a
    // 200 unit parent with a preferred width of 150 give a sizeDelta of -50.
    const Vec2 span = (rect.anchorMax - rect.anchorMin) * parentUnits;
    const Vec2 before = rect.sizeDelta;
    // Across first: the height of wrapped text depends on the width it is given.
    if (horizontalFit == FitMode::PreferredSize) {
        currentSize.x = text->Measure(currentSize, pixelsPerUnit).x;
        rect.sizeDelta.x = currentSize.x - span.x;
    }
    if (verticalFit == FitMode::PreferredSize)
        rect.sizeDelta.y = text->Measure(currentSize, pixelsPerUnit).y - span.y;
    // True only if the size really changed, so fitting again with the same inputs reports false.
    return rect.sizeDelta != before;
}

void Text::Populate(ui::DrawContext& draw) const {
    ui::InterfaceCore& core = draw.Core();
    const ScreenRect& rect = draw.State().rect;
    const Vec2 ppu = draw.State().pixelsPerUnit;
    const auto& runs = cache_->Runs();
    const TextureId atlas = draw.AtlasTexture();
    for (const ui::PlacedGlyph& g : cache_->Layout().Glyphs()) {
        const ui::AtlasGlyph* placed = core.atlas.Get(core.fonts, g.face, g.glyph);
        // Glyphs without pixels draw nothing. Pen positions are already fixed by the layout, so
        // skipping one doesn't shift those after it.
        if (!placed || placed->width == 0)
            continue;
        const ui::TextStyle& style = runs[g.run].style;
        // A run's own colour replaces the Text's, but the alphas multiply so that fading the Text
        // fades it too: 0.5 and 0.5 give 0.25.
        const Color base = style.colored
                               ? Color{style.color.r, style.color.g, style.color.b, style.color.a * color.a}
                               : color;
        // Whole pixels keep the glyphs as sharp as they were rasterised.
        const float penX = std::round(rect.x + g.pen.x * ppu.x), penY = std::round(rect.y + g.pen.y * ppu.y);
        // y grows upwards and `top` is measured from the baseline, so the quad starts at its lower
        // edge. With the baseline at 100, top 12 and height 15, that is 97.
        const ScreenRect quad{penX + float(placed->left), penY + float(placed->top - placed->height),
                              float(placed->width), float(placed->height)};
        draw.Quad(quad, core.atlas.Uv(*placed), draw.Shade(*this, base), atlas);
    }
}

}  // namespace lk
