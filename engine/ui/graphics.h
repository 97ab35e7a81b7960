#pragma once
// What an element draws: images and text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/element.h"
#include "engine/ui/sprite.h"
#include "engine/ui/types.h"

namespace lk {

namespace ui {
class DrawContext;
class TextCache;
}  // namespace ui

/// Something drawn in an element's rectangle with a colour, and a target for touches unless
/// `raycastTarget` is off. Controls tint it through SetTint, which multiplies `color` without
/// changing it, so game code and transitions never overwrite each other.
class Graphic : public InterfaceBehaviour {
public:
    static constexpr std::string_view kTypeName = "Graphic";
    Color color;
    bool raycastTarget = true;

    void SetTint(Color tint) { tint_ = tint; }
    Color Tint() const { return tint_; }
    RectTransform* GetRectTransform() const { return GetComponent<RectTransform>(); }

protected:
    Graphic() : InterfaceBehaviour(Role::Graphic) {}
    void ReflectGraphic(FieldVisitor& v);

private:
    friend class ui::DrawContext;
    /// Adds this graphic's quads; draw.State() is where the layout put it.
    virtual void Populate(ui::DrawContext& draw) const = 0;
    Color tint_;
};

enum class ImageType { Simple, Sliced, Filled };
inline constexpr std::string_view kImageTypeNames[] = {"Simple", "Sliced", "Filled"};
enum class FillMethod { Horizontal, Vertical, Radial360 };
inline constexpr std::string_view kFillMethodNames[] = {"Horizontal", "Vertical", "Radial360"};

/// A sprite, or a plain colour without one. Sliced images keep the sprite's border at its pixel
/// size (one canvas unit per sprite pixel) and stretch the middle; filled images show
/// `fillAmount` of themselves, from `fillOrigin` (horizontal: 0 left, 1 right; vertical: 0 bottom,
/// 1 top; radial: 0 bottom, 1 right, 2 top, 3 left, turning clockwise unless `fillClockwise` is
/// off). Draws 1 quad (simple), 9 (sliced) or up to 128 thin ones (radial).
class Image : public Graphic {
    LK_BEHAVIOUR(Image)
public:
    Asset<Sprite> sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void Reflect(FieldVisitor& v) override;
    bool ReceiveMessage(std::string_view method, const MessageArg& arg) override;
    void SetSprite(std::shared_ptr<Sprite> s);

private:
    void Populate(ui::DrawContext& draw) const override;
};

/// Shaped text: UTF-8 with line feeds, in a font found by family name through fontconfig ("" is
/// the default sans face; a path ending in .ttf or .otf names a file), wrapped at spaces to the
/// rectangle's width unless `wrapping` is off, aligned by `alignment`, lines `lineSpacing` times
/// the font's line height apart. With `richText`, <b>, <color=#RRGGBB[AA]> or <color=name> and
/// <size=N> style parts of it. Shaping is redone only when the text, a style or the screen scale
/// changes, line breaking only when the rectangle changes too; drawing costs one atlas lookup
/// per glyph. Not a touch target unless `raycastTarget` is set.
class Text : public Graphic {
    LK_BEHAVIOUR(Text)
public:
    std::string text;
    std::string font;
    float fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrapping = true;
    float lineSpacing = 1;
    bool richText = true;

    Text();
    ~Text() override;
    void Reflect(FieldVisitor& v) override;
    bool ReceiveMessage(std::string_view method, const MessageArg& arg) override;
    void SetText(std::string_view value) { text = value; }

    /// The width of the widest line if only line feeds broke lines, trailing spaces included, and
    /// the height of the lines as wrapped in the current rectangle; in canvas units. Measured
    /// now if the text changed since the last layout.
    float PreferredWidth();
    float PreferredHeight();

private:
    friend class ContentSizeFitter;
    void OnLayout(const ui::ElementState& state) override;
    void Populate(ui::DrawContext& draw) const override;
    /// Preferred width and height for a box of `box` units at `pixelsPerUnit`.
    Vec2 Measure(Vec2 box, float pixelsPerUnit);
    std::unique_ptr<ui::TextCache> cache_;
};

enum class FitMode { Unconstrained, PreferredSize };
inline constexpr std::string_view kFitModeNames[] = {"Unconstrained", "PreferredSize"};

/// Sizes its rectangle to the preferred size of the text on the same object, across
/// (`horizontalFit`) and down (`verticalFit`, at the rectangle's width): a note's content grows
/// with its text so its scroll view knows how far to scroll. Applied in each layout pass before
/// the rectangle is placed.
class ContentSizeFitter : public InterfaceBehaviour {
    LK_BEHAVIOUR(ContentSizeFitter)
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::PreferredSize;

    ContentSizeFitter() : InterfaceBehaviour(Role::Fitter) {}
    void Reflect(FieldVisitor& v) override;

private:
    friend class ui::LayoutWalk;
    /// Changes `rect`'s size to fit; true when it changed. `parentUnits` is the parent's size.
    bool Fit(RectTransform& rect, Vec2 parentUnits, Vec2 currentSize, float pixelsPerUnit);
};

}  // namespace lk
